/*
 * Computes a year's balance and picks a slogan for it, and supplies the fen-to-yuan formatter that
 * the history rows share. Decoding subtracts in fen, formats the difference, and reads that text
 * back as whole yuan to choose the slogan.
 */
#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"

#include "Platform/Foundation/Text.h"

#include <cstdio>

std::string redPaperYuanText(long long fen)
{
    // The longest result, a negative 17-digit yuan amount with point and two decimals, takes 21
    // characters and the terminator, so nothing is cut off.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(fen) / 100.0);
    return text;
}

void KVMyRedPaperTopInfoDTO::encodeFromDictionary(const platform::Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    const long long got = d["getAmount"].integerValue();
    const long long paid = d["payAmount"].integerValue();
    getAmount = redPaperYuanText(got);
    payAmount = redPaperYuanText(paid);
    // Received 1250 and paid 2000 give -750 fen, "-7.50", then -7, which selects the -10 row.
    differenceAmount = redPaperYuanText(got - paid);
    // The text's integer reading: the fraction goes towards zero ("-0.99" is 0).
    desStr = getMiddlestring(platform::Text::intValue(differenceAmount));
}

std::string KVMyRedPaperTopInfoDTO::getMiddlestring(int d)
{
    struct Slogan {
        int from;
        const char* text;
    };
    // From the top: the first row whose lower bound the balance reaches.
    static const Slogan kPositive[] = {
        { 10000, "反正我是信了！" },
        { 5000, "请伙伴们去吃大虾。有钱，任性！" },
        { 1000, "燃烧吧小红包，我的下一代水果机就靠你啦！" },
        { 500, "欧蕾蕾，欧啦啦，媳妇儿衣服带回家！" },
        { 100, "呵呵，零花钱来的就是这么惬意！" },
        { 50, "赞！晚饭酸菜鱼，就决定是你了！" },
        { 20, "有必要考虑考虑这笔巨款怎么花了！" },
        { 10, "征服红包，就是荣耀！" },
        { 5, "风儿轻轻吹，红包也绵绵来个不停！" },
        { 1, "不要小看红包，红包无限可能！" },
    };
    // The first match wins, so the rows must stay in descending order; 75 skips 100 and stops at
    // 50.
    for (const auto& slogan : kPositive)
        if (d >= slogan.from)
            return slogan.text;
    if (d == 0)
        return "你的红包早已饥渴难耐！";
    if (d == -1)
        return "成败之间，仅一步之遥！";
    // Bounds are still lower ones: -2 to -5 take the first row, -6 to -10 the second.
    static const Slogan kNegative[] = {
        { -5, "也许梦只属于远方，红包降临却已天亮！" },
        { -10, "失败是成功的麻麻，恩，就酱紫！" },
        { -20, "仿佛一阵微风，轻轻的刮过，微微一笑！" },
        { -50, "晚饭酸菜，下次再放鱼！" },
        { -100, "这个月的维生素我决定通过蔬菜补充！" },
        { -500, "听说吸烟有害健康，恩，领个红包，戒烟！" },
        { -1000, "应酬全部推掉，回家陪媳妇儿！" },
        { -5000, "特萨罗东西便宜，买块搓衣板备着先！" },
        { -10000, "哈基玛，我的红包，你在哪里！" },
    };
    for (const auto& slogan : kNegative)
        if (d >= slogan.from)
            return slogan.text;
    // Reached only below -10000.
    return "一次就好，我带你去看天荒地老！";
}
