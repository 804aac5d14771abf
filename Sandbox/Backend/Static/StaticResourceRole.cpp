#include "Sandbox/Backend/Static/StaticResourceRole.h"

#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

using platform::Value;

namespace {

constexpr const char* kStaticTables = R"sql(
CREATE TABLE IF NOT EXISTS static_packages (
    position INTEGER PRIMARY KEY AUTOINCREMENT,
    source_id TEXT NOT NULL UNIQUE,
    max_version TEXT NOT NULL,
    enable_rce TEXT NOT NULL DEFAULT '1',
    package_type TEXT NOT NULL DEFAULT '0',
    source_force_flag TEXT NOT NULL DEFAULT '0',
    down_limit TEXT NOT NULL DEFAULT '',
    url_list TEXT NOT NULL DEFAULT '[]',
    md5_key TEXT,
    resource_address TEXT
);
CREATE TABLE IF NOT EXISTS static_package_files (
    position INTEGER PRIMARY KEY AUTOINCREMENT,
    source_id TEXT NOT NULL,
    path TEXT NOT NULL,
    content BLOB NOT NULL,
    kind TEXT NOT NULL DEFAULT 'file',
    UNIQUE (source_id, path)
);
CREATE TABLE IF NOT EXISTS static_settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)sql";

std::string staticSetting(SandboxStore& store, const std::string& key, const std::string& fallback)
{
    Value row = store.queryRow("SELECT value FROM static_settings WHERE key = ?", { key });
    return row.isNull() ? fallback : row["value"].string();
}

bool putStaticSetting(SandboxStore& store, const std::string& key, const std::string& value)
{
    return store.execute("INSERT INTO static_settings (key, value) VALUES (?, ?) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        { key, value });
}

std::vector<StaticArchive::Entry> staticEntries(SandboxStore& store, const std::string& sourceId)
{
    std::vector<StaticArchive::Entry> entries;
    for (const Value& row : store.query(
             "SELECT path, content, kind FROM static_package_files WHERE source_id = ? ORDER BY position",
             { sourceId })) {
        StaticArchive::Entry entry;
        entry.name = row["path"].string();
        entry.content = row["content"].isData() ? row["content"].data()
                                                : platform::dataFromString(row["content"].string());
        const std::string& kind = row["kind"].string();
        entry.kind = kind == "symlink" ? StaticArchive::Entry::Kind::Symlink
            : kind == "folder"         ? StaticArchive::Entry::Kind::Folder
                                       : StaticArchive::Entry::Kind::File;
        entries.push_back(std::move(entry));
    }
    return entries;
}

SandboxReply staticListReply(SandboxStore& store)
{
    Value data = Value::array();
    for (const Value& row :
        store.query("SELECT source_id, max_version, enable_rce FROM static_packages ORDER BY position")) {
        data.append(Value::dictionary({
            { "sourceId", row["source_id"] },
            { "maxversion", row["max_version"] },
            { "enableRce", row["enable_rce"] },
        }));
    }
    return SandboxReply::json(Value::dictionary({
        { "code", staticSetting(store, "listCode", "0") },
        { "data", data },
    }));
}

SandboxReply staticInfoReply(const SandboxServer& server, const SandboxRequest& request)
{
    SandboxStore& store = server.store();
    // "<sourceId>_<localVersion>_0_11.html" after the prefix; the version is the part after the last "_".
    std::string rest = request.path.substr(std::string_view(StaticResourceRole::kInfoPrefix).size());
    const std::string_view suffix = StaticResourceRole::kInfoSuffix;
    if (rest.size() <= suffix.size() || rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) != 0)
        return SandboxReply::notFound();
    rest.resize(rest.size() - suffix.size());
    const auto underscore = rest.rfind('_');
    if (underscore == std::string::npos)
        return SandboxReply::notFound();
    const std::string sourceId = rest.substr(0, underscore);

    Value row = store.queryRow("SELECT * FROM static_packages WHERE source_id = ?", { sourceId });
    if (row.isNull())
        return SandboxReply::json(Value::dictionary({ { "code", "1" }, { "msg", "no such package" } }));

    Value urlList = Value::array();
    if (auto urls = Value::fromJSON(row["url_list"].string())) {
        for (const Value& url : urls->arrayItems())
            urlList.append(Value::dictionary({ { "resourceUrl", url } }));
    }
    const auto archive = StaticArchive::build(staticEntries(store, sourceId));
    const std::string version = row["max_version"].string();
    Value data = Value::dictionary({
        { "sourceId", sourceId },
        { "maxversion", version },
        { "packageType", row["package_type"] },
        { "downLimit", row["down_limit"] },
        { "resourceAddress",
            row["resource_address"].isString()
                ? row["resource_address"]
                : Value(StaticResourceRole::archiveAddress(server, sourceId, version)) },
        { "md5Key",
            row["md5_key"].isString() ? row["md5_key"]
                                      : Value(archive ? StaticArchive::md5Hex(*archive) : "") },
        { "sourceForceFlag", row["source_force_flag"] },
        { "urlList", urlList },
        { "packageSize", std::to_string(archive ? archive->size() : 0) },
    });
    return SandboxReply::json(Value::dictionary({
        { "code", staticSetting(store, "infoCode", "0") },
        { "data", data },
    }));
}

