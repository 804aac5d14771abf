#include "Src/Global/Model/AppsSwitch.h"

void AppsSwitch::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "moduleStatus", moduleStatus_);
    readString(dictionary, "moduleDesc", moduleDesc_);
    readString(dictionary, "moduleUrl", moduleUrl_);
}
