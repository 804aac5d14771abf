#include "Sandbox/Backend/Csi/CsiRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdlib>
#include <map>
#include <set>

using platform::stringOnly;
using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

constexpr const char* kCsiTables = R"(
CREATE TABLE IF NOT EXISTS csi_freezes(account_no TEXT PRIMARY KEY, risk_types TEXT NOT NULL,
  has_app TEXT NOT NULL, audit_result TEXT, audit_opinion TEXT, files TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS csi_file_ids(file_id TEXT PRIMARY KEY, created_at REAL NOT NULL, file_type TEXT,
  size INTEGER, sha256 TEXT, uploaded INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS csi_appeals(id INTEGER PRIMARY KEY AUTOINCREMENT, account_no TEXT NOT NULL,
  files TEXT NOT NULL, created_at REAL NOT NULL);
)";

SandboxReply csiReply(const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    for (const auto& [key, value] : extra.dictionaryItems())
        reply.set(key, value);
    return SandboxReply::json(reply);
}

// The plain "k=v&k=v" text of the appeal operations; nothing when a pair has no "=" or repeats.
std::optional<std::map<std::string, std::string>> csiPairs(const std::string& text)
{
    std::map<std::string, std::string> pairs;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos
            || !pairs.emplace(pair.substr(0, equals), pair.substr(equals + 1)).second)
            return std::nullopt;
        start = end + 1;
    }
    return pairs;
}

std::string csiSign(const std::string& content, const std::string& secret)
{
    using platform::DataEncoding;
    const std::string first
        = DataEncoding::hexString(platform::Digest::md5(content), DataEncoding::HexCase::Upper);
    return DataEncoding::hexString(platform::Digest::md5(first + secret), DataEncoding::HexCase::Lower);
}

// The kept files of the account's freeze record, by stored file name.
std::set<std::string> csiKeptFiles(const Value& freeze)
{
    std::set<std::string> kept;
    auto files = Value::fromJSON(textOrNumber(freeze, "files"));
    if (files && files->isArray())
        for (const auto& entry : files->arrayItems())
            if (entry.isDictionary() && entry["file"].isString() && !entry["file"].string().empty())
                kept.insert(entry["file"].string());
    return kept;
}

} // namespace

void CsiRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kCsiTables);
}

bool CsiRole::setFreeze(SandboxStore& store, const Freeze& freeze)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO csi_freezes(account_no, risk_types, has_app, audit_result, "
                         "audit_opinion, files) VALUES (?, ?, ?, ?, ?, ?)",
        { freeze.accountNo, freeze.riskTypes, freeze.hasApp, freeze.auditResult, freeze.auditOpinion,
            freeze.files });
}

Value CsiRole::freezeDetails(SandboxStore& store, const std::string& accountNo)
{
    defineTables(store);
    auto row = store.queryRow("SELECT * FROM csi_freezes WHERE account_no = ?", { accountNo });
    if (row.isNull())
        return Value();
    Value info = Value::dictionary({ { "hasApp", textOrNumber(row, "has_app") } });
    if (!textOrNumber(row, "audit_result").empty())
        info.set("auditResult", textOrNumber(row, "audit_result"));
    if (!textOrNumber(row, "audit_opinion").empty())
        info.set("auditOpinion", textOrNumber(row, "audit_opinion"));
    info.set("files", Value::fromJSON(textOrNumber(row, "files")).value_or(Value::array()));
    return Value::dictionary(
        { { "riskType", textOrNumber(row, "risk_types") }, { "unfressInfo", info.toJSON() } });
}

std::optional<CsiRole::StoredFile> CsiRole::storedFile(SandboxStore& store, const std::string& fileId)
{
    defineTables(store);
    auto row = store.queryRow("SELECT * FROM csi_file_ids WHERE file_id = ? AND uploaded = 1", { fileId });
    if (row.isNull())
        return std::nullopt;
    return StoredFile { textOrNumber(row, "file_id"), textOrNumber(row, "file_type"),
        row["size"].integerValue(), textOrNumber(row, "sha256") };
}

