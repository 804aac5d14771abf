/*
 * Wraps a combination dictionary as a record whose text, archive and copy all hand the work to
 * that dictionary.
 */
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"

namespace {
// Both coder methods use this key; renaming it would leave the data in existing archives unfound.
constexpr const char* kDictionaryKey = "combinationDictionary";
}

std::string VQx_IOS_CombinationAllInfoToString::description() const
{
    return combinationDictionary_.describe();
}

void VQx_IOS_CombinationAllInfoToString::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    coder.set(kDictionaryKey, combinationDictionary_.archive());
}

void VQx_IOS_CombinationAllInfoToString::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    // Replaces the whole dictionary, so nothing held before decoding remains.
    combinationDictionary_ = QxCombinationDictionary::unarchive(coder.get(kDictionaryKey));
}

std::shared_ptr<VQx_IOS_CombinationAllInfoToString> VQx_IOS_CombinationAllInfoToString::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_CombinationAllInfoToString>();
    copy->combinationDictionary_ = combinationDictionary_;
    return copy;
}
