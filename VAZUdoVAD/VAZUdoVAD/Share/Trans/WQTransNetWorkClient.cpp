/*
 * Sends the transfer cashier's requests through WQNetWorkClient, one fixed path for each
 * operation. Rendering the cashier turns the reply into a model, while the other operations hand
 * the raw reply to the caller. Submitting, validating by SMS and signing go through
 * wqTransPayment, which first lets updateFlagAfterTransSuccess store the user info switch in
 * WQDataCenter. Failures reach the caller's block unchanged.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

using platform::Value;

namespace {

// Wraps the caller's success block so that the switch is already stored when the block runs. A new
// payment operation should go through here, or its reply will not update the flag.
void wqTransPayment(const char* path, const Value& parameters, WQTransNetWorkClient::Success success,
    WQTransNetWorkClient::Failure failure)
{
    WQNetWorkClient::requestWithUrl(
        path, parameters,
        [success = std::move(success)](const Value& reply) {
            // Done outside the check for a block, so the flag is updated even when the caller
            // passed an empty one.
            WQTransNetWorkClient::updateFlagAfterTransSuccess(reply);
            if (success)
                success(reply);
        },
        std::move(failure));
}

} // namespace

void WQTransNetWorkClient::renderTransCashierDeskWithParameters(
    const std::string& description, ModelSuccess success, Failure failure)
{
    WQNetWorkClient::requestWithUrl(
        kRenderTransCashierDeskPath, Value(description),
        [success = std::move(success)](const Value& record) {
            // The model is built only when someone will receive it, and the pointer handed over is
            // never null.
            if (success)
                success(std::make_shared<WQMCashierInitModel>(record));
        },
        std::move(failure));
}

// Not a payment: the reply goes straight to the caller and the stored switch keeps its value.
void WQTransNetWorkClient::doTransSendSmsWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    WQNetWorkClient::requestWithUrl(kSendSmsPath, parameters, std::move(success), std::move(failure));
}

void WQTransNetWorkClient::doTransSubmitPaysWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqTransPayment(kSubmitPaysPath, parameters, std::move(success), std::move(failure));
}

void WQTransNetWorkClient::doTransValidateSmsAndPaysWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqTransPayment(kValidateSmsAndPaysPath, parameters, std::move(success), std::move(failure));
}

void WQTransNetWorkClient::doTransSignQuickPaysWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqTransPayment(kSignQuickPaysPath, parameters, std::move(success), std::move(failure));
}

void WQTransNetWorkClient::doTransQuickPayCheckCardBinWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    WQNetWorkClient::requestWithUrl(kCheckCardBinPath, parameters, std::move(success), std::move(failure));
}

void WQTransNetWorkClient::doTransQueryBankListWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    WQNetWorkClient::requestWithUrl(kQueryBankListPath, parameters, std::move(success), std::move(failure));
}

void WQTransNetWorkClient::updateFlagAfterTransSuccess(const Value& reply)
{
    // The dictionary test comes first, so a reply of another kind is never searched for the key.
    if (!reply.isDictionary() || !reply.contains("completeUserInfoSwitch"))
        return;
    const Value& flag = reply["completeUserInfoSwitch"];
    // These values mean "no answer", not "off". A real false passes this test and is stored as
    // false.
    if (flag.isNull() || wq_isNullMarker(flag) || (flag.isString() && flag.string().empty()))
        return;
    // A boolean is taken directly; other kinds, such as text or a number, are interpreted by
    // wqReadFlag.
    WQDataCenter::sharedInstance().setIsNeedcompleteUserInfoSwitch(
        flag.isBool() ? flag.boolValue() : wqReadFlag(flag));
}
