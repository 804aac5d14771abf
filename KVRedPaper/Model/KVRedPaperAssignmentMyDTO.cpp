/*
 * Decodes the shared listing fields through the inherited reader, then adds the two cursors.
 */
#include "KVRedPaper/Model/KVRedPaperAssignmentMyDTO.h"

void KVRedPaperAssignmentMyDTO::encodeFromDictionary(const platform::Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    // Called instead of the parent's encodeFromDictionary, so nowTime is left as it was.
    readCommonFields(d);
    lastDataTimeStamp = d.contains("lastDataTimeStamp") ? Field(d["lastDataTimeStamp"]) : std::nullopt;
    queryPriority = d.contains("queryPriority") ? Field(d["queryPriority"]) : std::nullopt;
}
