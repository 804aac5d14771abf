/*
 * Requests one page of a card's orders and passes the raw order list to the delegate together with
 * the total count. Grouping is not done here; the list has the form
 * KVCCRHistoryOrderListDTO::analyteDataFrom takes. Refused and failed requests reach the same
 * delegate method with a message.
 */
#include "Src/CreditCardRepayment/Model/KVCCROrderListService.h"

#include "Platform/Foundation/Text.h"
#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

using platform::Value;

void KVCCROrderListService::repaymentOrderListRequest(
    const std::optional<std::string>& cardNo, long currentPage)
{
    // Stored before sending, so pageNumber() tells the page last asked for, even while the answer
    // is pending or after a failure.
    pageNumber_ = currentPage;
    // Page size and number travel as texts, like the other fields.
    const Value fields = Value::dictionary(
        { { "partner", KVCCRRequest::kPartner }, { "accountNo", KVCCRRequest::accountNo() },
            { "cardNo", KVCCRRequest::guarded(cardNo) }, { "timeArea", "3" }, { "orderUserStatus", "" },
            { "pageSize", "10" }, { "pageNumber", std::to_string(currentPage) } });
    auto weak = delegate;
    KVCCRRequest::send(
        "creditService/queryOrderByPage.do", "repay_query_order_by_page",
        KVCCRRequest::cipherOfFields(fields),
        [weak](const Value& reply) {
            auto d = weak.lock();
            if (!d)
                return;
            if (!KVCCRRequest::accepted(reply)) {
                d->repaymentOrderListWithResult(false, std::nullopt, 0, KVCCRRequest::refusalMessage(reply));
                return;
            }
            const Value& response = reply["response"];
            const Value& total = response["totalCount"];
            // The total may come as text or as a number; any other type counts as zero.
            const long count = total.isString() ? platform::Text::integerValue(total.string())
                : total.isNumber()              ? static_cast<long>(total.integerValue())
                                                : 0;
            // A zero total is a success without orders, and "orders" is then not looked at.
            if (count == 0) {
                d->repaymentOrderListWithResult(true, std::nullopt, 0, std::nullopt);
                return;
            }
            // The orders go out without a type check; analyteDataFrom takes a value that is not an
            // array as no orders.
            d->repaymentOrderListWithResult(true, response["orders"], count, std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentOrderListWithResult(false, std::nullopt, 0, message);
        });
}
