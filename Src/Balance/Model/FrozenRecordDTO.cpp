/*
 * Keeps one process-wide record whose page count changes only when a reply yields text for
 * "pages".
 */
#include "Src/Balance/Model/FrozenRecordDTO.h"

FrozenRecordDTO& FrozenRecordDTO::shareInstance()
{
    static FrozenRecordDTO record;
    return record;
}

void FrozenRecordDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (auto text = EncodeStringFromDictionary(dictionary, "pages"))
        pages = *text;
}
