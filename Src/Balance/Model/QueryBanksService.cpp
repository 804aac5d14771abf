#include "Src/Balance/Model/QueryBanksService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/CardManagement/Module/BankInfoDTO.h"
#include "Src/Balance/Model/WithdrawCashService.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

bool banksSucceeded(const Value& reply)
{
    return support::replyText(reply, "isSuccess") == "T";
}

std::string banksDesc(const Value& reply)
{
    const std::string desc = support::replyText(reply, "desc");
    return desc.empty() ? WithdrawCashService::serverBusyText() : desc;
}

Value banksParameters(const std::string& service)
{
    return Value::dictionary({ { "service", service }, { "partner", QueryBanksService::kPartner },
        { "accountNo", support::payerAccountNo() } });
}

} // namespace

std::shared_ptr<QueryBanksService> QueryBanksService::create()
{
    return std::shared_ptr<QueryBanksService>(new QueryBanksService());
}

BankGroupList QueryBanksService::parseQueryBindCardInfoList(const Value& reply)
{
    BankGroupList groups;
    const Value& items = reply["response"]["items"];
    if (!items.isArray())
        return groups;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto group = CommonDTO::dtoFromDic<BankInfoListDTO>(items[i]);
        if (group->firstLetter == kHotLetter) {
            group->firstLetter = kHotTitle;
            groups.insert(groups.begin(), group);
        } else {
            groups.push_back(group);
        }
    }
    return groups;
}

void QueryBanksService::beginQueryBindCardListInfoRequest()
{
    auto self = shared_from_this();
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET", banksParameters("query_bank_card_list"),
        [self](const Value& reply) {
            if (!banksSucceeded(reply)) {
                if (auto target = self->delegate.lock())
                    target->getBankInfoCompletionWithRequest(false, std::nullopt, self->bankListArr_);
                return;
            }
            platform::DispatchQueue::global().async([self, reply] {
                auto groups = std::make_shared<BankGroupList>(parseQueryBindCardInfoList(reply));
                // The list is stored on the main queue, where every reader of it runs.
                platform::RunLoop::main().post([self, groups] {
                    self->bankListArr_ = *groups;
                    if (auto target = self->delegate.lock())
                        target->getBankInfoCompletionWithRequest(true, std::nullopt, self->bankListArr_);
                });
            });
        },
        [self](long, const std::string&) {
            if (auto target = self->delegate.lock())
                target->getBankInfoCompletionWithRequest(false, std::nullopt, self->bankListArr_);
        });
}

void QueryBanksService::beginCheckCardBinInfoRequest(
    const std::optional<std::string>& cardNo, const std::optional<std::string>& bankCode)
{
    Value parameters = banksParameters("check_card_bin");
    parameters.set("cardNo", cardNo.value_or(""));
    parameters.set("bankCode", bankCode.value_or(""));
    std::weak_ptr<QueryBanksServiceDelegate> weak = delegate;
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET", parameters,
        [weak](const Value& reply) {
            const bool ok = banksSucceeded(reply);
            if (auto target = weak.lock())
                target->getCheckBankBinWithRequest(
                    ok, ok ? std::nullopt : std::optional<std::string>(banksDesc(reply)));
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->getCheckBankBinWithRequest(false, message);
        });
}

void QueryBanksService::beginBindCardInfoRequest(
    const std::optional<std::string>& cardNo, const std::optional<std::string>& bankCode)
{
    Value parameters = banksParameters("bind_card");
    parameters.set("cardNo", cardNo.value_or(""));
    parameters.set("bankCode", bankCode.value_or(""));
    parameters.set("userName", support::payerName());
    std::weak_ptr<QueryBanksServiceDelegate> weak = delegate;
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET", parameters,
        [weak](const Value& reply) {
            const bool ok = banksSucceeded(reply);
            if (auto target = weak.lock())
                target->getBindCardInfoWithRequest(
                    ok, ok ? std::nullopt : std::optional<std::string>(banksDesc(reply)));
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->getBindCardInfoWithRequest(false, message);
        });
}