SandboxReply staticArchiveReply(SandboxStore& store, const SandboxRequest& request)
{
    // "<sourceId>/<version>.zip" after the prefix.
    const std::string rest = request.path.substr(std::string_view(StaticResourceRole::kArchivePrefix).size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos)
        return SandboxReply::notFound();
    const std::string sourceId = rest.substr(0, slash);
    if (store.queryRow("SELECT 1 AS found FROM static_packages WHERE source_id = ?", { sourceId }).isNull())
        return SandboxReply::notFound();
    auto archive = StaticArchive::build(staticEntries(store, sourceId));
    if (!archive)
        return SandboxReply::text("archive failed", "text/plain", 500);
    return SandboxReply::text(platform::stringFromData(*archive), "application/zip");
}

} // namespace

SandboxReply StaticResourceRole::listReply(SandboxStore& store)
{
    return staticListReply(store);
}

SandboxReply StaticResourceRole::infoReply(const SandboxServer& server, const SandboxRequest& request)
{
    return staticInfoReply(server, request);
}

SandboxReply StaticResourceRole::archiveReply(SandboxStore& store, const SandboxRequest& request)
{
    return staticArchiveReply(store, request);
}

void StaticResourceRole::defineTables(SandboxStore& store)
{
    std::string error;
    if (!store.defineTables("static", kStaticTables, &error))
        std::fprintf(stderr, "sandbox static role: %s\n", error.c_str());
}

void StaticResourceRole::install(SandboxServer& server)
{
    defineTables(server.store());
    SandboxServer* host = &server;
    server.handle(HostRole::StaticResources, "POST", kListPath,
        [host](const SandboxRequest&) { return staticListReply(host->store()); });
    server.handle(HostRole::StaticResources, "GET", std::string(kInfoPrefix) + "*",
        [host](const SandboxRequest& request) { return staticInfoReply(*host, request); });
    server.handle(HostRole::StaticResources, "GET", std::string(kArchivePrefix) + "*",
        [host](const SandboxRequest& request) { return staticArchiveReply(host->store(), request); });
}

bool StaticResourceRole::putPackage(SandboxStore& store, const Package& package)
{
    defineTables(store);
    Value urls = Value::array();
    for (const auto& url : package.urls)
        urls.append(url);
    return store.execute(
        "INSERT INTO static_packages (source_id, max_version, enable_rce, package_type, source_force_flag, "
        "down_limit, url_list, md5_key, resource_address) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (source_id) DO UPDATE SET max_version = excluded.max_version, "
        "enable_rce = excluded.enable_rce, package_type = excluded.package_type, "
        "source_force_flag = excluded.source_force_flag, down_limit = excluded.down_limit, "
        "url_list = excluded.url_list, md5_key = excluded.md5_key, resource_address = "
        "excluded.resource_address",
        { package.sourceId, package.maxVersion, package.enableRce, package.packageType,
            package.sourceForceFlag, package.downLimit, urls.toJSON(),
            package.md5Key ? Value(*package.md5Key) : Value(),
            package.resourceAddress ? Value(*package.resourceAddress) : Value() });
}

std::optional<StaticResourceRole::Package> StaticResourceRole::package(
    SandboxStore& store, const std::string& sourceId)
{
    Value row = store.queryRow("SELECT * FROM static_packages WHERE source_id = ?", { sourceId });
    if (row.isNull())
        return std::nullopt;
    Package package;
    package.sourceId = sourceId;
    package.maxVersion = row["max_version"].string();
    package.enableRce = row["enable_rce"].string();
    package.packageType = row["package_type"].string();
    package.sourceForceFlag = row["source_force_flag"].string();
    package.downLimit = row["down_limit"].string();
    if (auto urls = Value::fromJSON(row["url_list"].string())) {
        for (const Value& url : urls->arrayItems())
            package.urls.push_back(url.string());
    }
    if (row["md5_key"].isString())
        package.md5Key = row["md5_key"].string();
    if (row["resource_address"].isString())
        package.resourceAddress = row["resource_address"].string();
    return package;
}

