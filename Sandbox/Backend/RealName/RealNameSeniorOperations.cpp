#include "Sandbox/Backend/RealName/RealNameRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>
#include <ctime>
#include <set>

using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

// "yyyy-MM-dd" with a real month and day.
bool srIsDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : { 0, 1, 2, 3, 5, 6, 8, 9 })
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

void RealNameRole::setSystemTime(std::string time)
{
    std::lock_guard lock(timeMutex_);
    systemTime_ = std::move(time);
}

std::string RealNameRole::systemTime() const
{
    {
        std::lock_guard lock(timeMutex_);
        if (!systemTime_.empty())
            return systemTime_;
    }
    return civilTimeText(platform::Clock::current().now(), true);
}

std::optional<RealNameRole::StoredUpload> RealNameRole::upload(SandboxStore& store, const std::string& fileId)
{
    auto row = store.queryRow("SELECT * FROM realname_uploads WHERE file_id = ?", { fileId });
    if (row.isNull())
        return std::nullopt;
    return StoredUpload { textOrNumber(row, "file_id"), row["size"].integerValue(),
        textOrNumber(row, "sha256") };
}

Value RealNameRole::latestApplication(SandboxStore& store, const std::string& alias)
{
    auto row = store.queryRow(
        "SELECT * FROM realname_applications WHERE alias = ? ORDER BY id DESC LIMIT 1", { alias });
    if (row.isNull())
        return Value();
    return Value::dictionary({ { "kind", textOrNumber(row, "kind") },
        { "certPics", Value::fromJSON(textOrNumber(row, "cert_pics")).value_or(Value::array()) },
        { "validityStart", textOrNumber(row, "validity_start") },
        { "validityEnd", textOrNumber(row, "validity_end") }, { "status", textOrNumber(row, "status") } });
}

namespace {

SandboxReply srUploadAddress(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const std::string& baseURL)
{
    if (!RealNameRole::callerAlias(store, envelope, request))
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "getMiasUploadFileUrl")
        return RealNameRole::coded("0002", "请求参数有误");
    return RealNameRole::coded("0000", "成功",
        Value::dictionary({ { "certImgUploadUrl", baseURL + RealNameRole::kCertUploadPath } }));
}

SandboxReply srSystemInfo(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& time)
{
    if (!RealNameRole::callerAlias(store, envelope, request) || !envelope.openData(request))
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "querySystemInfo")
        return RealNameRole::coded("0002", "请求参数有误");
    return RealNameRole::coded("0000", "成功", Value::dictionary({ { "sysCurrentTime", time } }));
}

// Identity photos travel only over TLS; the store keeps their size and digest, never the picture.
SandboxReply srCertUpload(SandboxStore& store, const SandboxRequest& request)
{
    const SandboxRequest::FilePart* part = nullptr;
    for (const auto& file : request.files)
        if (file.name == "uploadFile")
            part = &file;
    if (!request.secure || request.field("sysName") != "FTIS" || !part || part->content.empty())
        return RealNameRole::coded("0002", "上传文件不合法");
    const std::string fileId = "FTIS"
        + platform::DataEncoding::hexString(
            platform::SecureRandom::bytes(12), platform::DataEncoding::HexCase::Lower);
    const std::string digest = platform::DataEncoding::hexString(
        platform::Digest::sha256(part->content), platform::DataEncoding::HexCase::Lower);
    if (!store.execute("INSERT INTO realname_uploads(file_id, size, sha256, created_at) VALUES(?,?,?,?)",
            { fileId, Value(static_cast<long long>(part->content.size())), digest,
                platform::Clock::current().now() }))
        return RealNameRole::coded("9999", "系统繁忙");
    return RealNameRole::coded("0000", "成功", Value::dictionary({ { "responseData", fileId } }));
}

// The three applications with certificate photos differ in their path, service and the flag they raise.
struct SrKind {
    const char* path;
    const char* service;
    const char* kind;
    const char* flagColumn;
};

