/*
 * Records that the account-opening engine was started and builds the parameters its entry page
 * carries; the page takes the finished dictionary by move.
 */
#include "Src/UIWebView/KVCloudOpenAccountKit.h"

#include "Src/UIWebView/KVWebSettings.h"

#include <atomic>

namespace {
// Atomic, so start and query may come from different threads without a lock; nothing here sets it
// back.
std::atomic<bool> kvCloudKitEngineStarted { false };
}

void KVCloudOpenAccountKit::startEngine()
{
    kvCloudKitEngineStarted = true;
}

bool KVCloudOpenAccountKit::isEngineStarted()
{
    return kvCloudKitEngineStarted;
}

platform::Value KVCloudOpenAccountKit::parametersForSecName(const std::string& secNameEn)
{
    // The settings are read on each call, so a later change shows only in dictionaries built after
    // it.
    return platform::Value::dictionary({
        { "channel_url", platform::Value(KVWebSettings::openAccountChannelURL()) },
        { "channel_key", platform::Value(KVWebSettings::openAccountChannelKey()) },
        { "sec_name_en", platform::Value(secNameEn) },
        { "channel_seq", platform::Value("test") },
        { "channel_userid", platform::Value(KVWebSettings::openAccountChannelUserId()) },
    });
}

KVCloudOpenAccountViewController::KVCloudOpenAccountViewController(platform::Value parameters)
    : KVNamedPage("KVCloudOpenAccountViewController", "证券开户")
    , parameters_(std::move(parameters))
{
}

std::shared_ptr<KVCloudOpenAccountViewController> KVCloudOpenAccountViewController::create(
    platform::Value parameters)
{
    // The constructor is protected, which std::make_shared could not reach.
    return std::shared_ptr<KVCloudOpenAccountViewController>(
        new KVCloudOpenAccountViewController(std::move(parameters)));
}
