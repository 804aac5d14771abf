#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One transfer order between the user and a wallet account; texts but `isToMe`, empty at start.
class KVTransferAccountHistoryListDTO : public CommonDTO {
public:
    std::string createTime, orderNo, statusCode, status, payAmount, transferAmount, payeeUserName, payeeName,
        payeeUserNo, payerUserName, payerUserNo;
    bool isToMe = false;
};

// One calendar month of that history: its caption, its key "yyyyMM", its totals and its loaded orders.
class KVTransferAccountMonthDTO : public CommonDTO {
public:
    std::string monthString, monthAndYearString, payTotalAmount, incomeTotalAmount;
    std::vector<std::shared_ptr<KVTransferAccountHistoryListDTO>> amountListDTOArr;
};

// The process-wide history between the user and one wallet account: the months of the month summary
// (newest first) and the months that hold loaded orders, in the order their first order came.
class KVTransferAccountListManagerDTO : public CommonDTO {
public:
    using Months = std::vector<std::shared_ptr<KVTransferAccountMonthDTO>>;
    static KVTransferAccountListManagerDTO& shareInstance();
    // The text of an account-transfer status code; nothing for a code outside the table.
    static std::optional<std::string> returnStatusName(const std::string& code);
    static std::string returnFreezeStatusName() { return "交易成功（已冻结）"; }
    // Yuan with two decimals of a whole number of fen given as text; garbage counts as 0. Exact: integer
    // division, never a float.
    static std::string yuanOfFen(const std::string& fen);

    Months historyAccountMonthArr;
    Months historyAccountOrderInfoArr;
    int totalCount = 0;
    int monthCount = 0;

    void resetInfoArr() { historyAccountMonthArr.clear(); }
    void resetOrderInfoInfoArr();
    void addOneData(const std::shared_ptr<KVTransferAccountMonthDTO>& month)
    {
        historyAccountOrderInfoArr.push_back(month);
    }
    void addDataArr(const Months& months);
    std::shared_ptr<KVTransferAccountMonthDTO> getDataWithIndex(int index) const;

    // The month summary ("historyOrderCountQuery" "responseData"): the months rebuilt, newest first.
    void readMonths(const platform::Value& responseData);
    // One page of orders ("historyOrderDetailQuery" "responseData"); page 1 clears the sections first.
    void readOrders(const platform::Value& responseData, long page, const std::string& sessionAccountNo);
};
