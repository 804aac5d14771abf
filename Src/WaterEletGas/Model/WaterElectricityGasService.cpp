/*
 * Asks the back end for the cities, companies, fee modes and bill of a utility payment, then
 * creates its order. The four record queries share one course that makes the given record the
 * working one and reports to a weakly held delegate, while the background city fetch reports to
 * nobody. Fee-mode and bill answers are written into the record, and the order operations read the
 * model, name and amount from it, so a bill query belongs before an order. City answers also feed
 * the set kept in Config.
 */
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/WaterEletGas/Model/CityDto.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdio>
#include <set>

using platform::Value;

namespace {

using WegReply = std::function<void(const Value& reply)>;
using WegFailure = std::function<void(const std::string& message)>;

// Turns the members into JSON, encrypts that and escapes the cipher text so that it can travel in
// a GET query. If encryption yields nothing, the request still goes out with an empty `data`. The
// number that comes with a failure is dropped; callers get the message alone.
void wegSend(const std::string& service, const Value& members, WegReply reply, WegFailure failure)
{
    const auto cipher = KVPBEUtil::pbeEncodeString(members.toJSON());
    const std::string data = cipher && !cipher->empty() ? URLEncoding(*cipher) : std::string();
    KVHttpClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("lifeRecharge/" + service + ".do"), "GET",
        Value::dictionary({ { "service", service }, { "data", data } }),
        [reply](const Value& answer) { reply(answer); },
        [failure](long, const std::string& message) { failure(message); });
}

// Acceptance needs the text "0000": a numeric 0 or a missing code counts as a refusal.
bool wegAccepted(const Value& reply)
{
    return reply["responseCode"].isString() && reply["responseCode"].string() == "0000";
}

// Takes the getter as a member pointer so that the check for a missing user record stands in one
// place; without a user the value is empty text.
std::string wegUser(const std::string& (UserInfoDTO::*getter)() const)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? ((*user).*getter)() : std::string();
}

} // namespace

// Uses `new` because the constructor is private and std::make_shared could not reach it. The
// service has to be owned by a shared_ptr, since the requests call shared_from_this().
std::shared_ptr<WaterElectricityGasService> WaterElectricityGasService::create()
{
    return std::shared_ptr<WaterElectricityGasService>(new WaterElectricityGasService());
}

// Makes an empty record on first use, so the result is never null unless a query was given a null
// record. The reference is to the member itself: after the next record query it shows that query's
// record.
const std::shared_ptr<LifePayServiceDTO>& WaterElectricityGasService::payServiceDTO()
{
    if (!payServiceDTO_)
        payServiceDTO_ = std::make_shared<LifePayServiceDTO>();
    return payServiceDTO_;
}

void WaterElectricityGasService::beginRequest()
{
    // Each request starts clean, so a message of an earlier refusal never shows for a later failure.
    requestFail_ = false;
    errorMsg_.clear();
}

// The callbacks hold the service strongly, so it lives until the answer comes even if its page has
// let go of it; the delegate is held weakly and may be gone by then. `completion` points to a
// virtual method, so the call reaches the delegate's override. A failed request passes its message
// to the delegate only and leaves `errorMsg_` empty.
void WaterElectricityGasService::beginRecordQuery(const std::shared_ptr<LifePayServiceDTO>& record,
    const std::string& service, const Value& members, Completion completion, Answer answered)
{
    beginRequest();
    payServiceDTO_ = record;
    auto self = shared_from_this();
    wegSend(
        service, members, [self, answered](const Value& reply) { answered(*self, reply); },
        [self, completion](const std::string& message) {
            if (auto d = self->delegate.lock())
                ((*d).*completion)(*self, false, message);
        });
}

// Must run before the delegate is told, so that a delegate reading requestFail() or errorMsg()
// sees this refusal. With a null `codeKey` the error code keeps its earlier value, as
// beginRequest() does not clear it either.
void WaterElectricityGasService::noteRefusal(const Value& reply, const char* codeKey)
{
    requestFail_ = true;
    if (codeKey)
        errorCode_ = platform::presentTextOrNumber(reply, codeKey).value_or("");
    errorMsg_ = platform::presentTextOrNumber(reply, "responseMsg").value_or("");
}

// Stored cities are added first and the first entry of a code wins: if "025" is stored under one
// name and the reply gives it another, the stored name stays. Cities with no code or an empty one
// are left out, and either source may be something other than an array, which then adds nothing.
platform::ValueSet WaterElectricityGasService::mergedCitySet(
    const std::optional<Value>& stored, const Value& groups)
{
    CityDto::registerClass();
    platform::ValueSet set;
    std::set<std::string> codes;
    auto add = [&](const Value& city) {
        // The insert both tests and records the code: its `second` is false when the code was
        // already there.
        const auto code = platform::presentTextOrNumber(city, "cityCode");
        if (!code || code->empty() || !codes.insert(*code).second)
            return;
        set.items.push_back(CityDto { *code, platform::presentTextOrNumber(city, "cityName").value_or("") }
                                .encodeWithCoder());
    };
    if (stored && stored->isArray())
        for (std::size_t i = 0; i < stored->size(); ++i)
            add((*stored)[i]);
    if (groups.isArray())
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const Value& citys = groups[g]["citys"];
            if (citys.isArray())
                for (std::size_t i = 0; i < citys.size(); ++i)
                    add(citys[i]);
        }
    return set;
}