constexpr SrKind kSrKinds[] = {
    { RealNameRole::kAdvancedPath, "requestAdvancedRealAuth", "advanced", "is_exists_advanced" },
    { RealNameRole::kAppealPath, "realAuthAppeal", "appeal", "is_exists_apply" },
    { RealNameRole::kRemainPath, "remainCertPic", "remain", "is_exists_uncheck_remain_apply" },
};

SandboxReply srApply(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const SrKind& kind)
{
    auto alias = RealNameRole::callerAlias(store, envelope, request);
    auto fields = envelope.openData(request);
    if (!alias || !fields)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != kind.service || !fields->isDictionary())
        return RealNameRole::coded("0002", "请求参数有误");
    const Value& pics = (*fields)["certPics"];
    std::set<std::string> types;
    if (!pics.isArray() || pics.size() != 3)
        return RealNameRole::coded("0002", "证件照片不完整");
    for (std::size_t i = 0; i < pics.size(); ++i) {
        const std::string type = textOrNumber(pics[i], "certPicType");
        if ((type != "0" && type != "1" && type != "8") || !types.insert(type).second
            || !RealNameRole::upload(store, textOrNumber(pics[i], "certPicFullName")))
            return RealNameRole::coded("0002", "证件照片不完整");
    }
    const std::string start = textOrNumber(*fields, "certValidityStart");
    const std::string end = textOrNumber(*fields, "certValidityEnd");
    const std::string remain = textOrNumber(*fields, "isAdvancedRemain");
    if (!srIsDate(start) || (end != "-1" && (!srIsDate(end) || end <= start))
        || (remain != "0" && remain != "1"))
        return RealNameRole::coded("0003", "证件有效期不正确");
    const auto account = store.queryRow("SELECT * FROM realname_accounts WHERE alias = ?", { *alias });
    if (std::string(kind.kind) == "advanced" && textOrNumber(account, "auth_level") == "00")
        return RealNameRole::coded("7702", "请先完成初级实名认证");
    if (textOrNumber(account, kind.flagColumn) == "1")
        return RealNameRole::coded("7701", "您当前有未完结的申请，不得重复提交申请");
    const bool ok = store.transaction([&](SandboxStore& s) -> bool {
        if (!s.execute("INSERT INTO realname_applications(alias, kind, cert_pics, validity_start, "
                       "validity_end, created_at) VALUES(?,?,?,?,?,?)",
                { *alias, kind.kind, pics.toJSON(), start, end, platform::Clock::current().now() }))
            return false;
        if (!s.execute(
                "INSERT OR IGNORE INTO realname_accounts(alias, auth_level) VALUES(?, '00')", { *alias })
            || !s.execute(
                std::string("UPDATE realname_accounts SET ") + kind.flagColumn + " = '1' WHERE alias = ?",
                { *alias }))
            return false;
        if (std::string(kind.kind) == "advanced" && s.hasTables(BalanceTransferRole::kTables))
            return s.execute("INSERT INTO wallet_account_marks(alias, senior_apply) VALUES(?, 1) "
                             "ON CONFLICT(alias) DO UPDATE SET senior_apply = 1",
                { *alias });
        return true;
    });
    if (!ok)
        return RealNameRole::coded("9999", "系统繁忙");
    return RealNameRole::coded("0000", "成功");
}

} // namespace

void RealNameRole::installSenior()
{
    SandboxStore* s = &server_.store();
    const BackendEnvelope* e = &envelope_;
    const auto B = HostRole::BackEnd;
    server_.handle(B, "GET", kUploadAddressPath, [s, e, server = &server_](const SandboxRequest& r) {
        return srUploadAddress(*s, *e, r, server->baseURL(HostRole::BackEnd, true));
    });
    server_.handle(B, "GET", kSystemInfoPath,
        [this, s, e](const SandboxRequest& r) { return srSystemInfo(*s, *e, r, systemTime()); });
    server_.handle(B, "POST", kCertUploadPath, [s](const SandboxRequest& r) { return srCertUpload(*s, r); });
    for (const auto& kind : kSrKinds)
        server_.handle(B, "POST", kind.path,
            [s, e, &kind](const SandboxRequest& r) { return srApply(*s, *e, r, kind); });
}

} // namespace sandbox
