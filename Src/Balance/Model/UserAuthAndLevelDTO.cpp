#include "Src/Balance/Model/UserAuthAndLevelDTO.h"

void UserAuthAndLevelDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    level = EncodeStringFromDictionary(dictionary, "level");
    authFlag = EncodeStringFromDictionary(dictionary, "authFlag");
    tip43LimitMsg = EncodeStringFromDictionary(dictionary, "tip43LimitMsg");
    form43LimitMsg = EncodeStringFromDictionary(dictionary, "form43LimitMsg");
}
