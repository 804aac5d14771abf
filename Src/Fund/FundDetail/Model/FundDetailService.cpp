#include "Src/Fund/FundDetail/Model/FundDetailService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::DispatchQueue;
using platform::Value;

namespace {

std::optional<FundDetailList> parseList(const Value& reply, const char* key, bool freeze)
{
    const Value& items = reply[key];
    if (!items.isArray() || items.arrayItems().empty())
        return std::nullopt;
    FundDetailList list;
    for (const auto& item : items.arrayItems()) {
        auto record = std::make_shared<FundDetailDTO>();
        if (freeze)
            record->encodeFreezeDTOFromDictionary(item);
        else
            record->encodeFromDictionary(item);
        list.push_back(std::move(record));
    }
    return list;
}

std::int64_t integerText(const std::string& text)
{
    if (text.empty())
        return 0;
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

} // namespace

std::optional<FundDetailList> FundDetailService::parseFundIncomeInfoList(const Value& reply)
{
    return parseList(reply, "incomeList", false);
}

std::optional<FundDetailList> FundDetailService::parseFundFreezeInfoList(const Value& reply)
{
    return parseList(reply, "freezeList", true);
}

KVPageInfo FundDetailService::pageInfo(
    const Value& reply, long currentPage, const std::optional<FundDetailList>& list)
{
    KVPageInfo page;
    page.currentPage = currentPage;
    page.totalPage = integerText(FundRequest::replyText(reply, "totalCount"));
    page.recordCount = list ? static_cast<std::int64_t>(list->size()) : 0;
    return page;
}

void FundDetailService::getOrderListOk(bool ok, const std::optional<FundDetailList>& list, KVPageInfo page,
    const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getFundDetailInfoCompletionWithRequest(ok, errorMsg, list, page);
}

void FundDetailService::failSoon(const std::string& message)
{
    auto self = shared_from_this();
    DispatchQueue::main().async([self, message] { self->getOrderListOk(false, std::nullopt, {}, message); });
}

void FundDetailService::parseSoon(const Value& reply, bool freeze)
{
    auto self = shared_from_this();
    const long page = currentPage_;
    // The records are built off the main thread and handed back to it.
    DispatchQueue::global().async([self, reply, freeze, page] {
        auto list = freeze ? parseFundFreezeInfoList(reply) : parseFundIncomeInfoList(reply);
        const KVPageInfo info = pageInfo(reply, page, list);
        DispatchQueue::main().async(
            [self, list = std::move(list), info] { self->getOrderListOk(true, list, info, std::nullopt); });
    });
}

void FundDetailService::beginGetFundDetailRequest(
    const std::string& orderType, long page, const std::string& productId)
{
    currentPage_ = page;
    const std::string account = FundRequest::accountNo();
    if (account.empty()) {
        failSoon(FundRequest::serverBusyText());
        return;
    }
    const Value parameters = Value::dictionary({ { "partner", FundRequest::kPartner },
        { "userAccountNo", account }, { "pageNo", std::to_string(page) }, { "pageSize", "10" },
        { "timeLength", "60" }, { "service", "zoz_mobile_query_income" }, { "orderType", orderType },
        { "productId", FundRequest::isNullLike(productId) ? std::string() : productId } });
    auto self = shared_from_this();
    FundRequest::send(
        FundRequest::purseURL("purseDateHandleCommon.do"), "GET", parameters,
        [self](const Value& reply) {
            if (FundRequest::replyText(reply, "isSuccess") != "T") {
                self->getOrderListOk(false, std::nullopt, {}, FundRequest::serverBusyText());
                return;
            }
            const std::string message = FundRequest::replyText(reply, "returnMsg");
            if (message == kNoRecords) {
                self->getOrderListOk(true, std::nullopt, {}, message);
                return;
            }
            self->parseSoon(reply, false);
        },
        [self](const std::string& message) { self->getOrderListOk(false, std::nullopt, {}, message); });
}

void FundDetailService::beginGetFundFreezeDetailRequestPage(long page)
{
    currentPage_ = page;
    const std::string account = FundRequest::accountNo();
    if (account.empty()) {
        failSoon(FundRequest::serverBusyText());
        return;
    }
    auto parameters = FundRequest::encryptedParameters("zoz_fund_mobile_query_freeze_detail",
        Value::dictionary({ { "partner", FundRequest::kPartner }, { "accountNo", account },
            { "pageNo", std::to_string(page) }, { "pageSize", "10" }, { "timeLength", "60" } }));
    if (!parameters) {
        failSoon(FundRequest::serverBusyText());
        return;
    }
    auto self = shared_from_this();
    FundRequest::send(
        FundRequest::fundServiceURL("doubleFund.do"), "GET", *parameters,
        [self](const Value& reply) {
            const auto message = FundRequest::replyOptionalText(reply, "ResponseMsg");
            if (FundRequest::replyText(reply, "isSuccess") != "T") {
                self->getOrderListOk(false, std::nullopt, {}, message);
                return;
            }
            if (message && *message == kNoRecords) {
                self->getOrderListOk(true, std::nullopt, {}, message);
                return;
            }
            self->parseSoon(reply, true);
        },
        [self](const std::string& message) { self->getOrderListOk(false, std::nullopt, {}, message); });
}
