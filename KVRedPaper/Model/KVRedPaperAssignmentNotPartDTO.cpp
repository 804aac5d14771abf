/*
 * Copies a listing reply into optional raw values without converting them, so type checks are left
 * to whoever reads a field. The shared reader fills what both hall listings have in common, and
 * the row accessor checks the list's type on each call.
 */
#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"

using platform::Value;

namespace {

KVRedPaperAssignmentNotPartDTO::Field redPaperHallRaw(const Value& dictionary, const char* key)
{
    // Tested before indexing so that an absent key stays distinct from a key sent with null.
    if (!dictionary.contains(key))
        return std::nullopt;
    return dictionary[key];
}

} // namespace

// Every field is assigned, so decoding again with a smaller reply empties the fields it lacks.
void KVRedPaperAssignmentNotPartDTO::readCommonFields(const Value& d)
{
    taskOrderList = redPaperHallRaw(d, "taskOrderList");
    isOpenNum = redPaperHallRaw(d, "isOpenNum");
    totalNum = redPaperHallRaw(d, "totalNum");
    taskOrderNo = redPaperHallRaw(d, "taskOrderNo");
    showType = redPaperHallRaw(d, "showType");
    subTaskOrderNo = redPaperHallRaw(d, "subTaskOrderNo");
    status = redPaperHallRaw(d, "status");
    promoterUserAlias = redPaperHallRaw(d, "promoterUserAlias");
    promoterUserNo = redPaperHallRaw(d, "promoterUserNo");
    orderName = redPaperHallRaw(d, "orderName");
    personNum = redPaperHallRaw(d, "personNum");
    singleAmount = redPaperHallRaw(d, "singleAmount");
    participatedNum = redPaperHallRaw(d, "participatedNum");
    participatedAmount = redPaperHallRaw(d, "participatedAmount");
    totalAmount = redPaperHallRaw(d, "totalAmount");
    isOpen = redPaperHallRaw(d, "isOpen");
    queryUserSubTaskStatus = redPaperHallRaw(d, "queryUserSubTaskStatus");
}

void KVRedPaperAssignmentNotPartDTO::encodeFromDictionary(const Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    readCommonFields(d);
    nowTime = redPaperHallRaw(d, "nowTime");
}

std::vector<Value> KVRedPaperAssignmentNotPartDTO::rows() const
{
    // The optional is tested first because isArray may only be called on a present value. A null
    // or an object under the key also gives no rows.
    if (!taskOrderList || !taskOrderList->isArray())
        return {};
    return taskOrderList->arrayItems();
}
