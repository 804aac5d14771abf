#include "Src/Transfer/Model/KVTransferAccountInfoService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

KVTransferContacList KVTransferAccountInfoService::parseTransferConfig(const Value& reply)
{
    KVTransferContacList records;
    const Value& list = reply["userInfoList"];
    if (!list.isArray())
        return records;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Value& item = list[i];
        auto record = std::make_shared<KVTransferContacInfoDTO>();
        record->userAlias = support::replyText(item, "userAlias");
        record->userNo = support::replyText(item, "userNo");
        record->userName = support::replyText(item, "userName");
        record->isAuth = support::replyText(item, "authFlag") != "4";
        record->isfreeze = !(item["freezeStatus"].isString() && item["freezeStatus"].string() == "0");
        records.push_back(std::move(record));
    }
    return records;
}

void KVTransferAccountInfoService::transferAccountInfoRequest(const std::string& accountName)
{
    const long serial = ++*latest_;
    std::weak_ptr<long> latest = latest_;
    // The service lives as long as its page; the answer reaches it only through the page's delegate.
    auto deliver = [this, latest, serial, accountName](bool ok, std::optional<KVTransferContacList> records,
                       std::optional<std::string> message) {
        auto current = latest.lock();
        if (!current || *current != serial)
            return;
        auto target = delegate.lock();
        if (!target)
            return;
        answeredName_ = accountName;
        target->transferAccountInfoWithResult(ok, records, message);
    };
    // A name that would add a pair to the data is no account name; answered like a refusal.
    if (!support::isPairSafeCode(accountName)) {
        platform::RunLoop::main().post([deliver] { deliver(false, std::nullopt, "请输入正确的普路摩账户"); });
        return;
    }
    const std::string data = "emailOrBindMobile=" + accountName;
    KVHttpClient::sendRequest(
        support::operationURL(kLookupPath), "GET",
        Value::dictionary(
            { { "service", "queryUserInfoByEmailOrBindMobile" }, { "data", support::sealed(data) } }),
        [deliver](const Value& reply) {
            const std::string code = support::replyText(reply, "responseCode");
            if (code == "0000")
                deliver(true, parseTransferConfig(reply), std::nullopt);
            else if (code == "7401")
                deliver(true, std::nullopt, std::nullopt);
            else
                deliver(false, std::nullopt, support::replyText(reply, "responseMsg"));
        },
        [deliver](long, const std::string& message) { deliver(false, std::nullopt, message); });
}

void KVTransferAccountInfoService::transferAccountIsCompanyRequestWithAccountStr(
    const std::string& userNo, CompanySuccess success, CompanyFailure failure)
{
    if (!support::isPairSafeCode(userNo)) {
        platform::RunLoop::main().post([failure] {
            if (failure)
                failure("系统繁忙，请稍后再试(--)");
        });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kCompanyPath), "GET",
        Value::dictionary({ { "service", "queryRealAuthInfoByQavCustNo" },
            { "data", support::sealed("qavCustNo=" + userNo) } }),
        [success, failure](const Value& reply) {
            const std::string code = support::replyText(reply, "responseCode");
            if (code == "0000") {
                if (success)
                    success(true);
            } else if (code == "7709") {
                if (success)
                    success(false);
            } else if (failure) {
                failure(code == "7401"
                        ? "您输入的账号不存在，请核实后重新输入(" + code + ")"
                        : "系统繁忙，请稍后再试(" + (code.empty() ? std::string("--") : code) + ")");
            }
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure(message);
        });
}
