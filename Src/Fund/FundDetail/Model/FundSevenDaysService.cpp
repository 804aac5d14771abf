#include "Src/Fund/FundDetail/Model/FundSevenDaysService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/FundDetail/Model/BenefitDTO.h"
#include "Src/Fund/FundDetail/Model/FundDetailService.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::DispatchQueue;
using platform::Value;

bool FundSevenDaysService::isWellFormed(const Value& reply)
{
    return reply.isDictionary() && reply["sevenDayBenefits"].isArray();
}

std::optional<BenefitList> FundSevenDaysService::parseFundRateInfoList(
    const Value& reply, std::int64_t* total)
{
    if (total)
        *total = 0;
    const Value& benefits = reply["sevenDayBenefits"];
    if (!benefits.isArray() || benefits.arrayItems().empty())
        return std::nullopt;
    const Value& first = benefits.arrayItems().front();
    const Value& days = first["sevenDayBenefit"];
    if (!days.isArray() && !days.isDictionary())
        return std::nullopt;
    if (total) {
        const std::string text = FundRequest::replyText(first, "totalNumber");
        try {
            *total = text.empty() ? 0 : std::stoll(text);
        } catch (...) {
            *total = 0;
        }
    }
    BenefitList list;
    auto add = [&](const Value& item) {
        auto record = std::make_shared<BenefitDTO>();
        record->encodeFromDictionary(item);
        list.push_back(std::move(record));
    };
    if (days.isDictionary())
        add(days);
    else
        for (const auto& item : days.arrayItems())
            add(item);
    if (list.empty())
        return std::nullopt;
    return list;
}

void FundSevenDaysService::getOrderListOk(bool ok, const std::optional<BenefitList>& list, KVPageInfo page,
    const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getFundSevenDaysRateInfoCompletionWithRequest(ok, errorMsg, list, page);
}

void FundSevenDaysService::beginGetFundSevenDaysRateRequest(long page, const std::string& productId)
{
    currentPage_ = page;
    auto self = shared_from_this();
    if (FundRequest::accountNo().empty() || productId.empty()) {
        DispatchQueue::main().async(
            [self] { self->getOrderListOk(false, std::nullopt, {}, FundRequest::serverBusyText()); });
        return;
    }
    const Value parameters = Value::dictionary(
        { { "partner", FundRequest::kPartner }, { "service", "zoz_mobile_seven_days_benefits" },
            { "productId", productId }, { "timeLength", "10" }, { "page", std::to_string(page) } });
    FundRequest::send(
        FundRequest::purseURL("purseDateHandleCommon.do"), "GET", parameters,
        [self, page](const Value& reply) {
            if (FundRequest::replyText(reply, "isSuccess") != "T" || !isWellFormed(reply)) {
                self->getOrderListOk(false, std::nullopt, {}, FundRequest::serverBusyText());
                return;
            }
            // The records are built off the main thread and handed back to it.
            DispatchQueue::global().async([self, reply, page] {
                std::int64_t total = 0;
                auto list = parseFundRateInfoList(reply, &total);
                KVPageInfo info;
                if (list) {
                    info.currentPage = page;
                    info.totalPage = total;
                    info.recordCount = static_cast<std::int64_t>(list->size());
                }
                DispatchQueue::main().async([self, list = std::move(list), info] {
                    self->getOrderListOk(true, list, info, std::nullopt);
                });
            });
        },
        [self](const std::string& message) { self->getOrderListOk(false, std::nullopt, {}, message); });
}
