#include "Src/Global/Model/AppVersionDto.h"

void AppVersionDto::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "updateFlag", updateFlag_);
    readString(dictionary, "updateDesc", updateDesc_);
    readString(dictionary, "updateTitle", updateTitle_);
    readString(dictionary, "latestVersion", latestVersion_);
}
