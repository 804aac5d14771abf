#include "Src/Application/HotPatch/KVHotPatch.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Compression.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Script/ScriptContext.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/Application/HotPatch/KVHotPatchSettings.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <algorithm>
#include <cctype>

namespace {

std::string hotPatchBackEndURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

std::string hotPatchFileDigest(const platform::Data& bytes)
{
    return platform::DataEncoding::hexString(
        platform::Digest::md5(bytes), platform::DataEncoding::HexCase::Lower);
}

} // namespace

std::shared_ptr<KVHotPatch> KVHotPatch::create()
{
    return std::shared_ptr<KVHotPatch>(new KVHotPatch());
}

KVHotPatch::~KVHotPatch() = default;

void KVHotPatch::startEngine()
{
    if (engineStarted())
        return;
    // The engine's module and context take milliseconds to make, and the launch starts the engine
    // well before a patch can have come: made on a thread of their own meanwhile.
    std::weak_ptr<KVHotPatch> weak = weak_from_this();
    contextMade_ = std::async(std::launch::async, [weak, version = recordedVersion()] {
        auto context = std::make_unique<platform::script::ScriptContext>();
        // All a patch may reach: a line in the log and the version it runs as.
        context->defineFunction("hotPatch.log", [weak](const std::vector<platform::Value>& arguments) {
            std::string line;
            for (const auto& argument : arguments) {
                if (!line.empty())
                    line += ' ';
                line += argument.isString() ? argument.string() : argument.description();
            }
            PLATFORM_LOG_INFO("hot patch: %s", line.c_str());
            if (auto self = weak.lock())
                self->loggedLines_.push_back(line);
            return platform::Value();
        });
        context->setValue("hotPatch.version", platform::Value(version));
        return context;
    });
}

platform::script::ScriptContext* KVHotPatch::context()
{
    if (contextMade_.valid())
        context_ = contextMade_.get();
    return context_.get();
}

void KVHotPatch::stopEngine()
{
    (void)context();
    context_.reset();
}

std::string KVHotPatch::packagePath()
{
    return platform::Home::documents() + "/" + KVHotPatchSettings::packageFileName();
}

std::string KVHotPatch::recordedVersion()
{
    const auto value = platform::UserDefaults::standard().objectForKey(KVHotPatchSettings::versionKey());
    if (value.isNull())
        return "0";
    const std::string text = value.isString() ? value.string() : value.description();
    return text.empty() ? "0" : text;
}

void KVHotPatch::recordVersion(const std::string& version, const std::string& md5)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value(version), KVHotPatchSettings::versionKey());
    if (md5.empty())
        defaults.removeObjectForKey(KVHotPatchSettings::digestKey());
    else
        defaults.setObject(platform::Value(md5), KVHotPatchSettings::digestKey());
    defaults.synchronize();
}

void KVHotPatch::withdraw()
{
    (void)platform::FileManager::removeItem(packagePath());
    recordVersion("0", {});
}

void KVHotPatch::handleHotPatch()
{
    std::string appVersion;
    const auto bundleVersion
        = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    if (bundleVersion.isString())
        appVersion = bundleVersion.string();
    const auto parameters = platform::Value::dictionary({ { "platform", "00" }, { "channel", "1" },
        { "appversion", appVersion }, { "patchversion", recordedVersion() } });
    std::weak_ptr<KVHotPatch> weak = weak_from_this();
    KVHttpClient::sendRequest(
        hotPatchBackEndURL(kPath), "GET", parameters,
        [weak](const platform::Value& reply) {
            if (auto self = weak.lock())
                self->handleReply(reply);
        },
        [weak](long code, const std::string&) {
            PLATFORM_LOG_VERBOSE("the hot-patch request failed (%ld)", code);
            if (auto self = weak.lock())
                self->evaluateHotPatch(packagePath(), true);
        });
}

void KVHotPatch::handleReply(const platform::Value& reply)
{
    if (platform::textOrDescription(reply, "responseCode") != "0000")
        return;
    if (!validateResponseMsg(reply)) {
        PLATFORM_LOG_VERBOSE("Package is invalid");
        return;
    }
    const std::string status = platform::textOrDescription(reply, "status");
    const std::string url = platform::textOrDescription(reply, "url");
    const std::string version = platform::textOrDescription(reply, "version");
    // The signature proves who made the reply, not when: an older one must not replace or withdraw
    // the patch applied since. A package without a version cannot show that it is not older.
    const std::string applied = recordedVersion();
    const bool older = version.empty() ? (status == "1" && !url.empty() && applied != "0")
                                       : compareVersions(version, applied) < 0;
    if (older) {
        PLATFORM_LOG_WARNING("a hot-patch reply older than the applied patch is ignored");
        evaluateHotPatch(packagePath(), true);
        return;
    }
    if (status == "1" && !url.empty()) {
        sessionDownload(url, platform::textOrDescription(reply, "md5"), version);
    } else if (status == "1") {
        evaluateHotPatch(packagePath(), true);
    } else if (status == "3") {
        if (platform::FileManager::fileExists(packagePath()))
            withdraw();
    }
}

