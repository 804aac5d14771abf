#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/Text.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

#include <algorithm>
#include <cstdio>

using platform::Text;
using platform::Value;
namespace support = KVTransferRequestSupport;

KVTransferAccountListManagerDTO& KVTransferAccountListManagerDTO::shareInstance()
{
    static KVTransferAccountListManagerDTO* const manager = new KVTransferAccountListManagerDTO();
    return *manager;
}

std::optional<std::string> KVTransferAccountListManagerDTO::returnStatusName(const std::string& code)
{
    if (code == "00" || code == "02")
        return std::string("等待付款");
    static const char* const kDone[] = { "01", "04", "05", "06", "07", "08", "09", "10", "12" };
    for (const char* done : kDone)
        if (code == done)
            return std::string("交易成功");
    if (code == "03")
        return std::string("超过额度已退款");
    if (code == "11")
        return std::string("超时已退回");
    if (code == "13")
        return std::string("交易关闭");
    return std::nullopt;
}

std::string KVTransferAccountListManagerDTO::yuanOfFen(const std::string& fen)
{
    const long long value = Value(fen).integerValue();
    const long long magnitude = value < 0 ? -value : value;
    char buffer[40];
    std::snprintf(
        buffer, sizeof buffer, "%s%lld.%02lld", value < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return buffer;
}

void KVTransferAccountListManagerDTO::resetOrderInfoInfoArr()
{
    historyAccountOrderInfoArr.clear();
    totalCount = 0;
    monthCount = 0;
}

void KVTransferAccountListManagerDTO::addDataArr(const Months& months)
{
    historyAccountOrderInfoArr.insert(historyAccountOrderInfoArr.end(), months.begin(), months.end());
}

std::shared_ptr<KVTransferAccountMonthDTO> KVTransferAccountListManagerDTO::getDataWithIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(historyAccountOrderInfoArr.size()))
        return nullptr;
    return historyAccountOrderInfoArr[static_cast<std::size_t>(index)];
}

void KVTransferAccountListManagerDTO::readMonths(const Value& responseData)
{
    resetInfoArr();
    if (!responseData.isArray())
        return;
    for (std::size_t i = responseData.size(); i-- > 0;) {
        const Value& item = responseData[i];
        auto month = std::make_shared<KVTransferAccountMonthDTO>();
        month->payTotalAmount = yuanOfFen(support::replyText(item, "expend"));
        month->incomeTotalAmount = yuanOfFen(support::replyText(item, "income"));
        const std::string key = support::replyText(item, "month");
        const std::string remark = support::replyText(item, "monthRemark");
        if (!support::isMissing(remark))
            month->monthString = remark;
        else
            // Characters 5 and 6 of "yyyyMM"; a shorter key gives what it has.
            month->monthString
                = (Text::length(key) > 4 ? Text::substring(key, { 4, std::min(2L, Text::length(key) - 4) })
                                         : std::string())
                + "月";
        month->monthAndYearString = key;
        historyAccountMonthArr.push_back(month);
    }
}

void KVTransferAccountListManagerDTO::readOrders(
    const Value& responseData, long page, const std::string& sessionAccountNo)
{
    if (page == 1)
        resetOrderInfoInfoArr();
    totalCount = static_cast<int>(Value(support::replyText(responseData["page"], "count")).integerValue());
    const Value& orders = responseData["memtransHisOrderResultList"];
    if (!orders.isArray())
        return;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const Value& item = orders[i];
        auto order = std::make_shared<KVTransferAccountHistoryListDTO>();
        const std::string created = support::replyText(item, "createTime");
        order->createTime = ValueStringUnit::formatDateString(created, 14).value_or("");
        order->orderNo = support::replyText(item, "orderNo");
        order->statusCode = support::replyText(item, "orderStatus");
        order->payAmount = yuanOfFen(support::replyText(item, "payAmount"));
        order->transferAmount = yuanOfFen(support::replyText(item, "transferAmount"));
        order->payeeUserName = support::replyText(item, "payeeUserName");
        order->payeeName = support::replyText(item, "payeeName");
        order->payeeUserNo = support::replyText(item, "payeeUserNo");
        order->payerUserName = support::replyText(item, "payerUserName");
        order->payerUserNo = support::replyText(item, "payerUserNo");
        order->status = returnStatusName(order->statusCode).value_or("");
        order->isToMe = !sessionAccountNo.empty() && order->payeeUserNo == sessionAccountNo;
        if (order->isToMe && order->statusCode == "06")
            order->status = returnFreezeStatusName();
        if (Text::length(created) < 6)
            continue;
        const std::string key = Text::substring(created, { 0, 6 });
        auto section = std::find_if(historyAccountOrderInfoArr.begin(), historyAccountOrderInfoArr.end(),
            [&](const auto& month) { return month->monthAndYearString == key; });
        if (section != historyAccountOrderInfoArr.end()) {
            (*section)->amountListDTOArr.push_back(order);
            continue;
        }
        auto month = std::find_if(historyAccountMonthArr.begin(), historyAccountMonthArr.end(),
            [&](const auto& m) { return m->monthAndYearString == key; });
        if (month == historyAccountMonthArr.end())
            continue; // a month the summary did not list holds nothing
        (*month)->amountListDTOArr.push_back(order);
        historyAccountOrderInfoArr.push_back(*month);
    }
}
