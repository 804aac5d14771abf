#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

KVTransferAccountWriteInfoDTO& KVTransferAccountWriteInfoDTO::shareInstance()
{
    static KVTransferAccountWriteInfoDTO form;
    return form;
}

void KVTransferAccountWriteInfoDTO::initData()
{
    editable = true;
    contactNo.clear();
    accountName.clear();
    userName.clear();
    remarks.clear();
    defultRemarks = "转账";
    phoneNum.clear();
    amount.clear();
    isAuth = true;
    isfreeze = true;
}

void KVTransferAccountWriteInfoDTO::resetAccountInfo()
{
    accountName.clear();
    userName.clear();
    phoneNum.clear();
    contactNo.clear();
    isAuth = true;
}

std::string KVTransferAccountWriteInfoDTO::fenText() const
{
    std::string fen;
    for (char c : amount)
        if (c != '.')
            fen.push_back(c);
    return fen;
}

KVTransferWriteInfoDTO& KVTransferWriteInfoDTO::shareInstance()
{
    static KVTransferWriteInfoDTO form;
    return form;
}

void KVTransferWriteInfoDTO::initData()
{
    editable = true;
    canSelectBank = true;
    cardNumberStr.clear();
    bankName.clear();
    bankCode.clear();
    userName.clear();
    noticeTime.clear();
    remarks.clear();
    amount.clear();
    servicecharges = -1;
    prdId.clear();
    phoneNum.clear();
    bankIconUrl.clear();
}
