/*
 * Keeps a voice search's title, text and recording path together and prints or archives them
 * through one table.
 */
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_VoiceSearchInfo>& VQx_IOS_VoiceSearchInfo::fields()
{
    // Only the path of the recording is stored, not its sound data, so an archived record depends
    // on the file still being there.
    static const TextFields<VQx_IOS_VoiceSearchInfo> list {
        { "watchTime", &VQx_IOS_VoiceSearchInfo::watchTime_ },
        { "voiceTitle", &VQx_IOS_VoiceSearchInfo::voiceTitle_ },
        { "voiceText", &VQx_IOS_VoiceSearchInfo::voiceText_ },
        { "voiceFilePath", &VQx_IOS_VoiceSearchInfo::voiceFilePath_ },
    };
    return list;
}

std::string VQx_IOS_VoiceSearchInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_VoiceSearchInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_VoiceSearchInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