// Sends one request for each type code from "01" to "06", unless some cities are stored already.
// The callbacks capture nothing, so they don't depend on the service still being there, and
// refusals and failures pass silently.
void WaterElectricityGasService::fetchAllCityInBackground()
{
    CityDto::registerClass();
    const auto stored = Config::currentConfig().citySet();
    if (stored && stored->isArray() && stored->size() > 0)
        return;
    for (int type = 1; type <= 6; ++type) {
        char code[8];
        std::snprintf(code, sizeof code, "0%d", type);
        wegSend(
            "chargeCityList", Value::dictionary({ { "typeCode", code }, { "partner", kPartner } }),
            [](const Value& reply) {
                if (!wegAccepted(reply))
                    return;
                // The stored set is read again for each answer, not once before the loop, so that
                // every answer adds to what the earlier ones saved instead of replacing it.
                auto merged = mergedCitySet(Config::currentConfig().citySet(), reply["responseData"]);
                if (!merged.items.empty())
                    Config::currentConfig().setCitySet(merged);
            },
            [](const std::string&) {});
    }
}

// An accepted answer replaces the region list as a whole, while a refusal leaves the earlier list
// in place. Groups that are not an array give an empty list and still count as success.
void WaterElectricityGasService::beginGetRegionInfo(const std::shared_ptr<LifePayServiceDTO>& record)
{
    beginRecordQuery(record, "chargeCityList",
        Value::dictionary({ { "typeCode", record->typeCode }, { "partner", kPartner } }),
        &WaterElectricityGasServiceDelegate::getRegionInfoCompleteWithService,
        [](WaterElectricityGasService& self, const Value& reply) {
            auto d = self.delegate.lock();
            if (!wegAccepted(reply)) {
                self.noteRefusal(reply, "errorCode");
                if (d)
                    d->getRegionInfoCompleteWithService(
                        self, false, platform::presentTextOrNumber(reply, "responseMsg"));
                return;
            }
            std::vector<PayCitysDTO> list;
            const Value& groups = reply["responseData"];
            for (std::size_t g = 0; groups.isArray() && g < groups.size(); ++g) {
                PayCitysDTO group;
                group.firstLetter = platform::presentTextOrNumber(groups[g], "firstLetter").value_or("");
                const Value& citys = groups[g]["citys"];
                for (std::size_t i = 0; citys.isArray() && i < citys.size(); ++i)
                    group.citys.push_back({ platform::presentTextOrNumber(citys[i], "cityCode").value_or(""),
                        platform::presentTextOrNumber(citys[i], "cityName").value_or("") });
                // The hot group moves to the front wherever the reply has it: groups A, HOT, B
                // become 热门, A, B. The others keep their order.
                if (group.firstLetter == "HOT") {
                    group.firstLetter = "热门";
                    list.insert(list.begin(), group);
                } else {
                    list.push_back(group);
                }
            }
            auto merged = mergedCitySet(Config::currentConfig().citySet(), groups);
            // An empty merge is not written, so an answer without usable cities leaves the stored
            // set alone.
            if (!merged.items.empty())
                Config::currentConfig().setCitySet(merged);
            self.regionList_ = std::move(list);
            if (d)
                d->getRegionInfoCompleteWithService(self, true, std::nullopt);
        });
}

// The companies become records of their own in `companyList_`; the given record supplies the type
// and city but gets nothing written to it. An empty array is a success with no companies, whereas
// anything but an array is reported as incomplete data.
void WaterElectricityGasService::beginGetCompanyList(const std::shared_ptr<LifePayServiceDTO>& record)
{
    beginRecordQuery(record, "chargeCompanyQuery",
        Value::dictionary(
            { { "partner", kPartner }, { "typeCode", record->typeCode }, { "areaCode", record->cityCode } }),
        &WaterElectricityGasServiceDelegate::getCompanyListCompleteWithService,
        [](WaterElectricityGasService& self, const Value& reply) {
            auto d = self.delegate.lock();
            if (!wegAccepted(reply)) {
                self.noteRefusal(reply, nullptr);
                if (d)
                    d->getCompanyListCompleteWithService(
                        self, false, platform::presentTextOrNumber(reply, "responseMsg"));
                return;
            }
            const Value& companys = reply["responseData"]["companys"];
            if (!companys.isArray()) {
                if (d)
                    d->getCompanyListCompleteWithService(self, false, std::string("返回数据不全"));
                return;
            }
            std::vector<std::shared_ptr<LifePayServiceDTO>> list;
            for (std::size_t i = 0; i < companys.size(); ++i)
                list.push_back(CommonDTO::dtoFromDic<LifePayServiceDTO>(companys[i]));
            // The list is stored before the delegate is called, because the delegate receives no
            // list and has to read it from the service.
            self.companyList_ = std::move(list);
            if (d)
                d->getCompanyListCompleteWithService(self, true, std::nullopt);
        });
}

