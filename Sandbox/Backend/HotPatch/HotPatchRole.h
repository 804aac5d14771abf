#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>

namespace sandbox {

class SandboxServer;

// The back end's hot-patch check and the static host's package bytes.
//
// "config/getHotPatch.do" (GET, plain "platform" "00", "channel" "1", "appversion", "patchversion")
// answers from the table "hot_patches", one row per app version: "responseCode", "responseMsg",
// "status", "url" (HTTPS on the static host, when the row has a package), "md5" (lower-case, of the
// package), "version" and "singe", the Base64 PKCS #1 v1.5 SHA-1 signature of the signed text by the
// wallet private key. A row can spoil its answer for tests: another digest, a bad signature, a
// response code, or a download cut in half. No row: status "2". Thread-safe (the store is).
class HotPatchRole {
public:
    static constexpr const char* kCheckPath = "/ridozaze/config/getHotPatch.do";
    static constexpr const char* kPackagePrefix = "/hotpatch/";

    struct Patch {
        std::string appVersion;
        std::string status = "1";
        std::string version;
        std::string script; // kept for the record; the package is what is served
        std::optional<platform::Data> package; // none: the reply carries no url
        std::string responseCode = "0000";
        std::string responseMsg = "成功";
        std::string md5Override; // non-empty: sent instead of the package's digest
        bool badSignature = false;
        bool truncated = false;
        std::string urlOverride; // non-empty: sent instead of the static host's address
    };

    static void install(SandboxServer& server);
    static bool setPatch(SandboxServer& server, const Patch& patch);
    // False when that was not kept.
    static bool clear(SandboxServer& server);

    // A package as the client opens it: the script's UTF-8 bytes encrypted with the password and salt
    // (MD5 50 times, DES-CBC, PKCS #7), then gzip at level 1.
    static std::optional<platform::Data> makePackage(
        const std::string& script, const std::string& password, const std::string& salt);
    // The same over raw bytes (tests make damaged packages with it).
    static std::optional<platform::Data> makePackageOfBytes(
        const platform::Data& bytes, const std::string& password, const std::string& salt);
};

} // namespace sandbox
