#include "Src/UnfreezeAccount/Model/UnfreezeDataManager.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URLSessionTask.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <mutex>

using platform::Value;

namespace {

std::mutex& unfreezeObserverMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& unfreezeClickObserver()
{
    static std::function<void(const std::string&)> observer;
    return observer;
}

void unfreezeReportClick(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(unfreezeObserverMutex());
        observer = unfreezeClickObserver();
    }
    if (observer)
        observer(code);
}

void unfreezeNotice(const std::string& message, const std::string& button, std::function<void()> tapped)
{
    auto alert = BBAlertView::initWithStyle(0, std::nullopt, message, nullptr, {}, button, std::nullopt);
    alert->setCancelBlock(std::move(tapped));
    alert->show();
}

// A two-button alert: the left (cancel-position) button goes on, the right one declines.
void unfreezeOffer(const std::string& message, const std::string& goTitle, const std::string& goCode,
    const std::string& declineCode, std::function<void()> go)
{
    auto alert
        = BBAlertView::initWithStyle(0, std::nullopt, message, nullptr, {}, goTitle, std::string("取消"));
    alert->setCancelBlock([goCode, go = std::move(go)] {
        unfreezeReportClick(goCode);
        if (go)
            go();
    });
    alert->setConfirmBlock([declineCode] { unfreezeReportClick(declineCode); });
    alert->show();
}

// A rejected appeal misses documents when some file entry names a code but no stored file.
bool unfreezeMissesDocuments(const Value& appealInfo)
{
    const Value& files = appealInfo["files"];
    if (!files.isArray())
        return false;
    for (const auto& entry : files.arrayItems())
        if (!platform::stringOnly(entry, "code").empty() && platform::stringOnly(entry, "file").empty())
            return true;
    return false;
}

void unfreezeFailure(const UnfreezeDataManager::Failure& failure, long code, const std::string& message)
{
    if (failure)
        failure(code, message);
}

std::string unfreezeURL(const std::string& operation)
{
    return PayPasswordRequest::backEndURL(std::string(UnfreezeDataManager::kServicePath) + "/" + operation);
}

} // namespace

void UnfreezeDataManager::setClickObserver(std::function<void(const std::string&)> observer)
{
    std::lock_guard lock(unfreezeObserverMutex());
    unfreezeClickObserver() = std::move(observer);
}

bool UnfreezeDataManager::isAddedFile(const std::string& code)
{
    return CertificateDocuments::isAddedFile(code);
}

void UnfreezeDataManager::analysisUnfreezeInfo(const Value& unfreezeInfo, Finish finish)
{
    const std::string freezeText = platform::stringOnly(unfreezeInfo, "freezeInfoJsonStr");
    auto freeze = freezeText.empty() ? std::nullopt : Value::fromJSON(freezeText);
    if (!freeze || !freeze->isDictionary()) {
        unfreezeNotice("冻结数据解析出错(freezeInfo)，请稍后再试。", "好", nullptr);
        return;
    }
    Value appealInfo = *freeze;
    appealInfo.set("accountString", platform::stringOnly(unfreezeInfo, "accountString"));
    appealInfo.set("accountNo", platform::stringOnly(unfreezeInfo, "accountNo"));

    const std::string riskText = platform::stringOnly(unfreezeInfo, "riskTypeJsonStr");
    auto risks = riskText.empty() ? std::nullopt : Value::fromJSON(riskText);
    std::string riskType;
    if (risks && risks->isArray()) {
        const auto& items = risks->arrayItems();
        auto holds = [&](const char* type) {
            return std::any_of(items.begin(), items.end(),
                [type](const Value& item) { return item.isString() && item.string() == type; });
        };
        if (holds("CARD_CHEAT"))
            riskType = "CARD_CHEAT";
        // An account fraud weighs more than a card fraud.
        if (holds("ACCOUNT_CHEAT"))
            riskType = "ACCOUNT_CHEAT";
    }
    if (riskType.empty()) {
        unfreezeNotice("冻结数据解析出错(riskType)，请稍后再试。", "好", nullptr);
        return;
    }
    appealInfo.set("riskType", riskType);

    auto appeal = [finish](const Value& info) {
        return [finish, info] {
            if (finish)
                finish(true, info);
        };
    };
    const std::string hasApp = platform::stringOnly(appealInfo, "hasApp");
    const std::string auditResult = platform::stringOnly(appealInfo, "auditResult");
    if (hasApp == "1" && auditResult == "1")
        appealInfo.set("hasApp", "0");
    else if (hasApp == "1" && auditResult == "2") {
        unfreezeNotice("您提交的账户解冻申请\n正在审核中。", "确定", [] { unfreezeReportClick("060103"); });
        return;
    } else if (hasApp == "1" && auditResult == "0") {
        const bool missing = unfreezeMissesDocuments(appealInfo);
        std::string reason = platform::stringOnly(appealInfo, "auditOpinion");
        if (reason.empty())
            reason = "未知";
        const std::string message = "您的账户解冻申请被驳回，原因：" + reason + "。您可以"
            + (missing ? "补充资料" : "更新照片") + "后重新提交审核";
        unfreezeOffer(message, missing ? "去补充" : "去更新", missing ? "060106" : "060102",
            missing ? "060107" : "060101", appeal(appealInfo));
        return;
    } else if (hasApp != "0")
        return;
    unfreezeOffer(
        "您的账户已冻结，建议您上传资料\n进行自助解冻", "立即解冻", "060104", "060105", appeal(appealInfo));
}

