/*
 * Turns the card check's reply into plain text members and keeps its two nested parts, "viewInfo"
 * and "dealInfo", as dictionaries. templateAsks() and dealURL() read those parts later, so
 * encodeFromDictionary() has to run before they can report anything from a reply.
 */
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"

#include "Src/CardManagement/Module/CardManagementText.h"

using platform::Value;

void CardSignRequireInfoBackDTO::encodeFromDictionary(const Value& reply)
{
    using CardManagementText::replyText;
    // Some reply keys differ from their members in letter case, as "bankRescId" here and
    // "cardTypeCn" below, so a key can't be taken from the member's name.
    bankRescID = replyText(reply, "bankRescId");
    bankNameAbbr = replyText(reply, "bankNameAbbr");
    eAccountType = replyText(reply, "eAccountType");
    // A fresh object keeps its empty dictionary when "viewInfo" is not one, so no field then
    // counts as asked for.
    if (reply["viewInfo"].isDictionary())
        contractTemplate = reply["viewInfo"];
    activity = replyText(reply, "activity");
    authFlag = replyText(reply, "authFlag");
    balancePayAmount = replyText(reply, "balancePayAmount");
    bankServiceAgreement = replyText(reply, "bankServiceAgreement");
    cardNO = replyText(reply, "cardNO");
    bankName = replyText(reply, "bankName");
    cardType = replyText(reply, "cardType");
    cardTypeCN = replyText(reply, "cardTypeCn");
    errorBin = replyText(reply, "errorBin");
    errorCode = replyText(reply, "errorCode");
    matchCertTypeFlag = replyText(reply, "matchCertTypeFlag");
    otherPayAmount = replyText(reply, "otherPayAmount");
    isSupport = replyText(reply, "isSupport");
    payChannelCode = replyText(reply, "payChannelCode");
    rcsCode = replyText(reply, "rcsCode");
    providerCode = replyText(reply, "providerCode");
    bankCardName = replyText(reply, "bankCardName");
    payTypeCode = replyText(reply, "payTypeCode");
    bankIconPath = replyText(reply, "bankIconPath");
    // Anything but a dictionary cannot hold the agreement's address.
    if (reply["dealInfo"].isDictionary())
        bankProtocolDict = reply["dealInfo"];
    else
        bankProtocolDict.reset();
}

bool CardSignRequireInfoBackDTO::templateAsks(const std::string& key) const
{
    // The member is public and may hold another type, so the type is tested before the key is
    // looked up.
    if (!contractTemplate.isDictionary() || !contractTemplate.dictionaryItems().contains(key))
        return false;
    const auto& value = contractTemplate[key];
    if (value.isNull())
        return false;
    // Only strings are tested for null words: "" and "null" mean not asked, while a number or
    // boolean counts as asked, even 0 or false.
    return !(value.isString() && CardManagementText::isNullLike(value.string()));
}

std::string CardSignRequireInfoBackDTO::dealURL() const
{
    return bankProtocolDict ? CardManagementText::replyText(*bankProtocolDict, "dealURL") : std::string();
}
