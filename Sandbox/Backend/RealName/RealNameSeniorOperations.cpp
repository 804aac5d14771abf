#include "Sandbox/Backend/RealName/RealNameRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>
#include <ctime>
#include <set>

using platform::Value;

namespace sandbox {

namespace {

std::string srText(const Value& row, std::string_view column)
{
    const auto& value = row[column];
    if (value.isString())
        return value.string();
    if (value.isNumber())
        return value.description();
    return {};
}

SandboxReply srReply(const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    for (const auto& [key, value] : extra.dictionaryItems())
        reply.set(key, value);
    return SandboxReply::json(reply);
}

std::optional<std::string> srCaller(
    const SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !envelope.sessionKey(request))
        return std::nullopt;
    auto row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return std::nullopt;
    return srText(row, "alias");
}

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
    const auto seconds = static_cast<std::time_t>(platform::Clock::current().now()) + 8 * 3600;
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
    return text;
}

std::optional<RealNameRole::StoredUpload> RealNameRole::upload(SandboxStore& store, const std::string& fileId)
{
    auto row = store.queryRow("SELECT * FROM realname_uploads WHERE file_id = ?", { fileId });
    if (row.isNull())
        return std::nullopt;
    return StoredUpload { srText(row, "file_id"), row["size"].integerValue(), srText(row, "sha256") };
}

Value RealNameRole::latestApplication(SandboxStore& store, const std::string& alias)
{
    auto row = store.queryRow(
        "SELECT * FROM realname_applications WHERE alias = ? ORDER BY id DESC LIMIT 1", { alias });
    if (row.isNull())
        return Value();
    return Value::dictionary({ { "kind", srText(row, "kind") },
        { "certPics", Value::fromJSON(srText(row, "cert_pics")).value_or(Value::array()) },
        { "validityStart", srText(row, "validity_start") }, { "validityEnd", srText(row, "validity_end") },
        { "status", srText(row, "status") } });
}

void RealNameRole::installSenior()
{
    SandboxStore* store = &server_.store();
    SandboxServer* server = &server_;
    BackendEnvelope* envelope = &envelope_;
    const auto B = HostRole::BackEnd;

    server_.handle(B, "GET", kUploadAddressPath, [store, server, envelope](const SandboxRequest& request) {
        if (!srCaller(*store, *envelope, request))
            return BackendEnvelope::sessionTimeout();
        if (request.field("service") != "getMiasUploadFileUrl")
            return srReply("0002", "请求参数有误");
        return srReply("0000", "成功",
            Value::dictionary(
                { { "certImgUploadUrl", server->baseURL(HostRole::BackEnd, true) + kCertUploadPath } }));
    });

    server_.handle(B, "GET", kSystemInfoPath, [this, store, envelope](const SandboxRequest& request) {
        if (!srCaller(*store, *envelope, request) || !envelope->openData(request))
            return BackendEnvelope::sessionTimeout();
        if (request.field("service") != "querySystemInfo")
            return srReply("0002", "请求参数有误");
        return srReply("0000", "成功", Value::dictionary({ { "sysCurrentTime", systemTime() } }));
    });

    // Identity photos travel only over TLS; the store keeps their size and digest, never the picture.
    server_.handle(B, "POST", kCertUploadPath, [store](const SandboxRequest& request) {
        const SandboxRequest::FilePart* part = nullptr;
        for (const auto& file : request.files)
            if (file.name == "uploadFile")
                part = &file;
        if (!request.secure || request.field("sysName") != "FTIS" || !part || part->content.empty())
            return srReply("0002", "上传文件不合法");
        const std::string fileId = "FTIS"
            + platform::DataEncoding::hexString(
                platform::SecureRandom::bytes(12), platform::DataEncoding::HexCase::Lower);
        const std::string digest = platform::DataEncoding::hexString(
            platform::Digest::sha256(part->content), platform::DataEncoding::HexCase::Lower);
        if (!store->execute("INSERT INTO realname_uploads(file_id, size, sha256, created_at) VALUES(?,?,?,?)",
                { fileId, Value(static_cast<long long>(part->content.size())), digest,
                    platform::Clock::current().now() }))
            return srReply("9999", "系统繁忙");
        return srReply("0000", "成功", Value::dictionary({ { "responseData", fileId } }));
    });

    struct Kind {
        const char* path;
        const char* service;
        const char* kind;
        const char* flagColumn;
    };
    static const Kind kinds[] = {
        { kAdvancedPath, "requestAdvancedRealAuth", "advanced", "is_exists_advanced" },
        { kAppealPath, "realAuthAppeal", "appeal", "is_exists_apply" },
        { kRemainPath, "remainCertPic", "remain", "is_exists_uncheck_remain_apply" },
    };
    for (const auto& kind : kinds) {
        server_.handle(B, "POST", kind.path, [store, envelope, kind](const SandboxRequest& request) {
            auto alias = srCaller(*store, *envelope, request);
            auto fields = envelope->openData(request);
            if (!alias || !fields)
                return BackendEnvelope::sessionTimeout();
            if (request.field("service") != kind.service || !fields->isDictionary())
                return srReply("0002", "请求参数有误");
            const Value& pics = (*fields)["certPics"];
            std::set<std::string> types;
            if (!pics.isArray() || pics.size() != 3)
                return srReply("0002", "证件照片不完整");
            for (std::size_t i = 0; i < pics.size(); ++i) {
                const std::string type = srText(pics[i], "certPicType");
                if ((type != "0" && type != "1" && type != "8") || !types.insert(type).second
                    || !upload(*store, srText(pics[i], "certPicFullName")))
                    return srReply("0002", "证件照片不完整");
            }
            const std::string start = srText(*fields, "certValidityStart");
            const std::string end = srText(*fields, "certValidityEnd");
            const std::string remain = srText(*fields, "isAdvancedRemain");
            if (!srIsDate(start) || (end != "-1" && (!srIsDate(end) || end <= start))
                || (remain != "0" && remain != "1"))
                return srReply("0003", "证件有效期不正确");
            const auto account
                = store->queryRow("SELECT * FROM realname_accounts WHERE alias = ?", { *alias });
            if (std::string(kind.kind) == "advanced" && srText(account, "auth_level") == "00")
                return srReply("7702", "请先完成初级实名认证");
            if (srText(account, kind.flagColumn) == "1")
                return srReply("7701", "您当前有未完结的申请，不得重复提交申请");
            const bool ok = store->transaction([&](SandboxStore& s) -> bool {
                if (!s.execute("INSERT INTO realname_applications(alias, kind, cert_pics, validity_start, "
                               "validity_end, created_at) VALUES(?,?,?,?,?,?)",
                        { *alias, kind.kind, pics.toJSON(), start, end, platform::Clock::current().now() }))
                    return false;
                if (!s.execute("INSERT OR IGNORE INTO realname_accounts(alias, auth_level) VALUES(?, '00')",
                        { *alias })
                    || !s.execute(std::string("UPDATE realname_accounts SET ") + kind.flagColumn
                            + " = '1' WHERE alias = ?",
                        { *alias }))
                    return false;
                if (std::string(kind.kind) == "advanced" && s.hasTables(BalanceTransferRole::kTables))
                    return s.execute("INSERT INTO wallet_account_marks(alias, senior_apply) VALUES(?, 1) "
                                     "ON CONFLICT(alias) DO UPDATE SET senior_apply = 1",
                        { *alias });
                return true;
            });
            if (!ok)
                return srReply("9999", "系统繁忙");
            return srReply("0000", "成功");
        });
    }
}

} // namespace sandbox
