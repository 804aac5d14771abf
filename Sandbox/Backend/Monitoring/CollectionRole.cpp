#include "Sandbox/Backend/Monitoring/CollectionRole.h"

#include "Sandbox/Backend/Monitoring/WatchedPage.h"

#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"

#include <initializer_list>
#include <optional>

namespace sandbox {

namespace {

using platform::Value;

constexpr const char* kCollectionTables = R"sql(
CREATE TABLE IF NOT EXISTS collection_lines(id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT NOT NULL,
    section TEXT NOT NULL, line TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS collection_files(id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT NOT NULL,
    name TEXT, file_name TEXT, content_type TEXT, content BLOB);
CREATE TABLE IF NOT EXISTS collection_settings(key TEXT PRIMARY KEY NOT NULL, value TEXT);
)sql";

std::string collectionSetting(SandboxStore& store, const std::string& key)
{
    Value row = store.queryRow("SELECT value FROM collection_settings WHERE key = ?", { Value(key) });
    return platform::stringOnly(row, "value");
}

bool hasCollectionSetting(SandboxStore& store, const std::string& key)
{
    return store.queryRow("SELECT value FROM collection_settings WHERE key = ?", { Value(key) })
        .isDictionary();
}

bool putCollectionSetting(SandboxStore& store, const std::string& key, const std::string& value)
{
    return store.execute(
        "INSERT OR REPLACE INTO collection_settings(key, value) VALUES (?, ?)", { Value(key), Value(value) });
}

std::string collectionSalt(SandboxStore& store)
{
    return hasCollectionSetting(store, "salt") ? collectionSetting(store, "salt")
                                               : CollectionRole::kDefaultSalt;
}

std::string collectionSign(SandboxStore& store, const std::string& text)
{
    if (text.empty())
        return {};
    return platform::DataEncoding::hexString(
        platform::Digest::md5(text + collectionSalt(store)), platform::DataEncoding::HexCase::Lower);
}

// Entries of a section, split at "#@#"; empty entries are not kept.
std::vector<std::string> collectionEntries(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find("#@#", start);
        std::string entry = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!entry.empty())
            entries.push_back(entry);
        if (at == std::string::npos)
            return entries;
        start = at + 3;
    }
}

// False when a line was not kept.
[[nodiscard]] bool keepLines(SandboxStore& store, const std::string& endpoint, const std::string& section,
    const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        if (!store.execute("INSERT INTO collection_lines(endpoint, section, line) VALUES (?, ?, ?)",
                { Value(endpoint), Value(section), Value(line) }))
            return false;
    return true;
}

enum class Kept { Yes, BadBody, NotKept };

// The answer of a body that was kept, or was not.
std::optional<SandboxReply> unkeptReply(Kept kept)
{
    if (kept == Kept::BadBody)
        return SandboxReply::text("bad body", "text/plain;charset=UTF-8", 400);
    if (kept == Kept::NotKept)
        return SandboxReply::text("not kept", "text/plain;charset=UTF-8", 500);
    return std::nullopt;
}

// A JSON array of {"sysdata", "typedata"} whose typedata is a JSON object of texts, kept all or none.
Kept keepCombinedArray(SandboxStore& store, const std::string& endpoint, const Value& array)
{
    if (!array.isArray())
        return Kept::BadBody;
    std::vector<std::pair<Value, Value>> items; // checked first, so a bad body keeps nothing
    for (const auto& item : array.arrayItems()) {
        if (!item.isDictionary() || !item["sysdata"].isString() || !item["typedata"].isString())
            return Kept::BadBody;
        Value sections;
        if (!item["typedata"].string().empty()) {
            auto parsed = Value::fromJSON(platform::dataFromString(item["typedata"].string()));
            if (!parsed || !parsed->isDictionary())
                return Kept::BadBody;
            sections = *parsed;
        }
        items.emplace_back(item["sysdata"], sections);
    }
    const bool kept = store.transaction([&](SandboxStore& inside) {
        for (const auto& [sysdata, sections] : items) {
            if (!keepLines(inside, endpoint, "sysdata", { sysdata.string() }))
                return false;
            if (!sections.isDictionary())
                continue;
            for (const auto& [name, value] : sections.dictionaryItems())
                if (!keepLines(
                        inside, endpoint, name, collectionEntries(value.isString() ? value.string() : "")))
                    return false;
        }
        return true;
    });
    return kept ? Kept::Yes : Kept::NotKept;
}

