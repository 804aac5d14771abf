#include "Sandbox/Backend/DeviceLock/DeviceLockRole.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <map>

namespace sandbox {

using platform::textOrDescription;
using platform::Value;

namespace {

constexpr const char* kDeviceLockTables = R"SQL(
CREATE TABLE IF NOT EXISTS launch_adverts(id INTEGER PRIMARY KEY, img_url TEXT NOT NULL,
  link_url TEXT NOT NULL, start_page_max INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS launch_advert_queries(seq INTEGER PRIMARY KEY AUTOINCREMENT, version_name TEXT,
  platform_type TEXT, resolution TEXT, birthday TEXT);
)SQL";

// The login role keeps sha256(salt + password) in hexadecimal.
std::string deviceLockPasswordHash(const std::string& salt, const std::string& password)
{
    return platform::DataEncoding::hexString(platform::Digest::sha256(salt + password));
}

std::map<std::string, std::string> deviceLockQueryFields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            fields[platform::net::URL::percentDecode(pair.substr(0, equals))]
                = platform::net::URL::percentDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

// The login password of the account behind a locked device, checked as the login role keeps it.
SandboxReply deviceLockValidate(const SandboxServer& server, const SandboxRequest& request)
{
    auto plain = server.walletKeys()->decryptBase64(platform::net::URL::percentDecode(request.field("data")));
    if (request.field("service") != "login_password_validate" || !plain)
        return SandboxReply::json(
            Value::dictionary({ { "success", "false" }, { "message", "请求参数有误" } }));
    auto fields = deviceLockQueryFields(*plain);
    auto account = server.store().queryRow(
        "SELECT password_salt, password_hash, freeze_status FROM login_accounts WHERE account_no = ?",
        { Value(fields["userNo"]) });
    if (account.isNull() || textOrDescription(account, "freeze_status") == "1")
        return SandboxReply::json(Value::dictionary({ { "success", "true" }, { "loginStat", "0" },
            { "userStat", "0" }, { "message", "账户状态异常" } }));
    const bool right = deviceLockPasswordHash(textOrDescription(account, "password_salt"), fields["loginPwd"])
        == textOrDescription(account, "password_hash");
    if (!right)
        return SandboxReply::json(Value::dictionary({ { "success", "true" }, { "loginStat", "0" },
            { "userStat", "1" }, { "message", "登录密码错误" } }));
    return SandboxReply::json(
        Value::dictionary({ { "success", "true" }, { "loginStat", "1" }, { "userStat", "1" } }));
}

// Every query is recorded, answered or not, so a test can see what the client sent.
SandboxReply deviceLockStartPage(SandboxStore& store, const SandboxRequest& request)
{
    if (!store.execute("INSERT INTO launch_advert_queries(version_name, platform_type, resolution, birthday) "
                       "VALUES(?,?,?,?)",
            { Value(request.field("versionName")), Value(request.field("platformType")),
                Value(request.field("resolution")), Value(request.field("birthday")) }))
        return SandboxReply::json(Value::dictionary({ { "errorCode", "9999" }, { "errorMsg", "系统繁忙" } }));
    if (request.field("service") != "start_page_config_query")
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "0002" }, { "errorMsg", "请求参数有误" } }));
    auto row = store.queryRow("SELECT img_url, link_url, start_page_max FROM launch_adverts WHERE id = 1");
    if (row.isNull())
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "0001" }, { "errorMsg", "暂无启动页" } }));
    return SandboxReply::json(Value::dictionary({ { "errorCode", "0000" },
        { "respMsg",
            Value::dictionary({ { "imgUrl", textOrDescription(row, "img_url") },
                { "imgLinkUrl", textOrDescription(row, "link_url") },
                { "startPageMax", textOrDescription(row, "start_page_max") } }) } }));
}

SandboxReply deviceLockLaunchImage(const SandboxRequest&)
{
    auto data = ContentImages::png(320, 480, 0x2E8FFD);
    return SandboxReply::text(std::string(data.begin(), data.end()), "image/png");
}

} // namespace

void DeviceLockRole::install(SandboxServer& server)
{
    server.store().defineTables("device.lock", kDeviceLockTables);
    server.handle(HostRole::BackEnd, "GET", kValidatePath,
        [&server](const SandboxRequest& request) { return deviceLockValidate(server, request); });
    server.handle(HostRole::BackEnd, "GET", kStartPagePath,
        [&server](const SandboxRequest& request) { return deviceLockStartPage(server.store(), request); });
    server.handle(
        HostRole::StaticResources, "GET", std::string(kLaunchImagePrefix) + "*", deviceLockLaunchImage);
}

bool DeviceLockRole::setLaunchAdvert(
    SandboxServer& server, const std::string& imageUrl, const std::string& linkUrl, long startPageMax)
{
    auto& store = server.store();
    if (imageUrl.empty())
        return store.execute("DELETE FROM launch_adverts");
    return store.execute(
        "INSERT OR REPLACE INTO launch_adverts(id, img_url, link_url, start_page_max) VALUES(1, ?, ?, ?)",
        { Value(imageUrl), Value(linkUrl), Value(static_cast<long long>(startPageMax)) });
}

std::string DeviceLockRole::launchImageURL(SandboxServer& server, const std::string& name)
{
    return server.baseURL(HostRole::StaticResources, true) + kLaunchImagePrefix + name + ".png";
}

} // namespace sandbox