// Only the first mode of the answer is used, and it is read into the same record that asked. The
// checks before that step keep the record unchanged when there is no such mode or it is not a
// dictionary.
void WaterElectricityGasService::beginGetFeeMode(const std::shared_ptr<LifePayServiceDTO>& record)
{
    beginRecordQuery(record, "chargeModeQuery",
        Value::dictionary({ { "partner", kPartner }, { "typeCode", record->typeCode },
            { "areaCode", record->cityCode }, { "companyCode", record->companyCode } }),
        &WaterElectricityGasServiceDelegate::getFeeModeCompleteWithService,
        [record](WaterElectricityGasService& self, const Value& reply) {
            auto d = self.delegate.lock();
            if (!wegAccepted(reply)) {
                self.noteRefusal(reply, "errorCode");
                if (d)
                    d->getFeeModeCompleteWithService(
                        self, false, platform::presentTextOrNumber(reply, "responseMsg"));
                return;
            }
            const Value& modes = reply["responseData"]["modes"];
            if (!modes.isArray() || modes.size() == 0 || !modes[0].isDictionary()) {
                if (d)
                    d->getFeeModeCompleteWithService(
                        self, false, std::string("抱歉，服务器忙，请稍后重试。"));
                return;
            }
            record->encodeFromDictionary(modes[0]);
            if (d)
                d->getFeeModeCompleteWithService(self, true, std::nullopt);
        });
}

void WaterElectricityGasService::beginGetAccountInfo(const std::shared_ptr<LifePayServiceDTO>& record)
{
    payAccountNum_ = record->chargeAccount;
    Value members = Value::dictionary({ { "typeCode", record->typeCode }, { "areaCode", record->cityCode },
        { "companyId", record->companyId }, { "companyCode", record->companyCode },
        { "chargeAccount", record->chargeAccount }, { "modeCode", record->modeCode },
        { "modelId", record->modelId }, { "providerCode", record->providerCode },
        { "productCode", record->productCode } });
    // The extra list is sent only when it has entries; otherwise its key is left out altogether.
    if (record->ext1List.isArray() && record->ext1List.size() > 0)
        members.set("ext1List", record->ext1List);
    members.set("partner", kPartner);
    beginRecordQuery(record, "chargeBillQuery", members,
        &WaterElectricityGasServiceDelegate::getAccountInfoCompleteWithService,
        [record](WaterElectricityGasService& self, const Value& reply) {
            auto d = self.delegate.lock();
            if (!wegAccepted(reply)) {
                self.noteRefusal(reply, "responseCode");
                // The delegate gets the noted message here, so a refusal without one arrives as
                // empty text, not as an absent value as in the other queries.
                if (d)
                    d->getAccountInfoCompleteWithService(self, false, self.errorMsg_);
                return;
            }
            const Value& bills = reply["responseData"]["bills"];
            if (!bills.isArray() || bills.size() == 0) {
                // An accepted reply without bills is treated as a refusal too: the flag and a
                // localized message are set by hand, since the reply has no refusal to note.
                self.requestFail_ = true;
                self.errorMsg_ = platform::Bundle::main().localizedString(kNoBillKey, "", "");
                if (d)
                    d->getAccountInfoCompleteWithService(self, false, self.errorMsg_);
                return;
            }
            const Value& bill = bills[0];
            // Both order operations send `model`, not `modelId`, so this copy has to be made
            // before an order is created.
            record->model = record->modelId;
            // The user record keeps no account-number text of its own (empty from its creation).
            record->accountNo.clear();
            record->plumoroBalance = wegUser(&UserInfoDTO::plumoraBalance);
            record->customerName = platform::presentTextOrNumber(bill, "chargeUserName").value_or("");
            record->payAmount = platform::presentTextOrNumber(bill, "payAmount").value_or("");
            // The amount shown is read from the integer fen, never through a float.
            const long long fen = std::atoll(record->payAmount.c_str());
            char buffer[48];
            // Splits fen into yuan and two padded digits: "12345" gives ￥123.45 and "5" gives
            // ￥0.05. Empty text counts as 0 and gives ￥0.00.
            std::snprintf(buffer, sizeof buffer, "￥%lld.%02lld", fen / 100, fen % 100);
            self.payBalance_ = buffer;
            // These three keep what the record held when the bill lacks them, unlike the name and
            // amount above, which become empty.
            if (auto v = platform::presentTextOrNumber(bill, "contractNo"))
                record->contractNo = *v;
            if (auto v = platform::presentTextOrNumber(bill, "extValue"))
                record->extValue = *v;
            if (auto v = platform::presentTextOrNumber(bill, "ext1"))
                record->ext1 = *v;
            if (d)
                d->getAccountInfoCompleteWithService(self, true, std::nullopt);
        });
}

