#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/Order/Model/KVBillDetailDTO.h"

#include <memory>
#include <string>
#include <vector>

// The repayment product configuration; each field the same-named key of `response`.
class KVCCRConfigDTO : public CommonDTO {
public:
    std::string noticeMsg;
    std::string productId;
    std::string costTime;
    std::string noticeAmount;
    std::string singleAmountLimit;
    std::string singleAmountNotice;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// The bank's SMS bill template; a field changes only for a present value other than the null object,
// "null" and "(null)".
class KVCCSMSTemplateDTO : public CommonDTO {
public:
    std::string isNeedCardNo;
    std::string bankTelNo;
    std::string templateContent;
    void encodeFromDictionary(const platform::Value& dictionary) override;
    bool isComplete() const { return !bankTelNo.empty() && !templateContent.empty(); }
};

class KVCCRFeeDTO : public CommonDTO {
public:
    std::string repayFee;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// A created (or re-issued) repayment order: the order string for the payment component and the outer
// order number ("PCR…").
class KVRepayCreateOrderDTO : public CommonDTO {
public:
    std::string orderInfo;
    std::string outOrderNo;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

class KVRepayTwiceOrderDTO : public KVRepayCreateOrderDTO { };

class KVRepayQueryOrderBySingleDTO {
public:
    // The bill detail of a repayment order (the `order` object of a single-order reply).
    static std::shared_ptr<KVBillDetailDTO> encodeDataFromDictionary(const platform::Value& order);
};
