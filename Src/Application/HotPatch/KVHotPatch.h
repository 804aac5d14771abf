#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::script {
class ScriptContext;
}

// The hot-patch package: at every launch the back end is asked whether a patch script exists for the
// app's version; a signed answer either names a package to download, says the stored one is still
// current, that nothing is to run, or withdraws the stored one. A package is gzip over the
// password-based encryption of the script's UTF-8 text and runs in one script context started at
// launch.
//
// Downloaded code runs only when it passed every check: the reply's PKCS #1 v1.5 SHA-1 signature over
// the signed text with the configured wallet public key, an HTTPS address, the file's MD5 against the
// signed digest (kept with the version and checked again before every later run), gunzip, decryption
// and UTF-8. A signed reply for a version older than the applied one is never followed (an old reply
// sent again cannot roll the patch back); the applied one runs instead. The script sees a log function
// and the patch version, nothing of the app. Main thread.
class KVHotPatch : public std::enable_shared_from_this<KVHotPatch> {
public:
    static constexpr const char* kPath = "config/getHotPatch.do";
    // The largest package downloaded (and twice that unpacked).
    static constexpr std::int64_t kMaximumPackageBytes = 16 * 1024 * 1024;

    static std::shared_ptr<KVHotPatch> create();
    ~KVHotPatch();

    // Starts the script context once (later calls keep it). It is made on a thread of its own while
    // the caller goes on; its first use waits for it.
    void startEngine();
    bool engineStarted() const { return context_ || contextMade_.valid(); }
    // Releases the script context and what the patch left in it (the app's end); a later run starts
    // a new one.
    void stopEngine();

    // The check: the request with the recorded version; the reply decides.
    void handleHotPatch();
    // The signature test of a reply.
    bool validateResponseMsg(const platform::Value& reply) const;
    // The text the back end signs: the members in their fixed order, the url part always present.
    static std::string signedText(const platform::Value& reply);
    // Downloads the package to its file and runs it when its digest matches.
    void sessionDownload(const std::string& url, const std::string& md5, const std::string& version);
    // YES when the file's lower-cased MD5 equals the expected text exactly.
    static bool validateHotPatch(const std::string& path, const std::string& md5);
    // Runs the package at the path when valid is YES and the stored digest still matches.
    void evaluateHotPatch(const std::string& path, bool valid);

    // The script text of package bytes: gunzip, decryption with the password and salt settings,
    // UTF-8; nothing when a step fails.
    static std::optional<std::string> openPackage(const platform::Data& bytes);

    // Orders two patch versions by their dot-separated numbers ("10" after "9", "1.2" after "1.1.9"),
    // an empty text as "0"; a part that is no number orders as text. Negative, zero or positive.
    static int compareVersions(const std::string& a, const std::string& b);

    // The package's file under Documents.
    static std::string packagePath();
    // The recorded patch version, "0" when none.
    static std::string recordedVersion();

    // What the scripts logged and how many ran, in this process (tests and the host read them).
    const std::vector<std::string>& loggedLines() const { return loggedLines_; }
    int evaluations() const { return evaluations_; }

private:
    KVHotPatch() = default;
    static void recordVersion(const std::string& version, const std::string& md5);
    void withdraw();
    void handleReply(const platform::Value& reply);

    // The started context, taken from contextMade_ at its first use.
    platform::script::ScriptContext* context();

    std::unique_ptr<platform::script::ScriptContext> context_;
    // The context being made on a thread of its own since startEngine().
    std::future<std::unique_ptr<platform::script::ScriptContext>> contextMade_;
    std::vector<std::string> loggedLines_;
    int evaluations_ = 0;
};
