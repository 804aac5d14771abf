#pragma once

#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;
class SandboxStore;

// The monitoring collection hosts, both on the collection role: the analytics host's configuration,
// combined-record and voice uploads, and the performance host's signed form uploads and sampling
// configuration. What arrives is kept line by line in the store, by endpoint and section, so tests
// (and the next launch) see exactly what the client delivered.
//
// Tables (role "collection"):
//   collection_lines(id, endpoint, section, line): one row per received record line, in arrival order.
//       Analytics uploads give the section "sysdata" (one line per combined record) and one section per
//       key of "typedata" (its entries split at "#@#"); form uploads give one section per field but
//       "sign", split the same way.
//   collection_files(id, endpoint, name, file_name, content_type, content BLOB): file parts received.
//   collection_settings(key PRIMARY KEY, value): "salt" (the sign salt), "classicConfig" (the reply of
//       the configuration request), "sampling:<device id>" and "sampling:" (any device) (the sampling
//       reply).
//
// Operations:
//   GET  /qx/phoneSDKConfig.gif   the classic configuration, {"totalSendItems": 20, "voiceSendItems": 10}
//                                 unless a test set another text.
//   POST /qx/phoneSDK3.gif        a JSON array of {"sysdata", "typedata"}; 400 for anything else.
//   POST /qx/phoneSDK4.gif        multipart: "qxData" (the same array as text) and "audio/x-wav" files.
//   POST /httpSampling.gif, /perfSDK.gif, /crashSDK.gif, /customSDK.gif, /webviewSDK.gif,
//        /jsErrorSDK.gif, /dnsHijacking.gif   form bodies; "sign" must be md5(signed section + salt)
//                                 (the empty text for an empty section), else 400 and nothing is kept.
//                                 The sampling reply is the configuration held for the device id (field
//                                 7 of "sys_data"), else the one for any device, else sampling 1 at 100%.
//   POST /msaSDK.gif              a JSON array of {"sysdata", "typedata"}, both percent-encoded; kept
//                                 decoded, as /qx/phoneSDK3.gif; 400 for anything else.
//   POST /baseInfoSDK.gif         form "sysdata" and "sign" (md5(sysdata + salt)); kept as one line.
//   GET  /iplookup/iplookup.php?format=json   {"province", "city"} as a test set them ("" each).
// With it comes the watched page of the content role (WatchedPage).
class CollectionRole {
public:
    static constexpr const char* kConfigPath = "/qx/phoneSDKConfig.gif";
    static constexpr const char* kCombinedPath = "/qx/phoneSDK3.gif";
    static constexpr const char* kVoicePath = "/qx/phoneSDK4.gif";
    static constexpr const char* kSamplingPath = "/httpSampling.gif";
    static constexpr const char* kPerfPath = "/perfSDK.gif";
    static constexpr const char* kCrashPath = "/crashSDK.gif";
    static constexpr const char* kCustomPath = "/customSDK.gif";
    static constexpr const char* kWebViewPath = "/webviewSDK.gif";
    static constexpr const char* kJSErrorPath = "/jsErrorSDK.gif";
    static constexpr const char* kDnsPath = "/dnsHijacking.gif";
    static constexpr const char* kMsaPath = "/msaSDK.gif";
    static constexpr const char* kBaseInfoPath = "/baseInfoSDK.gif";
    static constexpr const char* kIpLookupPath = "/iplookup/iplookup.php";
    // The salt the client's default settings share with this host.
    static constexpr const char* kDefaultSalt = "qxPf7Sg20";

    struct File {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };

    static void install(SandboxServer& server);
    static void defineTables(SandboxStore& store);

    // The settings of the tests; each false when it was not kept.
    static bool setSalt(SandboxStore& store, const std::string& salt);
    static bool setClassicConfig(SandboxStore& store, const std::string& replyText);
    // deviceId "" holds for every device without one of its own.
    static bool setSamplingConfig(
        SandboxStore& store, const std::string& deviceId, const std::string& replyText);

    static bool setIpLookup(SandboxStore& store, const std::string& province, const std::string& city);

    static std::vector<std::string> lines(
        SandboxStore& store, const std::string& endpoint, const std::string& section);
    static std::vector<File> files(SandboxStore& store, const std::string& endpoint);

    static SandboxReply combinedReply(SandboxStore& store, const SandboxRequest& request);
    static SandboxReply voiceReply(SandboxStore& store, const SandboxRequest& request);
    static SandboxReply formReply(SandboxStore& store, const SandboxRequest& request);
    static SandboxReply msaReply(SandboxStore& store, const SandboxRequest& request);
};

} // namespace sandbox
