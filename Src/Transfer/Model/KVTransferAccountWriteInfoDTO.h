#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The one process-wide transfer to another wallet account being prepared: the payee, the payee's
// mobile where one is needed, the amount (two-decimal yuan text without separators) and the message.
// Whoever starts a transfer resets it; the pages fill it; the risk check and the order read it. Never
// stored. Main thread only.
class KVTransferAccountWriteInfoDTO : public CommonDTO {
public:
    static KVTransferAccountWriteInfoDTO& shareInstance();

    // Every field to its start value (the beginning of each new transfer).
    void initData();
    // Forgets the payee, keeps what the user typed (amount, message).
    void resetAccountInfo();
    // The amount in fen as the wire carries it: the text with its point removed ("0.50" → "050").
    std::string fenText() const;

    bool editable = true;
    std::string contactNo;
    std::string accountName;
    std::string userName;
    std::string remarks;
    std::string defultRemarks = "转账";
    std::string phoneNum;
    std::string amount;
    bool isAuth = true;
    bool isfreeze = true;

    KVTransferAccountWriteInfoDTO() = default;
};

// The one process-wide transfer to a bank card being prepared. Text fields are never null; the fee is
// -1 until known.
class KVTransferWriteInfoDTO : public CommonDTO {
public:
    static KVTransferWriteInfoDTO& shareInstance();
    void initData();

    bool editable = true;
    bool canSelectBank = true;
    std::string cardNumberStr;
    std::string bankName;
    std::string bankCode;
    std::string userName;
    std::string noticeTime;
    std::string remarks;
    std::string amount;
    double servicecharges = -1;
    std::string prdId;
    std::string phoneNum;
    std::string bankIconUrl;

    KVTransferWriteInfoDTO() = default;
};
