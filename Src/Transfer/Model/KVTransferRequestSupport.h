#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// What the transfer and balance services share on the way to the wallet back end: the full address of
// an operation, the sealed "data", the signed-in payer and the reading of reply texts.
namespace KVTransferRequestSupport {
// The back end's base address (the TLS form) followed by "/ridozaze/" and the path.
std::string operationURL(const std::string& path);
// The text encrypted for "data"; empty text when it cannot be made.
std::string sealed(const std::string& plainText);
// The session's wallet account number and name; empty text when none.
std::string payerAccountNo();
std::string payerName();
std::string payerLogonId();
// A text value as it is, a number as its decimal text, empty text otherwise.
std::string replyText(const platform::Value& reply, const char* key);
// Null, empty, "null" and "(null)" count as missing.
bool isMissing(const std::string& text);
// Free text for a "k=v" list: "&" and "=" removed, so it cannot add or change a pair.
std::string pairSafe(const std::string& text);
// A code (number, account name) may go into a "k=v" list only without "&" or "=".
bool isPairSafeCode(const std::string& text);
// "0.50" → "050": the point removed; nothing when the rest is not digits only.
bool fenFromTwoDecimalYuan(const std::string& yuan, std::string& fen);
} // namespace KVTransferRequestSupport
