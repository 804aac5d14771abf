/*
 * Prints, archives, restores and copies a search record by walking one table of its texts, so the
 * four operations cover the same fields.
 */
#include "VQX_IOS/VQx_IOS_SearchInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_SearchInfo>& VQx_IOS_SearchInfo::fields()
{
    // The line has nine columns, with pageID fifth, ahead of the zs and tg pairs. A new entry
    // anywhere but at the end shifts the columns after it.
    static const TextFields<VQx_IOS_SearchInfo> list {
        { "watchTime", &VQx_IOS_SearchInfo::watchTime_ },
        { "searchKey", &VQx_IOS_SearchInfo::searchKey_ },
        { "searchCount", &VQx_IOS_SearchInfo::searchCount_ },
        { "searchType", &VQx_IOS_SearchInfo::searchType_ },
        { "pageID", &VQx_IOS_SearchInfo::pageID_ },
        { "zssearchType", &VQx_IOS_SearchInfo::zssearchType_ },
        { "zskeyWord", &VQx_IOS_SearchInfo::zskeyWord_ },
        { "tgsearchType", &VQx_IOS_SearchInfo::tgsearchType_ },
        { "tgkeyword", &VQx_IOS_SearchInfo::tgkeyword_ },
    };
    return list;
}

std::string VQx_IOS_SearchInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_SearchInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_SearchInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    // The names must match those used when encoding; both sides stay in step by sharing fields().
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_SearchInfo> VQx_IOS_SearchInfo::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_SearchInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
