/*
 * Reads one offer from a reply entry, with isFlow deciding which keys are used. Credit entries
 * fill only the first price slot, data entries both. PLMReplyText is the shared reader, also used
 * by the other reply records.
 */
#include "Src/MobileRecharge/Model/PLMParDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

std::string PLMReplyText(const Value& dictionary, const char* key)
{
    return platform::withoutNullWord(platform::textOrNumber(dictionary, key));
}

void PLMParDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    // Set again on each read, so an object used twice does not keep an earlier out-of-stock mark.
    isHaveGoods = true;
    facePrice = PLMReplyText(dictionary, "facePrice");
    if (isFlow) {
        salePrice1 = PLMReplyText(dictionary, "salePrice1");
        promotion1 = PLMReplyText(dictionary, "promotion1");
        salePrice2 = PLMReplyText(dictionary, "salePrice2");
        promotion2 = PLMReplyText(dictionary, "promotion2");
        remark1 = PLMReplyText(dictionary, "remark1");
        remark2 = PLMReplyText(dictionary, "remark2");
        return;
    }
    salePrice1 = PLMReplyText(dictionary, "salePrice");
    promotion1 = PLMReplyText(dictionary, "promotion");
    remark1 = PLMReplyText(dictionary, "remark");
    // The second slot is emptied so that values from an earlier data read do not linger.
    salePrice2.clear();
    promotion2.clear();
    remark2.clear();
    // Both have to be empty: an entry with a salePrice but no promotion stays in stock.
    if (salePrice1.empty() && promotion1.empty())
        isHaveGoods = false;
}