std::optional<std::string> UnfreezeDataManager::plainPairs(
    const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string text;
    for (const auto& [key, value] : pairs) {
        // Nothing is percent-encoded, so a separator inside a value would change the pairs.
        if (key.find_first_of("&=") != std::string::npos || value.find_first_of("&=") != std::string::npos)
            return std::nullopt;
        if (!text.empty())
            text += "&";
        text += key + "=" + value;
    }
    return text;
}

void UnfreezeDataManager::getFileID(long count, FileIDs success, Failure failure)
{
    const std::string data = plainPairs({ { "count", std::to_string(count) } }).value_or("");
    KVHttpClient::sendRequest(
        unfreezeURL("getFileIdGenerateId.do"), "POST",
        Value::dictionary({ { "service", "getFileIdGenerateId" }, { "data", data } }),
        [success](const Value& reply) {
            if (!success)
                return;
            const bool answered = PayPasswordRequest::replyText(reply, "responseCode") == "0000";
            if (answered && reply.isDictionary() && reply.contains("ids") && !reply["ids"].isNull())
                success(true, reply["ids"]);
            else
                success(false, Value());
        },
        [failure](long code, const std::string& message) { unfreezeFailure(failure, code, message); });
}

void UnfreezeDataManager::getImageServer(ServerAddress success, Failure failure)
{
    KVHttpClient::sendRequest(
        unfreezeURL("getUploadFileUrl.do"), "POST", Value::dictionary({ { "service", "getUploadFileUrl" } }),
        [success](const Value& reply) {
            if (!success)
                return;
            const std::string url = PayPasswordRequest::replyText(reply, "uploadFileUrl");
            if (PayPasswordRequest::replyText(reply, "responseCode") != "0000" || url.empty()) {
                success(false, "", PayPasswordRequest::replyText(reply, "responseMsg"));
                return;
            }
            // Identity documents go only to an upload host the app knows, over TLS.
            if (!RealNameSettings::isAllowedUploadAddress(url)) {
                success(false, "", kAddressRefused);
                return;
            }
            success(true, url, "");
        },
        [failure](long code, const std::string& message) { unfreezeFailure(failure, code, message); });
}

std::string UnfreezeDataManager::uploadSign(const platform::Data& image, const std::string& secret)
{
    using platform::DataEncoding;
    const std::string first
        = DataEncoding::hexString(platform::Digest::md5(image), DataEncoding::HexCase::Upper);
    return DataEncoding::hexString(platform::Digest::md5(first + secret), DataEncoding::HexCase::Lower);
}

std::shared_ptr<platform::net::URLSessionTask> UnfreezeDataManager::uploadImageTo(const std::string& url,
    const platform::Data& image, const std::string& fileID, const std::string& imageType, Answer success,
    Failure failure)
{
    const std::string secret = RealNameSettings::unfreezeSigningSecret();
    if (!RealNameSettings::isAllowedUploadAddress(url) || secret.empty()) {
        if (success)
            success(false, kAddressRefused);
        return nullptr;
    }
    const Value fields = Value::dictionary(
        { { "fileType", imageType }, { "bizType", kBizType }, { "sign", uploadSign(image, secret) } });
    return KVHttpClient::uploadFileTo(
        url, fields, image, "file", fileID + "." + imageType, kUploadMimeType,
        [success](const Value& reply) {
            if (!success)
                return;
            if (!reply.isDictionary()) {
                success(false, "返回数据不合法");
                return;
            }
            const bool stored = PayPasswordRequest::replyText(reply, "result") == "1";
            success(stored, stored ? std::string() : PayPasswordRequest::replyText(reply, "message"));
        },
        [failure](long code, const std::string& message) { unfreezeFailure(failure, code, message); });
}

void UnfreezeDataManager::sendFileInformations(
    const Value& files, const std::string& accountNo, Answer success, Failure failure)
{
    auto data = plainPairs({ { "uploadedFiles", files.isArray() ? files.toJSON() : std::string("[]") },
        { "userNo", accountNo } });
    if (!data) {
        if (success)
            success(false, kUnsafeValue);
        return;
    }
    KVHttpClient::sendRequest(
        unfreezeURL("unfreezeAppSubmitApp.do"), "POST",
        Value::dictionary({ { "service", "unfreezeAppSubmitApp" }, { "data", *data } }),
        [success](const Value& reply) {
            if (!success)
                return;
            const bool accepted = PayPasswordRequest::replyText(reply, "responseCode") == "0000";
            success(accepted, accepted ? std::string() : PayPasswordRequest::replyText(reply, "responseMsg"));
        },
        [failure](long code, const std::string& message) { unfreezeFailure(failure, code, message); });
}
