#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

namespace sandbox {

class SandboxServer;
class SandboxStore;

// The customer-service back end of a frozen account's self-service appeal, on the back-end host:
// file identifiers ("csiService/getFileIdGenerateId.do", plain `data` "count=N"), the document upload
// address ("csiService/getUploadFileUrl.do"), the signed document upload (kUploadPath, https only,
// `bizType` "UP_UNFREEZE_APPLICATION", file part "file" named "<id>.<type>", `sign` the lower-case
// md5 of the upper-case MD5 of the file followed by the shared secret) and the appeal itself
// ("csiService/unfreezeAppSubmitApp.do", plain `data` "uploadedFiles=<json>&userNo=<account>").
//
// A frozen account cannot sign in, so the appeal names its account number; it is taken only for an
// account with a freeze record and only with files this role received (or files kept from the last
// appeal). Tables:
//   csi_freezes(account_no PRIMARY KEY, risk_types, has_app, audit_result, audit_opinion, files): what
//       a frozen login reports (freezeDetails);
//   csi_file_ids(file_id PRIMARY KEY, created_at, file_type, size, sha256, uploaded): reserved
//       identifiers and the size and digest of the document stored under each, never the picture;
//   csi_appeals(id PRIMARY KEY, account_no, files, created_at): the appeals received.
// Thread-safe (the store is).
class CsiRole {
public:
    static constexpr const char* kTables = "csi";
    static constexpr const char* kFileIdPath = "/ridozaze/csiService/getFileIdGenerateId.do";
    static constexpr const char* kUploadUrlPath = "/ridozaze/csiService/getUploadFileUrl.do";
    static constexpr const char* kSubmitPath = "/ridozaze/csiService/unfreezeAppSubmitApp.do";
    static constexpr const char* kUploadPath = "/csi/upload/unfreezeFile.do";
    static constexpr long kMaxFileIds = 20;

    struct Freeze {
        std::string accountNo;
        std::string riskTypes = "[\"CARD_CHEAT\"]"; // JSON array text
        std::string hasApp = "0";
        std::string auditResult;
        std::string auditOpinion;
        std::string files = "[]"; // JSON array of {"code", "file"}
    };
    struct StoredFile {
        std::string fileId;
        std::string fileType;
        long long size = 0;
        std::string sha256;
    };

    static void defineTables(SandboxStore& store);
    // `signingSecret` is the secret shared with the app; an empty one refuses every upload.
    static void install(SandboxServer& server, std::string signingSecret);
    static bool setFreeze(SandboxStore& store, const Freeze& freeze);
    // The freeze record as a login reply carries it ({"riskType", "unfressInfo"}, both JSON texts), or
    // the null value without a record.
    static platform::Value freezeDetails(SandboxStore& store, const std::string& accountNo);
    static std::optional<StoredFile> storedFile(SandboxStore& store, const std::string& fileId);
    // The files (array of {"code", "file", "added"}) of the account's latest appeal, or the null value.
    static platform::Value latestAppeal(SandboxStore& store, const std::string& accountNo);
    // The demo freezes: a card-fraud freeze without an appeal, and a rejected appeal that kept some
    // files and misses a supplementary one.
    static bool seedDemo(
        SandboxStore& store, const std::string& cardFraudAccount, const std::string& rejectedAccount);
};

} // namespace sandbox