int KVHotPatch::compareVersions(const std::string& a, const std::string& b)
{
    auto parts = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t dot = text.find('.', start);
            if (dot == std::string::npos)
                dot = text.size();
            out.push_back(text.substr(start, dot - start));
            start = dot + 1;
        }
        return out;
    };
    auto isNumber = [](const std::string& part) {
        return !part.empty()
            && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    // Leading zeros do not count: "007" is 7. Numbers are compared by length, then digit by digit, so no
    // part is too long to compare.
    auto trimmed = [](const std::string& part) {
        const std::size_t first = part.find_first_not_of('0');
        return first == std::string::npos ? std::string("0") : part.substr(first);
    };
    const auto left = parts(a.empty() ? "0" : a);
    const auto right = parts(b.empty() ? "0" : b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const std::string x = i < left.size() ? left[i] : "0";
        const std::string y = i < right.size() ? right[i] : "0";
        int order = 0;
        if (isNumber(x) && isNumber(y)) {
            const std::string p = trimmed(x), q = trimmed(y);
            order = p.size() != q.size() ? (p.size() < q.size() ? -1 : 1) : p.compare(q);
        } else {
            order = x.compare(y);
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

std::string KVHotPatch::signedText(const platform::Value& reply)
{
    std::string text;
    auto part = [&](const char* name) {
        const std::string value = platform::textOrDescription(reply, name);
        if (!value.empty())
            text += std::string(name) + "=" + value + "&";
    };
    part("responseCode");
    part("responseMsg");
    text += "url=" + platform::textOrDescription(reply, "url") + "&";
    part("md5");
    part("status");
    part("version");
    text.pop_back();
    return text;
}

bool KVHotPatch::validateResponseMsg(const platform::Value& reply) const
{
    if (!reply.isDictionary() || reply.dictionaryItems().empty()) {
        PLATFORM_LOG_VERBOSE("the hot-patch request failed");
        return false;
    }
    const std::string signature = platform::textOrDescription(reply, "singe");
    if (signature.empty()) {
        PLATFORM_LOG_VERBOSE("Package singe not valaid");
        return false;
    }
    // A full signature verification of the signed text with the environment's public key.
    return PlumoraRSAWrapper::shareInstance().verifyRSASign(signedText(reply), signature);
}

void KVHotPatch::sessionDownload(const std::string& url, const std::string& md5, const std::string& version)
{
    auto address = platform::net::URL::parse(url);
    if (!address) {
        PLATFORM_LOG_VERBOSE("the hot-patch address is not valid");
        return;
    }
    if (address->scheme() != "https"
        && !(address->scheme() == "http" && KVHotPatchSettings::allowsPlainDownload())) {
        PLATFORM_LOG_VERBOSE("the hot-patch address is not https");
        return;
    }
    auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
    // A patch is a script: anything far larger is not one.
    configuration.setMaximumDownloadBytes(kMaximumPackageBytes);
    auto session = platform::net::URLSession::create(configuration);
    std::weak_ptr<KVHotPatch> weak = weak_from_this();
    auto task = session->downloadTask(platform::net::URLRequest(*address),
        [weak, md5, version](const std::string& location,
            const std::shared_ptr<const platform::net::URLResponse>&, const platform::net::URLError* error) {
            if (error || location.empty())
                return;
            auto self = weak.lock();
            if (!self)
                return;
            const std::string path = packagePath();
            (void)platform::FileManager::createDirectory(platform::FileManager::directoryOf(path), true);
            (void)platform::FileManager::removeItem(path);
            if (!platform::FileManager::moveItem(location, path).ok)
                return;
            if (validateHotPatch(path, md5)) {
                recordVersion(version, md5);
                if (self->engineStarted())
                    self->context()->setValue("hotPatch.version", platform::Value(recordedVersion()));
                self->evaluateHotPatch(path, true);
            } else {
                self->withdraw();
            }
        });
    task->resume();
    session->finishTasksAndInvalidate();
}

bool KVHotPatch::validateHotPatch(const std::string& path, const std::string& md5)
{
    if (path.empty() || md5.empty())
        return false;
    auto bytes = platform::FileManager::contentsAtPath(path);
    if (!bytes || bytes->empty())
        return false;
    return hotPatchFileDigest(*bytes) == md5;
}

std::optional<std::string> KVHotPatch::openPackage(const platform::Data& bytes)
{
    auto packed = platform::Compression::gunzip(bytes, kMaximumPackageBytes * 2);
    if (!packed)
        return std::nullopt;
    auto plain
        = CryptoUtil::decryptPBEData(*packed, KVHotPatchSettings::password(), KVCryptoSettings::pbeSalt());
    if (!plain)
        return std::nullopt;
    std::string script = platform::stringFromData(*plain);
    if (!platform::Text::isValidUTF8(script))
        return std::nullopt;
    return script;
}

void KVHotPatch::evaluateHotPatch(const std::string& path, bool valid)
{
    if (path.empty() || !valid)
        return;
    auto bytes = platform::FileManager::contentsAtPath(path);
    if (!bytes || bytes->empty())
        return;
    // The file was checked when it was stored; it must still be that file.
    const std::string kept = platform::UserDefaults::standard().stringForKey(KVHotPatchSettings::digestKey());
    if (kept.empty() || hotPatchFileDigest(*bytes) != kept) {
        PLATFORM_LOG_VERBOSE("the stored hot-patch package changed; it is removed");
        withdraw();
        return;
    }
    auto script = openPackage(*bytes);
    if (!script)
        return;
    startEngine();
    ++evaluations_;
    auto result = context()->evaluate(*script, "hotpatch");
    if (!result.ok)
        PLATFORM_LOG_VERBOSE("the hot patch stopped with an error");
}