bool StaticResourceRole::removePackage(SandboxStore& store, const std::string& sourceId)
{
    return removeFiles(store, sourceId)
        && store.execute("DELETE FROM static_packages WHERE source_id = ?", { sourceId });
}

bool StaticResourceRole::putFile(SandboxStore& store, const std::string& sourceId, const std::string& path,
    const platform::Data& content, StaticArchive::Entry::Kind kind)
{
    defineTables(store);
    const char* kindText = kind == StaticArchive::Entry::Kind::Symlink ? "symlink"
        : kind == StaticArchive::Entry::Kind::Folder                   ? "folder"
                                                                       : "file";
    return store.execute(
        "INSERT INTO static_package_files (source_id, path, content, kind) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (source_id, path) DO UPDATE SET content = excluded.content, kind = excluded.kind",
        { sourceId, path, Value(content), kindText });
}

bool StaticResourceRole::putFile(
    SandboxStore& store, const std::string& sourceId, const std::string& path, const std::string& content)
{
    return putFile(store, sourceId, path, platform::dataFromString(content));
}

bool StaticResourceRole::removeFiles(SandboxStore& store, const std::string& sourceId)
{
    return store.execute("DELETE FROM static_package_files WHERE source_id = ?", { sourceId });
}

bool StaticResourceRole::setVersion(
    SandboxStore& store, const std::string& sourceId, const std::string& version)
{
    return store.execute(
               "UPDATE static_packages SET max_version = ? WHERE source_id = ?", { version, sourceId })
        && store.changes() == 1;
}

bool StaticResourceRole::setEnabled(SandboxStore& store, const std::string& sourceId, bool enabled)
{
    return store.execute("UPDATE static_packages SET enable_rce = ? WHERE source_id = ?",
               { enabled ? "1" : "0", sourceId })
        && store.changes() == 1;
}

bool StaticResourceRole::setServedMD5(
    SandboxStore& store, const std::string& sourceId, const std::optional<std::string>& md5Key)
{
    return store.execute("UPDATE static_packages SET md5_key = ? WHERE source_id = ?",
               { md5Key ? Value(*md5Key) : Value(), sourceId })
        && store.changes() == 1;
}

bool StaticResourceRole::setListCode(SandboxStore& store, const std::string& code)
{
    defineTables(store);
    return putStaticSetting(store, "listCode", code);
}

bool StaticResourceRole::setInfoCode(SandboxStore& store, const std::string& code)
{
    defineTables(store);
    return putStaticSetting(store, "infoCode", code);
}

std::optional<platform::Data> StaticResourceRole::archive(SandboxStore& store, const std::string& sourceId)
{
    return StaticArchive::build(staticEntries(store, sourceId));
}

std::string StaticResourceRole::archiveMD5(SandboxStore& store, const std::string& sourceId)
{
    auto bytes = archive(store, sourceId);
    return bytes ? StaticArchive::md5Hex(*bytes) : std::string();
}

std::string StaticResourceRole::archiveAddress(
    const SandboxServer& server, const std::string& sourceId, const std::string& version)
{
    return server.baseURL(HostRole::StaticResources, true) + kArchivePrefix + sourceId + "/" + version
        + ".zip";
}

bool StaticResourceRole::seedDemoPackage(SandboxStore& store, const std::string& pageURL)
{
    Package demo;
    demo.sourceId = "demo";
    demo.maxVersion = "1";
    demo.urls = { pageURL };
    return putPackage(store, demo)
        && putFile(store, "demo", "index.html",
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>普路摩钱包</title>"
            "<link rel=\"stylesheet\" href=\"style.css\"></head>\n<body><h1>普路摩钱包</h1>"
            "<p>This page comes from the web-page package cache.</p><img src=\"logo.png\">"
            "<script src=\"app.js\"></script></body></html>\n")
        && putFile(store, "demo", "style.css",
            "body { font-family: sans-serif; color: #333; }\nh1 { color: #E8541E; }\n")
        && putFile(store, "demo", "app.js", "document.title = document.title + ' (cached)';\n")
        && putFile(store, "demo", "logo.png", ContentImages::png(32, 32, 0xE8541E));
}

} // namespace sandbox
