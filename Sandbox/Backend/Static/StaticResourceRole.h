#pragma once

#include "Platform/Foundation/Data.h"
#include "Sandbox/Backend/Static/StaticArchive.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;
class SandboxStore;

// The static-resource host: the version list of the web-page packages, each package's information and
// its zip archive, all read from the store at request time, so a test that raises a version, switches a
// package off or spoils a digest sees the next run of the client follow.
//
// Tables (role "static"):
//   static_packages(source_id PRIMARY KEY, max_version, enable_rce, package_type, source_force_flag,
//                   down_limit, url_list (JSON array of page addresses), md5_key, resource_address)
//       md5_key and resource_address are NULL for the served archive's own digest and the host's own
//       https archive address; a text replaces them (a spoiled digest, a foreign or plain-http address).
//   static_package_files(source_id, path, content BLOB, kind 'file' | 'folder' | 'symlink')
//       the archive's entries, in insertion order.
//   static_settings(key PRIMARY KEY, value): "listCode", "infoCode" replace the "code" of the replies.
//
// Operations:
//   POST /staticmanage/queryMaxVersionListByAppid_0_11.html
//       {"code": "0", "data": [{"sourceId", "maxversion", "enableRce"}, ...]} in insertion order.
//   GET /staticmanage/getStaticResByAppid_<sourceId>_<localVersion>_0_11.html
//       {"code": "0", "data": {"sourceId", "maxversion", "packageType", "downLimit", "resourceAddress",
//       "md5Key", "sourceForceFlag", "urlList": [{"resourceUrl"}], "packageSize"}}; "code" "1" for an
//       unknown package.
//   GET /static/archives/<sourceId>/<version>.zip: the archive built from the package's files.
class StaticResourceRole {
public:
    static constexpr const char* kListPath = "/staticmanage/queryMaxVersionListByAppid_0_11.html";
    static constexpr const char* kInfoPrefix = "/staticmanage/getStaticResByAppid_";
    static constexpr const char* kInfoSuffix = "_0_11.html";
    static constexpr const char* kArchivePrefix = "/static/archives/";

    struct Package {
        std::string sourceId;
        std::string maxVersion = "1";
        std::string enableRce = "1";
        std::string packageType = "0";
        std::string sourceForceFlag = "0";
        std::string downLimit;
        std::vector<std::string> urls;
        std::optional<std::string> md5Key; // nothing: the archive's own digest
        std::optional<std::string> resourceAddress; // nothing: the host's own https address
    };

    // The three operations' replies, for tests that wrap them.
    static SandboxReply listReply(SandboxStore& store);
    static SandboxReply infoReply(const SandboxServer& server, const SandboxRequest& request);
    static SandboxReply archiveReply(SandboxStore& store, const SandboxRequest& request);

    // Defines the tables and registers the three operations on the static host.
    static void install(SandboxServer& server);
    static void defineTables(SandboxStore& store);

    // Adds the package or replaces its record (its files stay).
    static bool putPackage(SandboxStore& store, const Package& package);
    static std::optional<Package> package(SandboxStore& store, const std::string& sourceId);
    static bool removePackage(SandboxStore& store, const std::string& sourceId);
    // Adds or replaces one entry of the package's archive.
    static bool putFile(SandboxStore& store, const std::string& sourceId, const std::string& path,
        const platform::Data& content, StaticArchive::Entry::Kind kind = StaticArchive::Entry::Kind::File);
    static bool putFile(SandboxStore& store, const std::string& sourceId, const std::string& path,
        const std::string& content);
    static bool removeFiles(SandboxStore& store, const std::string& sourceId);

    // Small changes a test makes between two runs.
    static bool setVersion(SandboxStore& store, const std::string& sourceId, const std::string& version);
    static bool setEnabled(SandboxStore& store, const std::string& sourceId, bool enabled);
    // A digest text served instead of the archive's own; nothing serves the real one again.
    static bool setServedMD5(
        SandboxStore& store, const std::string& sourceId, const std::optional<std::string>& md5Key);
    // The "code" of the list or information replies ("0" when never set); false when not kept.
    static bool setListCode(SandboxStore& store, const std::string& code);
    static bool setInfoCode(SandboxStore& store, const std::string& code);

    // The package's archive as served, and its lower-case MD5.
    static std::optional<platform::Data> archive(SandboxStore& store, const std::string& sourceId);
    static std::string archiveMD5(SandboxStore& store, const std::string& sourceId);
    // The https address the host serves the package's archive at.
    static std::string archiveAddress(
        const SandboxServer& server, const std::string& sourceId, const std::string& version);

    // The demo package the app host seeds: "demo" with an index page, a script, a style sheet and a
    // picture, serving `pageURL`. False when a part of it could not be stored.
    [[nodiscard]] static bool seedDemoPackage(SandboxStore& store, const std::string& pageURL);
};

} // namespace sandbox
