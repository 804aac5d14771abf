#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <future>
#include <string>

// The monitoring component's public façade: the app reaches the component only through these class
// operations. Configuration goes to the shared device information (QXIOSSystemInfo); each event becomes
// records of the classic stream (QxInfoWatchManager) and/or the MSA stream (qxPfWatchManager), as the
// module switch says at the moment of the call. Invalid input is dropped, at most with a log line, and
// never reported to the caller. Event operations may be called from any thread.
class VQXIOSKVDataCollection {
public:
    // Configuration and start.
    // NO silences the component's log (stores "YES" under "qxioevi"); YES lets it write again.
    static void setLogOpenOrClose(bool open);
    // 1 the production collection hosts, anything else the test hosts.
    static void setVQXServer(int server);
    // The managers' reading of the records they stored, which their first use (setVQXServer at the
    // launch) otherwise waits for, on a thread of its own; a manager's first use waits for its reading
    // to end. Call once the home is set; the process waits for the future before it ends.
    static std::future<void> readStoredRecordsAhead();
    static void setPfWebViewWatchOpen(bool open);
    // 0 no stream, 1 both, 2 classic only, 3 MSA only; other values change nothing.
    static void SetSwitchOfModule(int module);
    static void SetIsCollectCrashInfomation(bool collect);
    static void SetAppKey(const std::string& appKey);
    static void SetAppType(const std::string& appType);
    // The one façade object; making it starts both managers.
    static VQXIOSKVDataCollection& sharedInstance();
    // Starts a classic-stream session (the first with the location lookup, the second with the
    // caller's province and city).
    static void startWithAppkey(
        const std::string& appKey, const std::string& channel, const std::string& advertiseID);
    static void startWithAppkey(const std::string& appKey, const std::string& channel,
        const std::string& province, const std::string& cityName, const std::string& advertiseID);
    // Starts an MSA-stream session.
    static void DmstartSystemInfoCollection(const std::string& appKey, const std::string& channel);
    static void DmstartSystemInfoCollection(const std::string& appKey, const std::string& channel,
        const std::string& province, const std::string& cityName);
    static void SetADDataSource(const std::string& source, const std::string& utm_medium,
        const std::string& utm_content, const std::string& utm_campaign, const std::string& utm_term);
    // Now as 17 digits, "yyyyMMddHHmmssSSS" in local time.
    static std::string getTime();

    // Behaviour events.
    static void PagesInCollection(const std::string& pageName);
    static void PagesOutCollection(const std::string& pageName);
    // Keys and values are arrays of texts or numbers of the same length.
    static void CustomEventCollection(
        const std::string& eventID, const platform::Value& keyArray, const platform::Value& valueArray);
    // The event ID is a text or a number.
    static void DmCustomInfoCollection(const platform::Value& eventID, const std::string& eventName);
    static void OrderNumCollection(const std::string& orderSerial, const std::string& productCode);
    static void RegisterNameCollection(const std::string& registerName);
    static void LoginNameCollection(const std::string& userName, const std::string& memberID);
    static void SearchInfoCollection(const std::string& searchKey, long long resultCount,
        const std::string& searchStyle, const std::string& zssearchType, const std::string& zskeyWord,
        const std::string& tgsearchType, const std::string& tgkeyword);
    static void VoiceSearchInfoCollection(const std::string& voiceText, const std::string& voiceFilePath);
    // A note for the next crash report: 1 to 199 UTF-16 units.
    static void DmCrashCustomInfoCollection(const std::string& note);

    // Custom performance values: a key and a text, number or dictionary (of texts, numbers and dates)
    // under a type code (1 "biz", 2 "info", 3 "error", 4 "ipcc", 5 "dnshk", others "biz"), filed for
    // the custom endpoint. The first files only while the sampling configuration collects custom
    // values; the second with `notControlledBySampling` YES always. Answers whether a record was
    // handed to the performance manager.
    static bool Qx_Pf_CustomInfo_Upload(int type, const std::string& key, const platform::Value& value);
    static bool Qx_Pf_CustomInfo_Upload(
        int type, const std::string& key, const platform::Value& value, bool notControlledBySampling);
    // The type text of a code, and the value text the record carries (empty: rejected, with `why`).
    static std::string customValueType(int type);
    static std::optional<std::string> customValueText(
        const std::string& type, const platform::Value& value, std::string* why = nullptr);

    VQXIOSKVDataCollection(const VQXIOSKVDataCollection&) = delete;
    VQXIOSKVDataCollection& operator=(const VQXIOSKVDataCollection&) = delete;

private:
    VQXIOSKVDataCollection();
};