Value CsiRole::latestAppeal(SandboxStore& store, const std::string& accountNo)
{
    defineTables(store);
    auto row = store.queryRow(
        "SELECT files FROM csi_appeals WHERE account_no = ? ORDER BY id DESC LIMIT 1", { accountNo });
    if (row.isNull())
        return Value();
    return Value::fromJSON(textOrNumber(row, "files")).value_or(Value());
}

bool CsiRole::seedDemo(
    SandboxStore& store, const std::string& cardFraudAccount, const std::string& rejectedAccount)
{
    Freeze card;
    card.accountNo = cardFraudAccount;
    Freeze rejected;
    rejected.accountNo = rejectedAccount;
    rejected.riskTypes = "[\"ACCOUNT_CHEAT\"]";
    rejected.hasApp = "1";
    rejected.auditResult = "0";
    rejected.auditOpinion = "银行卡照片不清晰";
    rejected.files = R"([{"code":"YSFZ0","file":"DEMO0001.jpg"},{"code":"YSFZ1","file":"DEMO0002.jpg"},)"
                     R"({"code":"WYJT","file":"DEMO0003.jpg"},{"code":"JZ0","file":""}])";
    return setFreeze(store, card) && setFreeze(store, rejected);
}

namespace {

SandboxReply csiFileIds(SandboxStore& store, const SandboxRequest& request)
{
    if (request.field("service") != "getFileIdGenerateId")
        return csiReply("0002", "请求参数有误");
    auto pairs = csiPairs(request.field("data"));
    const long count
        = pairs && pairs->count("count") ? std::strtol(pairs->at("count").c_str(), nullptr, 10) : 0;
    if (count < 1 || count > CsiRole::kMaxFileIds)
        return csiReply("0002", "请求参数有误");
    Value ids = Value::dictionary();
    const double now = platform::Clock::current().now();
    for (long i = 0; i < count; ++i) {
        const std::string id = "UF"
            + platform::DataEncoding::hexString(
                platform::SecureRandom::bytes(10), platform::DataEncoding::HexCase::Upper);
        if (!store.execute("INSERT INTO csi_file_ids(file_id, created_at) VALUES (?, ?)", { id, now }))
            return csiReply("9999", "系统繁忙，请稍后再试");
        ids.set("id" + std::to_string(i + 1), id);
    }
    return csiReply("0000", "成功", Value::dictionary({ { "ids", ids } }));
}

SandboxReply csiUploadUrl(const SandboxRequest& request, const std::string& uploadBase)
{
    if (request.field("service") != "getUploadFileUrl")
        return csiReply("0002", "请求参数有误");
    return csiReply(
        "0000", "成功", Value::dictionary({ { "uploadFileUrl", uploadBase + CsiRole::kUploadPath } }));
}

// Documents travel only over TLS, signed with the shared secret, each into one reserved identifier.
SandboxReply csiUpload(SandboxStore& store, const SandboxRequest& request, const std::string& signingSecret)
{
    auto refuse = [](const std::string& message) {
        return SandboxReply::json(Value::dictionary({ { "result", "0" }, { "message", message } }));
    };
    const SandboxRequest::FilePart* part = nullptr;
    for (const auto& file : request.files)
        if (file.name == "file")
            part = &file;
    if (!request.secure || !part || part->content.empty()
        || request.field("bizType") != "UP_UNFREEZE_APPLICATION")
        return refuse("上传文件不合法");
    if (signingSecret.empty() || request.field("sign") != csiSign(part->content, signingSecret))
        return refuse("签名错误");
    const std::string type = request.field("fileType");
    const std::size_t dot = part->fileName.rfind('.');
    if (type.empty() || dot == std::string::npos || part->fileName.substr(dot + 1) != type)
        return refuse("文件类型不合法");
    const std::string fileId = part->fileName.substr(0, dot);
    const std::string digest = platform::DataEncoding::hexString(
        platform::Digest::sha256(part->content), platform::DataEncoding::HexCase::Lower);
    // Sending the same document again replaces it; an identifier never reserved is refused.
    if (!store.execute("UPDATE csi_file_ids SET file_type = ?, size = ?, sha256 = ?, uploaded = 1 "
                       "WHERE file_id = ?",
            { type, Value(static_cast<long long>(part->content.size())), digest, fileId })
        || store.changes() != 1)
        return refuse("文件标识不存在");
    return SandboxReply::json(Value::dictionary({ { "result", "1" }, { "message", "成功" } }));
}

SandboxReply csiSubmit(SandboxStore& store, const SandboxRequest& request)
{
    if (request.field("service") != "unfreezeAppSubmitApp")
        return csiReply("0002", "请求参数有误");
    auto pairs = csiPairs(request.field("data"));
    if (!pairs || !pairs->count("uploadedFiles") || !pairs->count("userNo"))
        return csiReply("0002", "请求参数有误");
    const std::string accountNo = pairs->at("userNo");
    auto freeze = store.queryRow("SELECT * FROM csi_freezes WHERE account_no = ?", { accountNo });
    if (freeze.isNull())
        return csiReply("0003", "该账户无需解冻");
    if (textOrNumber(freeze, "has_app") == "1" && textOrNumber(freeze, "audit_result") == "2")
        return csiReply("0004", "您的解冻申请正在审核中");
    auto files = Value::fromJSON(pairs->at("uploadedFiles"));
    if (!files || !files->isArray() || files->arrayItems().empty())
        return csiReply("0002", "请求参数有误");
    const auto kept = csiKeptFiles(freeze);
    for (const auto& entry : files->arrayItems()) {
        const std::string file = stringOnly(entry, "file");
        const std::string code = stringOnly(entry, "code");
        if (code.empty() || file.empty())
            return csiReply("0002", "请求参数有误");
        if (kept.count(file))
            continue;
        const std::size_t dot = file.rfind('.');
        auto stored = dot == std::string::npos
            ? Value()
            : store.queryRow("SELECT file_type FROM csi_file_ids WHERE file_id = ? AND uploaded = 1",
                { file.substr(0, dot) });
        if (stored.isNull() || textOrNumber(stored, "file_type") != file.substr(dot + 1))
            return csiReply("0005", "资料" + code + "未上传");
    }
    const bool stored = store.transaction([&](SandboxStore& s) {
        return s.execute("INSERT INTO csi_appeals(account_no, files, created_at) VALUES (?, ?, ?)",
                   { accountNo, files->toJSON(), platform::Clock::current().now() })
            && s.execute("UPDATE csi_freezes SET has_app = '1', audit_result = '2', audit_opinion = '' "
                         "WHERE account_no = ?",
                { accountNo });
    });
    if (!stored)
        return csiReply("9999", "系统繁忙，请稍后再试");
    return csiReply("0000", "成功");
}

} // namespace

void CsiRole::install(SandboxServer& server, std::string signingSecret)
{
    defineTables(server.store());
    SandboxStore* store = &server.store();
    SandboxServer* host = &server;
    const auto B = HostRole::BackEnd;
    server.handle(B, "POST", kFileIdPath,
        [store](const SandboxRequest& request) { return csiFileIds(*store, request); });
    server.handle(B, "POST", kUploadUrlPath, [host](const SandboxRequest& request) {
        return csiUploadUrl(request, host->baseURL(HostRole::BackEnd, true));
    });
    server.handle(B, "POST", kUploadPath, [store, signingSecret](const SandboxRequest& request) {
        return csiUpload(*store, request, signingSecret);
    });
    server.handle(B, "POST", kSubmitPath,
        [store](const SandboxRequest& request) { return csiSubmit(*store, request); });
}

} // namespace sandbox