// The field whose text the sign of a form endpoint covers.
std::string signedSection(const SandboxRequest& request)
{
    if (request.path == CollectionRole::kPerfPath) {
        for (const char* name : { "run_data", "http_data", "perf_data" }) {
            if (!request.field(name).empty())
                return request.field(name);
        }
        return {};
    }
    static const std::pair<const char*, const char*> kSigned[] = {
        { CollectionRole::kSamplingPath, "sys_data" },
        { CollectionRole::kCrashPath, "crash_data" },
        { CollectionRole::kCustomPath, "custom_data" },
        { CollectionRole::kWebViewPath, "wv_webview_data" },
        { CollectionRole::kJSErrorPath, "wv_jserror_data" },
        { CollectionRole::kDnsPath, "dns_data" },
        { CollectionRole::kBaseInfoPath, "sysdata" },
    };
    for (const auto& [path, field] : kSigned) {
        if (request.path == path)
            return request.field(field);
    }
    return {};
}

std::string deviceIdOfSystemLine(const std::string& line)
{
    std::size_t start = 0;
    for (int field = 0; field < 6; ++field) {
        auto bar = line.find('|', start);
        if (bar == std::string::npos)
            return {};
        start = bar + 1;
    }
    auto end = line.find('|', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

void CollectionRole::defineTables(SandboxStore& store)
{
    store.defineTables("collection", kCollectionTables);
}

bool CollectionRole::setSalt(SandboxStore& store, const std::string& salt)
{
    defineTables(store);
    return putCollectionSetting(store, "salt", salt);
}

bool CollectionRole::setClassicConfig(SandboxStore& store, const std::string& replyText)
{
    defineTables(store);
    return putCollectionSetting(store, "classicConfig", replyText);
}

bool CollectionRole::setSamplingConfig(
    SandboxStore& store, const std::string& deviceId, const std::string& replyText)
{
    defineTables(store);
    return putCollectionSetting(store, "sampling:" + deviceId, replyText);
}

std::vector<std::string> CollectionRole::lines(
    SandboxStore& store, const std::string& endpoint, const std::string& section)
{
    std::vector<std::string> found;
    for (const auto& row :
        store.query("SELECT line FROM collection_lines WHERE endpoint = ? AND section = ? ORDER BY id",
            { Value(endpoint), Value(section) }))
        found.push_back(row["line"].string());
    return found;
}

std::vector<CollectionRole::File> CollectionRole::files(SandboxStore& store, const std::string& endpoint)
{
    std::vector<File> found;
    for (const auto& row : store.query("SELECT name, file_name, content_type, content FROM collection_files "
                                       "WHERE endpoint = ? ORDER BY id",
             { Value(endpoint) })) {
        File file { row["name"].string(), row["file_name"].string(), row["content_type"].string(), {} };
        if (row["content"].isData())
            file.content = platform::stringFromData(row["content"].data());
        else if (row["content"].isString())
            file.content = row["content"].string();
        found.push_back(std::move(file));
    }
    return found;
}

SandboxReply CollectionRole::combinedReply(SandboxStore& store, const SandboxRequest& request)
{
    if (auto refused = unkeptReply(keepCombinedArray(store, request.path, request.json)))
        return *refused;
    return SandboxReply::text("ok");
}

SandboxReply CollectionRole::voiceReply(SandboxStore& store, const SandboxRequest& request)
{
    auto array = Value::fromJSON(platform::dataFromString(request.field("qxData")));
    if (!array)
        return SandboxReply::text("bad body", "text/plain;charset=UTF-8", 400);
    if (auto refused = unkeptReply(keepCombinedArray(store, request.path, *array)))
        return *refused;
    for (const auto& file : request.files)
        if (!store.execute("INSERT INTO collection_files(endpoint, name, file_name, content_type, content) "
                           "VALUES (?, ?, ?, ?, ?)",
                { Value(request.path), Value(file.name), Value(file.fileName), Value(file.contentType),
                    Value(platform::dataFromString(file.content)) }))
            return SandboxReply::text("not kept", "text/plain;charset=UTF-8", 500);
    return SandboxReply::text("ok");
}

SandboxReply CollectionRole::formReply(SandboxStore& store, const SandboxRequest& request)
{
    if (request.field("sign") != collectionSign(store, signedSection(request)))
        return SandboxReply::text("bad sign", "text/plain;charset=UTF-8", 400);
    const bool kept = store.transaction([&](SandboxStore& inside) {
        for (const auto& [name, value] : request.formFields.dictionaryItems()) {
            if (name == "sign" || !value.isString())
                continue;
            if (!keepLines(inside, request.path, name,
                    name == "sys_data" || name == "sysdata" ? std::vector<std::string> { value.string() }
                                                            : collectionEntries(value.string())))
                return false;
        }
        return true;
    });
    if (!kept)
        return SandboxReply::text("not kept", "text/plain;charset=UTF-8", 500);
    if (request.path != kSamplingPath)
        return SandboxReply::text("ok");
    std::string device = deviceIdOfSystemLine(request.field("sys_data"));
    std::string reply;
    if (hasCollectionSetting(store, "sampling:" + device))
        reply = collectionSetting(store, "sampling:" + device);
    else if (hasCollectionSetting(store, "sampling:"))
        reply = collectionSetting(store, "sampling:");
    else
        reply
            = R"({"sampling":1,"resratio":100,"noresratio":100,"customratio":100,"webviewRatio":100,"uploadInWifi":0})";
    return SandboxReply::text(reply, "application/json;charset=UTF-8");
}

bool CollectionRole::setIpLookup(SandboxStore& store, const std::string& province, const std::string& city)
{
    defineTables(store);
    return store.transaction([&](SandboxStore& inside) {
        return putCollectionSetting(inside, "ipProvince", province)
            && putCollectionSetting(inside, "ipCity", city);
    });
}

SandboxReply CollectionRole::msaReply(SandboxStore& store, const SandboxRequest& request)
{
    if (!request.json.isArray())
        return SandboxReply::text("bad body", "text/plain;charset=UTF-8", 400);
    Value::Array decoded;
    for (const auto& item : request.json.arrayItems()) {
        if (!item.isDictionary() || !item["sysdata"].isString() || !item["typedata"].isString())
            return SandboxReply::text("bad body", "text/plain;charset=UTF-8", 400);
        decoded.push_back(Value::dictionary({
            { "sysdata", platform::net::URL::percentDecode(item["sysdata"].string()) },
            { "typedata", platform::net::URL::percentDecode(item["typedata"].string()) },
        }));
    }
    if (auto refused = unkeptReply(keepCombinedArray(store, request.path, Value(std::move(decoded)))))
        return *refused;
    return SandboxReply::text("ok");
}

namespace {

// The reporting configuration: a test's own, or the default counts.
SandboxReply collectionConfig(SandboxStore& store)
{
    std::string text = hasCollectionSetting(store, "classicConfig")
        ? collectionSetting(store, "classicConfig")
        : R"({"totalSendItems":20,"voiceSendItems":10})";
    return SandboxReply::text(text, "application/json;charset=UTF-8");
}

SandboxReply collectionIpLookup(SandboxStore& store, const SandboxRequest& request)
{
    if (request.queryFields["format"] != Value("json"))
        return SandboxReply::text("format?", "text/plain;charset=UTF-8", 400);
    Value reply = Value::dictionary({ { "ret", 1 }, { "province", collectionSetting(store, "ipProvince") },
        { "city", collectionSetting(store, "ipCity") } });
    return SandboxReply::text(reply.toJSON(), "application/json;charset=UTF-8");
}

} // namespace

void CollectionRole::install(SandboxServer& server)
{
    defineTables(server.store());
    SandboxStore* store = &server.store();
    server.handle(HostRole::Collection, "GET", kConfigPath,
        [store](const SandboxRequest&) { return collectionConfig(*store); });
    server.handle(HostRole::Collection, "POST", kCombinedPath,
        [store](const SandboxRequest& request) { return combinedReply(*store, request); });
    server.handle(HostRole::Collection, "POST", kVoicePath,
        [store](const SandboxRequest& request) { return voiceReply(*store, request); });
    server.handle(HostRole::Collection, "POST", kMsaPath,
        [store](const SandboxRequest& request) { return msaReply(*store, request); });
    server.handle(HostRole::Collection, "GET", kIpLookupPath,
        [store](const SandboxRequest& request) { return collectionIpLookup(*store, request); });
    for (const char* path : { kSamplingPath, kPerfPath, kCrashPath, kCustomPath, kWebViewPath, kJSErrorPath,
             kDnsPath, kBaseInfoPath })
        server.handle(HostRole::Collection, "POST", path,
            [store](const SandboxRequest& request) { return formReply(*store, request); });
    // The page whose reports these endpoints receive.
    WatchedPage::install(server);
}

} // namespace sandbox
