#include "Src/CardManagement/Module/FundHomeService.h"

#include "Platform/Foundation/Value.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

namespace {

std::string fundQueryText(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty())
            text += "&";
        text += key + "=" + CardManagementText::pairSafeText(value);
    }
    return text;
}

} // namespace

void FundHomeService::beginGetFundHomeRequest(const std::string& productId)
{
    std::weak_ptr<FundHomeServiceDelegate> target = delegate;
    const std::string text
        = fundQueryText({ { "partner", "QAV-MOBILE" }, { "accountNo", PayPasswordRequest::accountNo() },
            { "userName", PayPasswordRequest::logonId() }, { "productId", productId } });
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("fundService/fundIncomeInfo.do"), "GET",
        Value::dictionary(
            { { "service", "zoz_fund_mobile_home" }, { "data", PayPasswordRequest::pbeData(text) } }),
        [target](const Value& reply) {
            auto page = target.lock();
            if (!page)
                return;
            if (CardManagementText::replyText(reply, "isSuccess") != "T") {
                page->getFundHomeRequestInfo(
                    false, CardManagementText::replyText(reply, "ResponseMsg"), std::nullopt);
                return;
            }
            std::vector<FundHomeDTO> products;
            if (reply["productDetails"].isArray())
                for (const auto& item : reply["productDetails"].arrayItems()) {
                    FundHomeDTO product;
                    product.productId = CardManagementText::replyText(item, "productId");
                    product.isFundOpen
                        = CardManagementText::replyText(item["openAccountInfo"], "isOpen") == "T";
                    products.push_back(product);
                }
            page->getFundHomeRequestInfo(true, std::nullopt, products);
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->getFundHomeRequestInfo(false, message, std::nullopt);
        });
}

void OpenFundFromQpayService::beginRequstService()
{
    std::weak_ptr<OpenFundFromQpayServiceDelegate> target = delegate;
    const std::string text = fundQueryText({ { "partner", "QAV-MOBILE" },
        { "accountNo", PayPasswordRequest::accountNo() }, { "accountName", PayPasswordRequest::logonId() } });
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("fundService/doubleFund.do"), "GET",
        Value::dictionary({ { "service", "zoz_mobile_shortcut_open_account" },
            { "data", PayPasswordRequest::pbeData(text) } }),
        [target](const Value& reply) {
            auto page = target.lock();
            if (!page)
                return;
            if (CardManagementText::replyText(reply, "isSuccess") == "T") {
                page->openFundFromQpayServiceCompleteResult(true, std::nullopt);
                return;
            }
            const std::string message = CardManagementText::replyText(reply, "ResponseMsg");
            page->openFundFromQpayServiceCompleteResult(
                false, message.empty() ? CardManagementText::kServerBusy : message);
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->openFundFromQpayServiceCompleteResult(false, message);
        });
}
