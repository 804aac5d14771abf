/*
 * Carries a package's record between a dictionary and typed fields, and tells from its two
 * versions whether the local copy is behind. encodeFromDictionary fills the fields and
 * generateDict writes them back under the same keys, so a record can make the round trip.
 * isOutOfDate compares the versions as numbers, not as texts.
 */
#include "Src/H5StaticCache/Model/KVStaticResourceDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

using platform::Value;

void KVStaticResourceDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    // Anything but a dictionary leaves the fields of this class as they were.
    if (isNullLikeValue(dictionary) || !dictionary.isDictionary())
        return;
    sourceId_ = EncodeStringFromDictionary(dictionary, "sourceId");
    maxversion_ = EncodeStringFromDictionary(dictionary, "maxversion");
    // An empty "maxversion" counts as missing, so that "version" can stand in for it. generateDict
    // later writes the value as "maxversion", whichever key it came from.
    if (maxversion_ && maxversion_->empty())
        maxversion_.reset();
    if (!maxversion_)
        maxversion_ = EncodeStringFromDictionary(dictionary, "version");
    enableRce_ = EncodeStringFromDictionary(dictionary, "enableRce");
    resourceAddress_ = EncodeStringFromDictionary(dictionary, "resourceAddress");
    packageSize_ = EncodeStringFromDictionary(dictionary, "packageSize");
    packageType_ = EncodeStringFromDictionary(dictionary, "packageType");
    sourceForceFlag_ = EncodeStringFromDictionary(dictionary, "sourceForceFlag");
    md5Key_ = EncodeStringFromDictionary(dictionary, "md5Key");
    downLimit_ = EncodeStringFromDictionary(dictionary, "downLimit");
    localVersion_ = EncodeStringFromDictionary(dictionary, "localVersion");
    auto urls = EncodeArrayFromDictionary(dictionary, "urlList");
    // Falls back to an empty array, so generateDict can write the list without a check.
    urlList_ = urls ? *urls : Value::array();
}

Value KVStaticResourceDTO::generateDict() const
{
    Value dictionary = Value::dictionary();
    // Texts that are absent get no key at all, which keeps absent and empty apart.
    auto put = [&dictionary](const char* key, const Text& text) {
        if (text)
            dictionary.set(key, *text);
    };
    put("sourceId", sourceId_);
    put("maxversion", maxversion_);
    put("enableRce", enableRce_);
    put("resourceAddress", resourceAddress_);
    put("packageSize", packageSize_);
    put("packageType", packageType_);
    put("sourceForceFlag", sourceForceFlag_);
    put("md5Key", md5Key_);
    put("downLimit", downLimit_);
    dictionary.set("urlList", urlList_);
    put("localVersion", localVersion_);
    return dictionary;
}

bool KVStaticResourceDTO::isOutOfDate() const
{
    // Equal versions are not out of date. A missing local version counts as 0, so any positive
    // maxversion is newer.
    return versionNumber(localVersion_) < versionNumber(maxversion_);
}

long long KVStaticResourceDTO::versionNumber(const Text& version)
{
    if (!version)
        return 0;
    long long number = 0;
    // Only the leading digits count: "12.3" gives 12 and "v3" gives 0.
    for (char c : *version) {
        if (c < '0' || c > '9')
            break;
        // Absurdly long version texts saturate instead of overflowing.
        if (number > (9'000'000'000'000'000'000LL - 9) / 10)
            return 9'000'000'000'000'000'000LL;
        // After the check, number is at most 899999999999999999, so the largest result is
        // 8999999999999999999, which still fits in long long.
        number = number * 10 + (c - '0');
    }
    return number;
}
