#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// One web-page package as the version list, the package information and the local index know it. Every
// field but `urlList` and `downloadCount` is a text that may be absent; an absent field is left out of
// the JSON form. `downloadCount` counts this run's download attempts and is never written.
class KVStaticResourceDTO : public CommonDTO {
public:
    using Text = std::optional<std::string>;

    const Text& sourceId() const { return sourceId_; }
    void setSourceId(Text value) { sourceId_ = std::move(value); }
    const Text& maxversion() const { return maxversion_; }
    void setMaxversion(Text value) { maxversion_ = std::move(value); }
    const Text& enableRce() const { return enableRce_; }
    void setEnableRce(Text value) { enableRce_ = std::move(value); }
    const Text& resourceAddress() const { return resourceAddress_; }
    void setResourceAddress(Text value) { resourceAddress_ = std::move(value); }
    const Text& packageSize() const { return packageSize_; }
    void setPackageSize(Text value) { packageSize_ = std::move(value); }
    const Text& packageType() const { return packageType_; }
    void setPackageType(Text value) { packageType_ = std::move(value); }
    const Text& sourceForceFlag() const { return sourceForceFlag_; }
    void setSourceForceFlag(Text value) { sourceForceFlag_ = std::move(value); }
    const Text& md5Key() const { return md5Key_; }
    void setMd5Key(Text value) { md5Key_ = std::move(value); }
    const Text& downLimit() const { return downLimit_; }
    void setDownLimit(Text value) { downLimit_ = std::move(value); }
    const Text& localVersion() const { return localVersion_; }
    void setLocalVersion(Text value) { localVersion_ = std::move(value); }
    // An array of {"resourceUrl": page address} objects; empty for a new record.
    const platform::Value& urlList() const { return urlList_; }
    void setUrlList(platform::Value value) { urlList_ = std::move(value); }
    unsigned long downloadCount() const { return downloadCount_; }
    void setDownloadCount(unsigned long count) { downloadCount_ = count; }

    // Reads every field from a JSON object; "maxversion" falls back to "version" when it gives no text
    // or an empty one. An absent or null-like object changes nothing.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The JSON form, keys in their fixed order, absent fields left out.
    platform::Value generateDict() const;

    // Whether the local files are older than the newest version (versions compared as integers).
    bool isOutOfDate() const;

    // A version text as an integer: its leading decimal digits, 0 when it has none.
    static long long versionNumber(const Text& version);
    // Absent, or the empty text.
    static bool isEmpty(const Text& text) { return !text || text->empty(); }
    // Whether `text` is present and equal to `expected`.
    static bool equals(const Text& text, std::string_view expected) { return text && *text == expected; }

private:
    Text sourceId_;
    Text maxversion_;
    Text enableRce_;
    Text resourceAddress_;
    Text packageSize_;
    Text packageType_;
    Text sourceForceFlag_;
    Text md5Key_;
    Text downLimit_;
    Text localVersion_;
    platform::Value urlList_ = platform::Value::array();
    unsigned long downloadCount_ = 0;
};