// In mode "5" a bill of "8000" with "5000" typed gives "5000"; in another mode it gives "8000".
// With no bill amount the result is empty in either case, whatever was typed.
std::string WaterElectricityGasService::chargeAmountOf(const LifePayServiceDTO& record)
{
    if (record.modeCode != "5")
        return record.payAmount;
    return record.payAmount.empty() ? std::string() : record.customerPayAmout;
}

// Static and free of service state: the outcome goes to `result` alone, which may be empty. The
// amount to charge and the bill's own amount are sent separately, as they can differ in mode "5".
// An accepted reply without an order string still reports success, with empty text.
void WaterElectricityGasService::lifePayCreateOrder(
    const std::shared_ptr<LifePayServiceDTO>& record, OrderResult result)
{
    const Value members = Value::dictionary(
        { { "partner", kPartner }, { "typeCode", record->typeCode }, { "modelId", record->model },
            { "chargeAccount", record->chargeAccount }, { "customerName", record->customerName },
            { "agencyChargeAmount", chargeAmountOf(*record) }, { "payableAmount", record->payAmount },
            { "contractNo", record->contractNo }, { "providerCode", record->providerCode },
            { "chargeUserName", record->customerName }, { "ext1", record->ext1 }, { "ext2", record->ext2 },
            { "extValue", record->extValue }, { "buyerAccountNo", wegUser(&UserInfoDTO::qavAccoutNO) } });
    wegSend(
        "chargeCreateOrder", members,
        [result](const Value& reply) {
            if (!wegAccepted(reply)) {
                if (result)
                    result(false, platform::presentTextOrNumber(reply, "responseMsg").value_or(""));
                return;
            }
            const Value& data = reply["responseData"];
            const std::string orderId = platform::presentTextOrNumber(data, "orderId").value_or("");
            if (!orderId.empty())
                VQXIOSKVDataCollection::OrderNumCollection(orderId, kProductCode);
            if (result)
                result(true, platform::presentTextOrNumber(data, "orderInfo").value_or(""));
        },
        [result](const std::string& message) {
            if (result)
                result(false, message);
        });
}

// Does not go through wegSend() because the address, the text form of the members, the escaping
// and the success mark all differ: here the reply says "T" under `is_success`.
void WaterElectricityGasService::beginPaySdkInfo(const std::shared_ptr<LifePayServiceDTO>& record)
{
    beginRequest();
    const Value members = Value::dictionary({ { "partner", kPartner },
        { "account_no", wegUser(&UserInfoDTO::qavAccoutNO) }, { "model_id", record->model },
        { "terminal_id", "12" }, { "charge_account", record->chargeAccount },
        { "customer_name", record->customerName }, { "account_term", record->accountTerm },
        { "contract_no", record->contractNo }, { "begin_date", record->beginDate },
        { "end_date", record->endDate }, { "pay_amount", chargeAmountOf(*record) } });
    // Unlike the bill operations, this one sends its pairs encrypted but not escaped.
    const std::string data
        = KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(members)).value_or("");
    // Held weakly, unlike in the record queries: if the service is gone when the answer comes, the
    // report is dropped, though the order number is still collected.
    std::weak_ptr<WaterElectricityGasService> weak = shared_from_this();
    auto report = [weak](bool result, std::optional<std::string> message, std::optional<std::string> order) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto d = self->delegate.lock())
            d->getPaySdkInfoCompleteWithRequest(result, message, order);
    };
    KVHttpClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("finance/createOrder.do"), "GET",
        Value::dictionary({ { "data", data }, { "service", "charge_create_order_and_pay" } }),
        [report](const Value& reply) {
            if (!(reply["is_success"].isString() && reply["is_success"].string() == "T")) {
                report(false, std::nullopt, std::nullopt);
                return;
            }
            const Value& response = reply["response"];
            const std::string orderNo = platform::presentTextOrNumber(response, "order_no").value_or("");
            if (!orderNo.empty())
                VQXIOSKVDataCollection::OrderNumCollection(orderNo, kProductCode);
            report(true, std::nullopt, platform::presentTextOrNumber(response, "order_info").value_or(""));
        },
        [report](long, const std::string& message) { report(false, message, std::nullopt); });
}
