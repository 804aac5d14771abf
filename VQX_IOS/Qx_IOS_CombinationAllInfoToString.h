#pragma once

#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// The records of one stretch of one MSA session, grouped for upload: "SystemKey" holds the session's
// system record, each other key a newest-first list of one kind of behaviour record.
class Qx_IOS_CombinationAllInfoToString final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_CombinationAllInfoToString";
    Qx_IOS_CombinationAllInfoToString() = default;
    explicit Qx_IOS_CombinationAllInfoToString(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    QxCombinationDictionary& combinationDictionary() { return combinationDictionary_; }
    const QxCombinationDictionary& combinationDictionary() const { return combinationDictionary_; }

    // The sections as key, "=" and value pieces joined by the record base's rule.
    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record (own creation time) whose dictionary shares this one's records and lists.
    std::shared_ptr<Qx_IOS_CombinationAllInfoToString> mutableCopy() const;

private:
    QxCombinationDictionary combinationDictionary_;
};
