#include "Sandbox/Backend/HotPatch/HotPatchRole.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/Compression.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::Value;

constexpr const char* kHotPatchTables = R"(
CREATE TABLE IF NOT EXISTS hot_patches (
    app_version TEXT PRIMARY KEY,
    status TEXT NOT NULL,
    version TEXT NOT NULL DEFAULT '',
    script TEXT NOT NULL DEFAULT '',
    package TEXT,
    response_code TEXT NOT NULL DEFAULT '0000',
    response_msg TEXT NOT NULL DEFAULT '',
    md5_override TEXT NOT NULL DEFAULT '',
    bad_signature INTEGER NOT NULL DEFAULT 0,
    truncated INTEGER NOT NULL DEFAULT 0,
    url_override TEXT NOT NULL DEFAULT ''
);
)";

std::optional<platform::Data> hotPatchPackageOf(const Value& row)
{
    const std::string text = stringOnly(row, "package");
    if (text.empty())
        return std::nullopt;
    return platform::DataEncoding::dataFromBase64(text);
}

// The text the client checks the signature over (the same rules as the client's).
std::string hotPatchSignedText(const Value& reply)
{
    std::string text;
    auto part = [&](const char* name) {
        const std::string value = reply.contains(name) ? reply[name].string() : std::string();
        if (!value.empty())
            text += std::string(name) + "=" + value + "&";
    };
    part("responseCode");
    part("responseMsg");
    text += "url=" + (reply.contains("url") ? reply["url"].string() : std::string()) + "&";
    part("md5");
    part("status");
    part("version");
    text.pop_back();
    return text;
}

// Whether a patch waits for the client's version, signed with the wallet key as the client checks it.
SandboxReply hotPatchCheck(const SandboxServer& server, const SandboxRequest& request)
{
    if (request.field("platform") != "00" || request.field("channel") != "1")
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "1001" }, { "responseMsg", "参数错误" } }));
    auto row = server.store().queryRow(
        "SELECT * FROM hot_patches WHERE app_version = ?", { request.field("appversion") });
    Value reply = Value::dictionary();
    if (row.isNull()) {
        reply
            = Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" }, { "status", "2" } });
    } else {
        reply.set("responseCode", stringOnly(row, "response_code"));
        reply.set("responseMsg", stringOnly(row, "response_msg"));
        reply.set("status", stringOnly(row, "status"));
        reply.set("version", stringOnly(row, "version"));
        auto package = hotPatchPackageOf(row);
        std::string url = stringOnly(row, "url_override");
        if (url.empty() && package)
            url = server.baseURL(HostRole::StaticResources, true) + HotPatchRole::kPackagePrefix
                + stringOnly(row, "app_version") + ".pkg";
        if (!url.empty())
            reply.set("url", url);
        std::string md5 = stringOnly(row, "md5_override");
        if (md5.empty() && package)
            md5 = platform::DataEncoding::hexString(
                platform::Digest::md5(*package), platform::DataEncoding::HexCase::Lower);
        if (!md5.empty())
            reply.set("md5", md5);
    }
    auto signature = server.walletKeys()->signSHA1(hotPatchSignedText(reply));
    std::string singe = signature.value_or("");
    if (!row.isNull() && row["bad_signature"].integerValue() != 0) {
        // A signature of another text: well-formed, but not over this reply.
        singe = server.walletKeys()->signSHA1(hotPatchSignedText(reply) + "x").value_or("");
    }
    reply.set("singe", singe);
    return SandboxReply::json(reply);
}

SandboxReply hotPatchPackage(const SandboxStore& store, const SandboxRequest& request)
{
    std::string name = request.path.substr(std::string(HotPatchRole::kPackagePrefix).size());
    const std::string suffix = ".pkg";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return SandboxReply::notFound();
    name.erase(name.size() - suffix.size());
    auto row = store.queryRow("SELECT * FROM hot_patches WHERE app_version = ?", { name });
    auto package = row.isNull() ? std::nullopt : hotPatchPackageOf(row);
    if (!package)
        return SandboxReply::notFound();
    std::string body(package->begin(), package->end());
    if (row["truncated"].integerValue() != 0)
        body.resize(body.size() / 2);
    return SandboxReply::text(std::move(body), "application/octet-stream");
}

} // namespace

void HotPatchRole::install(SandboxServer& server)
{
    server.store().defineTables("hotpatch", kHotPatchTables);
    server.handle(HostRole::BackEnd, "GET", kCheckPath,
        [&server](const SandboxRequest& request) { return hotPatchCheck(server, request); });
    server.handle(HostRole::StaticResources, "GET", std::string(kPackagePrefix) + "*",
        [&server](const SandboxRequest& request) { return hotPatchPackage(server.store(), request); });
}

bool HotPatchRole::setPatch(SandboxServer& server, const Patch& patch)
{
    Value package = patch.package ? Value(platform::DataEncoding::base64(*patch.package)) : Value();
    return server.store().execute(
        "INSERT OR REPLACE INTO hot_patches(app_version, status, version, script, package, response_code, "
        "response_msg, md5_override, bad_signature, truncated, url_override) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
        { patch.appVersion, patch.status, patch.version, patch.script, package, patch.responseCode,
            patch.responseMsg, patch.md5Override, Value(patch.badSignature ? 1 : 0),
            Value(patch.truncated ? 1 : 0), patch.urlOverride });
}

bool HotPatchRole::clear(SandboxServer& server)
{
    return server.store().execute("DELETE FROM hot_patches");
}

std::optional<platform::Data> HotPatchRole::makePackageOfBytes(
    const platform::Data& bytes, const std::string& password, const std::string& salt)
{
    std::uint8_t material[16];
    platform::Digest md5(platform::Digest::Algorithm::MD5);
    if (!md5.iterate(password, salt, 50, material))
        return std::nullopt;
    auto cipher = platform::Cipher::create(platform::Cipher::Direction::Encrypt,
        platform::Cipher::Algorithm::DES, platform::Cipher::Mode::CBC, true, material, 8);
    std::optional<platform::Data> sealed;
    if (cipher)
        sealed = cipher->run(material + 8, 8, bytes.data(), bytes.size());
    platform::Cipher::cleanse(material, sizeof material);
    if (!sealed)
        return std::nullopt;
    return platform::Compression::gzip(*sealed, 1);
}

std::optional<platform::Data> HotPatchRole::makePackage(
    const std::string& script, const std::string& password, const std::string& salt)
{
    return makePackageOfBytes(platform::dataFromString(script), password, salt);
}

} // namespace sandbox
