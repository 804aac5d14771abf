/*
 * Sends the payment code requests to the back end and keeps an authorisation number per account in
 * the keychain. Apart from the switch query, a request carries its parameters encrypted in a
 * "data" field, and a reply counts as accepted only when its responseCode is "0000". The two
 * switch operations answer through the blocks passed in. The other three answer through the
 * delegate and hold the service weakly, so the owner must keep it alive until the answer arrives.
 * A fetched code may also renew the stored authorisation number.
 */
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

using platform::Value;

namespace {

std::string pcsEncryptedData(const std::string& plain)
{
    auto sealed = KVPBEUtil::pbeEncodeString(plain);
    // An absent or empty result and the words "null" and "(null)" all become empty text, so
    // callers have one failure value to deal with.
    if (!sealed || sealed->empty() || *sealed == "null" || *sealed == "(null)")
        return {};
    return *sealed;
}

bool pcsIsAccepted(const Value& reply)
{
    // Compared as text because the leading zeros count; a reply without a code becomes empty text
    // and is not accepted.
    return platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode")).value_or("")
        == "0000";
}

// The class operations' blocks: the whole reply on "0000", else its code and message.
void pcsAnswerBlocks(const Value& reply, const PaymentCodeService::Success& success,
    const PaymentCodeService::Failure& failure)
{
    if (pcsIsAccepted(reply)) {
        if (success)
            success(reply);
        return;
    }
    // The code arrives as text or a number and is turned into an integer through Value; a reply
    // without one reports 0, and a missing message becomes empty text. Either block may be empty
    // and is then skipped.
    if (failure)
        failure(platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode"))
                ? Value(
                    *platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode")))
                      .integerValue()
                : 0,
            platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseMsg"))
                .value_or(""));
}

std::string pcsAccountNumber()
{
    return Config::currentConfig().accountNo();
}

} // namespace

std::shared_ptr<PaymentCodeService> PaymentCodeService::create()
{
    // Ownership by a shared_ptr from the start is what lets weak_from_this() in the request
    // methods yield a usable pointer.
    return std::shared_ptr<PaymentCodeService>(new PaymentCodeService());
}

std::string PaymentCodeService::operationURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

void PaymentCodeService::getPaymentCodeSwitchStateService(Success success, Failure failure)
{
    KVHttpClient::sendRequest(
        operationURL(kQuerySettingPath), "GET", Value::dictionary(),
        [success, failure](const Value& reply) { pcsAnswerBlocks(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void PaymentCodeService::setPaymentCodeSwitchStateService(
    const std::string& state, const std::string& password, Success success, Failure failure)
{
    std::string plain = Value::dictionary({ { "state", state }, { "pwd", password } }).toJSON();
    // Has to run before the fill below, which blanks plain in place; that is also why plain is not
    // const.
    const std::string data = pcsEncryptedData(plain);
    // The password's text is not kept past the encryption.
    std::fill(plain.begin(), plain.end(), '\0');
    KVHttpClient::sendRequest(
        operationURL(kSettingPath), "GET",
        Value::dictionary({ { "service", "userSettingPayment" }, { "data", data } }),
        [success, failure](const Value& reply) { pcsAnswerBlocks(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void PaymentCodeService::getPaymentCodeFromService()
{
    // The pending request does not keep the service alive: if its owner lets go first, the reply
    // is dropped, and nothing is stored or reported.
    std::weak_ptr<PaymentCodeService> weak = weak_from_this();
    const std::string data = pcsEncryptedData("equipmentNo=" + InsureValidate::keychainDevice());
    KVHttpClient::sendRequest(
        operationURL(kOnlineCodePath), "GET",
        Value::dictionary({ { "service", "create_online_payqrcode" }, { "data", data } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // A refusal reaches the delegate as false with an empty Value and the back end's
            // message, which may be absent.
            if (!pcsIsAccepted(reply)) {
                if (auto delegate = self->delegate())
                    delegate->getPaymentCodeWithResult(false, Value(),
                        platform::presentWithoutNullWord(
                            platform::presentTextOrNumber(reply, "responseMsg")));
                return;
            }
            // The number is written only when isAuthed reads "true" and neither the account nor
            // the number is empty; otherwise the keychain entry stays as it was.
            if (platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "isAuthed"))
                    .value_or("")
                == "true") {
                const auto authorisation
                    = platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "payAuthID"))
                          .value_or("");
                const std::string account = pcsAccountNumber();
                // Stored before the delegate is told, so a delegate that calls
                // storedAuthorisation() from its callback can already find the new number. The
                // write's result is dropped: a failed write does not turn a received code into a
                // failure.
                if (!account.empty() && !authorisation.empty())
                    (void)storeAuthorisation(account, authorisation);
            }
            if (auto delegate = self->delegate())
                delegate->getPaymentCodeWithResult(true, reply, std::nullopt);
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            // self stays locked for the whole call, so the service cannot be destroyed while the
            // delegate runs.
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->getPaymentCodeWithResult(false, Value(), message);
        });
}

void PaymentCodeService::getPaymentAuthInfoService()
{
    std::weak_ptr<PaymentCodeService> weak = weak_from_this();
    const std::string data = pcsEncryptedData("equipmentNo=" + InsureValidate::keychainDevice());
    KVHttpClient::sendRequest(
        operationURL(kAuthInfoPath), "GET",
        Value::dictionary({ { "service", "queryAuthInfo" }, { "data", data } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr) {
                // Refused and failed requests look alike to the delegate, false with an empty
                // Value, and differ only in where the message comes from.
                if (pcsIsAccepted(reply))
                    delegate->getPaymentAuthInfoWithResult(true, reply, std::nullopt);
                else
                    delegate->getPaymentAuthInfoWithResult(false, Value(),
                        platform::presentWithoutNullWord(
                            platform::presentTextOrNumber(reply, "responseMsg")));
            }
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->getPaymentAuthInfoWithResult(false, Value(), message);
        });
}

void PaymentCodeService::queryNoPayOrderService()
{
    std::weak_ptr<PaymentCodeService> weak = weak_from_this();
    // The parameters are joined as key=value text and encrypted as one piece, unlike the JSON used
    // for the switch setting.
    const std::string data = pcsEncryptedData("accountNo=" + pcsAccountNumber()
        + "&buildVersion=2&equipmentNo=" + InsureValidate::keychainDevice());
    KVHttpClient::sendRequest(
        operationURL(kNoPayOrderPath), "GET",
        Value::dictionary({ { "service", "queryNoPayOrder" }, { "data", data } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            auto delegate = self ? self->delegate() : nullptr;
            if (!delegate)
                return;
            // An unset list means the query was refused, while a set but empty one means it was
            // accepted and named no usable merchant. The page has to tell them apart by this,
            // since the first argument is true in both cases.
            std::optional<std::vector<std::string>> list;
            std::shared_ptr<PaymentCodeCoupon> coupon;
            // A refused query still reaches the page, without orders, so it sees "payAuthed".
            if (pcsIsAccepted(reply)) {
                list.emplace();
                const Value& merchants = reply["merchantList"];
                for (std::size_t i = 0; i < merchants.size(); ++i)
                    if (merchants[i].isString() || merchants[i].isNumber())
                        list->push_back(
                            merchants[i].isString() ? merchants[i].string() : merchants[i].description());
                // Made for each accepted reply, even one without a status, so a null coupon stands
                // for a refused or failed query.
                coupon = std::make_shared<PaymentCodeCoupon>();
                coupon->status
                    = platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "status"));
                // The amount and type are read only with status "S"; with any other status this
                // code leaves both untouched.
                if (coupon->status && *coupon->status == "S") {
                    coupon->discountAmount = platform::presentWithoutNullWord(
                        platform::presentTextOrNumber(reply, "discountAmount"));
                    coupon->couponType = platform::presentWithoutNullWord(
                        platform::presentTextOrNumber(reply, "couponType"));
                }
            }
            delegate->queryNoPayOrderWithResult(true, list,
                platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "payAuthed")), coupon,
                std::nullopt);
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            // Only this path passes false, and it is the only one that brings a message.
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->queryNoPayOrderWithResult(false, std::nullopt, std::nullopt, nullptr, message);
        });
}

std::optional<std::string> PaymentCodeService::storedAuthorisation(const std::string& accountNo)
{
    // An empty account never reaches the keychain, so it reads the same as an account with nothing
    // stored.
    if (accountNo.empty())
        return std::nullopt;
    auto item = platform::Keychain::standard().read(kAuthorisationService, accountNo);
    if (!item)
        return std::nullopt;
    return platform::stringFromData(item.data);
}

bool PaymentCodeService::storeAuthorisation(const std::string& accountNo, const std::string& authorisation)
{
    // The account is the key within the service: a new number replaces that account's old one and
    // leaves other accounts alone. True means the keychain accepted the write.
    return platform::Keychain::standard()
        .addOrUpdate(kAuthorisationService, accountNo, platform::dataFromString(authorisation))
        .ok();
}

void PaymentCodeService::deleteAuthorisation(const std::string& accountNo)
{
    // The result is dropped, so callers cannot tell a removed entry from one that was never there.
    if (!accountNo.empty())
        (void)platform::Keychain::standard().remove(kAuthorisationService, accountNo);
}
