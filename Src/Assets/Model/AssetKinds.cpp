/*
 * Holds the fixed name, icon and slogan of each asset kind and turns a record's text into what a
 * cell shows. The two display functions first ask whether the text is a placeholder, and only real
 * figures are masked.
 */
#include "Src/Assets/Model/AssetKinds.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

namespace AssetKinds {

namespace {
// Indexed by Kind, so the rows must keep the enum's order.
constexpr Entry kEntries[KindCount] = {
    { "普路摩余额", "assets_yuer", "点滴耕耘" },
    { "澄苑", "assets_chengyuan", "多场景 很灵活" },
    { "定期理财", "assets_dingqilicai", "高收益 更安心" },
    { "基金", "assets_jijin", "费率低 种类多" },
    { "众筹", "assetszhongchou", "吃喝玩乐大消费" },
    { "青禾", "assets_qinghe", "惠分期 购无忧" },
    { "保险", "assets_baoxian", "从未如此安心" },
    { "欣栈", "assets_xinzhan", "欣然你我 栈享生活" },
    { "火车票", "assets_trainTicket", "简单方便 想go就购" },
};
} // namespace

const Entry& entry(int kind)
{
    // An index outside the table falls back to the balance entry.
    return kEntries[kind >= 0 && kind < KindCount ? kind : 0];
}

bool isPlaceholder(int kind, std::string_view text)
{
    if (text == entry(kind).slogan)
        return true;
    // An empty fund holding and an empty policy count also mean no figure.
    return text.empty() && (kind == Fund || kind == Insurance);
}

bool isIncomePlaceholder(int kind, std::string_view text)
{
    if (text.empty() || plm_containsString(text, "查看收益"))
        return true;
    // "立即转入" counts as a placeholder for Zoz alone; for another kind it would be treated as a
    // figure.
    return kind == Zoz && plm_containsString(text, "立即转入");
}

std::string maskedAmount(int kind, const std::string& text, bool hidden)
{
    // Hidden, "12.00" becomes "****", while a kind's slogan stays readable.
    return hidden && !isPlaceholder(kind, text) ? std::string(kMasked) : text;
}

std::string incomeLine(int kind, const std::string& text, bool hidden)
{
    if (isIncomePlaceholder(kind, text))
        return text;
    // "3.20" becomes "昨日收益 3.20"; when hidden, the prefix goes too.
    return hidden ? std::string(kMasked) : "昨日收益 " + text;
}

platform::gfx::Color darkText()
{
    return platform::gfx::Color::fromHex(0x353D44);
}
platform::gfx::Color orange()
{
    return platform::gfx::Color::fromHex(0xFF5A00);
}
platform::gfx::Color grey()
{
    return platform::gfx::Color::fromHex(0x909090);
}
platform::gfx::Color hairline()
{
    return platform::gfx::Color::fromHex(0xE8E8E8);
}

} // namespace AssetKinds
