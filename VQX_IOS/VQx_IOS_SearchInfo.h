/*
 * Declares a search record that callers fill through setters and then print, archive or copy. All
 * its values are texts, and a private table of member pointers links them to the base's helpers. A
 * restored record is built with the Decoding constructor and then filled by initWithCoder.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One search of the classic stream with its result count and search kinds.
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_SearchInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_SearchInfo";
    VQx_IOS_SearchInfo() = default;
    // Passes the tag to the base and sets no texts, so they are empty until initWithCoder runs.
    explicit VQx_IOS_SearchInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    // The getters return references into the record: a later setter call changes what they show,
    // and they must not outlive it.
    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& searchKey() const { return searchKey_; }
    void setSearchKey(std::string value) { searchKey_ = std::move(value); }
    const std::string& searchCount() const { return searchCount_; }
    // The count is kept as text, so the caller formats the number and nothing here checks that it
    // is one.
    void setSearchCount(std::string value) { searchCount_ = std::move(value); }
    const std::string& searchType() const { return searchType_; }
    void setSearchType(std::string value) { searchType_ = std::move(value); }
    const std::string& pageID() const { return pageID_; }
    void setPageID(std::string value) { pageID_ = std::move(value); }
    const std::string& zssearchType() const { return zssearchType_; }
    void setZssearchType(std::string value) { zssearchType_ = std::move(value); }
    const std::string& zskeyWord() const { return zskeyWord_; }
    void setZskeyWord(std::string value) { zskeyWord_ = std::move(value); }
    const std::string& tgsearchType() const { return tgsearchType_; }
    void setTgsearchType(std::string value) { tgsearchType_ = std::move(value); }
    const std::string& tgkeyword() const { return tgkeyword_; }
    void setTgkeyword(std::string value) { tgkeyword_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record (with its own creation time) holding the same field values.
    std::shared_ptr<VQx_IOS_SearchInfo> mutableCopy() const;

private:
    // Shared by the line, archive and copy code, which keeps these three in agreement.
    static const TextFields<VQx_IOS_SearchInfo>& fields();

    // A member added below also needs an entry in fields(), or it is silently left out of output,
    // archives and copies.
    std::string watchTime_;
    std::string searchKey_;
    std::string searchCount_;
    std::string searchType_;
    std::string pageID_;
    std::string zssearchType_;
    std::string zskeyWord_;
    std::string tgsearchType_;
    std::string tgkeyword_;
};
