#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One voice search of the classic stream; its recording is uploaded under `voiceTitle`.
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_VoiceSearchInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_VoiceSearchInfo";
    VQx_IOS_VoiceSearchInfo() = default;
    explicit VQx_IOS_VoiceSearchInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& voiceTitle() const { return voiceTitle_; }
    void setVoiceTitle(std::string value) { voiceTitle_ = std::move(value); }
    const std::string& voiceText() const { return voiceText_; }
    void setVoiceText(std::string value) { voiceText_ = std::move(value); }
    const std::string& voiceFilePath() const { return voiceFilePath_; }
    void setVoiceFilePath(std::string value) { voiceFilePath_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<VQx_IOS_VoiceSearchInfo>& fields();

    std::string watchTime_;
    std::string voiceTitle_;
    std::string voiceText_;
    std::string voiceFilePath_;
};
