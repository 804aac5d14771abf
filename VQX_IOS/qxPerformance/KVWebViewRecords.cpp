#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"

#include <cstdio>

namespace {

std::int64_t webViewNumber(const platform::Value::Dictionary& coder, const char* key)
{
    const platform::Value& value = coder.get(key);
    return value.isNumber() ? value.integerValue() : 0;
}

} // namespace

const std::array<const char*, KVWebViewPageTimingDTO::kTimingCount>& KVWebViewPageTimingDTO::timingNames()
{
    static const std::array<const char*, kTimingCount> names { "navigationStart", "unloadEventStart",
        "unloadEventEnd", "redirectStart", "redirectEnd", "fetchStart", "domainLookupStart",
        "domainLookupEnd", "connectStart", "connectEnd", "secureConnectionStart", "requestStart",
        "responseStart", "responseEnd", "domLoading", "domInteractive", "domContentLoadedEventStart",
        "domContentLoadedEventEnd", "domComplete", "loadEventStart", "loadEventEnd", "firstScreenEnd" };
    return names;
}

std::string KVWebViewPageTimingDTO::description() const
{
    std::string line = "wv_pageTiming_data#!#" + watchTime;
    for (const std::string* text : { &pageUrl, &webViewKey, &webViewId })
        JointSourceStr(line, *text);
    for (auto timing : timings)
        JointLong(line, timing);
    return line;
}

void KVWebViewPageTimingDTO::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    coder.set("watchTime", platform::Value(watchTime));
    coder.set("pageUrl", platform::Value(pageUrl));
    coder.set("webViewKey", platform::Value(webViewKey));
    coder.set("webViewId", platform::Value(webViewId));
    for (std::size_t i = 0; i < kTimingCount; ++i)
        coder.set(timingNames()[i], platform::Value(static_cast<long long>(timings[i])));
}

void KVWebViewPageTimingDTO::initWithCoder(const platform::Value::Dictionary& coder)
{
    setCreateTime(platform::Date::now());
    watchTime = coder.get("watchTime").string();
    pageUrl = coder.get("pageUrl").string();
    webViewKey = coder.get("webViewKey").string();
    webViewId = coder.get("webViewId").string();
    for (std::size_t i = 0; i < kTimingCount; ++i)
        timings[i] = webViewNumber(coder, timingNames()[i]);
}

std::string KVWebViewAjaxRequestDTO::description() const
{
    std::string line = "wv_ajax_data#!#" + watchTime;
    for (const std::string* text : { &pageUrl, &webViewKey, &webViewId, &url, &method })
        JointSourceStr(line, *text);
    JointLong(line, sendBytes);
    JointLong(line, startTime);
    JointLong(line, endTime);
    JointInt(line, httpStatusCode);
    JointLong(line, responseDataSize);
    return line;
}

void KVWebViewAjaxRequestDTO::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    coder.set("watchTime", platform::Value(watchTime));
    coder.set("pageUrl", platform::Value(pageUrl));
    coder.set("webViewKey", platform::Value(webViewKey));
    coder.set("webViewId", platform::Value(webViewId));
    coder.set("url", platform::Value(url));
    coder.set("method", platform::Value(method));
    coder.set("sendBytes", platform::Value(static_cast<long long>(sendBytes)));
    coder.set("startTime", platform::Value(static_cast<long long>(startTime)));
    coder.set("endTime", platform::Value(static_cast<long long>(endTime)));
    coder.set("httpStatusCode", platform::Value(static_cast<long long>(httpStatusCode)));
    coder.set("responseDataSize", platform::Value(static_cast<long long>(responseDataSize)));
}

void KVWebViewAjaxRequestDTO::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    watchTime = coder.get("watchTime").string();
    pageUrl = coder.get("pageUrl").string();
    webViewKey = coder.get("webViewKey").string();
    webViewId = coder.get("webViewId").string();
    url = coder.get("url").string();
    method = coder.get("method").string();
    sendBytes = webViewNumber(coder, "sendBytes");
    startTime = webViewNumber(coder, "startTime");
    endTime = webViewNumber(coder, "endTime");
    httpStatusCode = static_cast<std::int32_t>(webViewNumber(coder, "httpStatusCode"));
    responseDataSize = webViewNumber(coder, "responseDataSize");
}

const std::array<const char*, KVWebViewResTimingDTO::kTimingCount>& KVWebViewResTimingDTO::timingNames()
{
    static const std::array<const char*, kTimingCount> names { "duration", "startTime", "redirectStart",
        "redirectEnd", "fetchStart", "domainLookupStart", "domainLookupEnd", "connectStart", "connectEnd",
        "secureConnectionStart", "requestStart", "responseStart", "responseEnd" };
    return names;
}

std::string KVWebViewResTimingDTO::description() const
{
    std::string line = "wv_resTiming_data#!#" + watchTime;
    for (const std::string* text : { &pageUrl, &webViewKey, &webViewId, &name, &entryType, &initiatorType })
        JointSourceStr(line, *text);
    for (double timing : timings) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.3f", timing);
        JointSourceStr(line, buffer);
    }
    return line;
}

std::string KVWebViewJSErrorDTO::description() const
{
    std::string line;
    for (const std::string* text : { &watchTime, &pageUrl, &webViewKey, &webViewId, &url })
        JointSourceStr(line, *text);
    JointLong(line, lineNo);
    JointLong(line, colNo);
    JointSourceStr(line, errorMsg);
    JointSourceStr(line, errorStack);
    return line;
}

void KVWebViewJSErrorDTO::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    coder.set("watchTime", platform::Value(watchTime));
    coder.set("pageUrl", platform::Value(pageUrl));
    coder.set("webViewKey", platform::Value(webViewKey));
    coder.set("webViewId", platform::Value(webViewId));
    coder.set("url", platform::Value(url));
    coder.set("lineNo", platform::Value(static_cast<long long>(lineNo)));
    coder.set("colNo", platform::Value(static_cast<long long>(colNo)));
    coder.set("errorMsg", platform::Value(errorMsg));
    coder.set("errorStack", platform::Value(errorStack));
}

void KVWebViewJSErrorDTO::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    watchTime = coder.get("watchTime").string();
    pageUrl = coder.get("pageUrl").string();
    webViewKey = coder.get("webViewKey").string();
    webViewId = coder.get("webViewId").string();
    url = coder.get("url").string();
    lineNo = webViewNumber(coder, "lineNo");
    colNo = webViewNumber(coder, "colNo");
    errorMsg = coder.get("errorMsg").string();
    errorStack = coder.get("errorStack").string();
}

std::string* KVWebViewSaveDataStruct::find(const std::string& key)
{
    for (auto& [entryKey, text] : WebViewCombinationDictionary) {
        if (entryKey == key)
            return &text;
    }
    return nullptr;
}

void KVWebViewSaveDataStruct::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    platform::Value::Dictionary map;
    for (const auto& [key, text] : WebViewCombinationDictionary)
        map.set(key, platform::Value(text));
    coder.set("WebViewCombinationDictionary", platform::Value(std::move(map)));
}

void KVWebViewSaveDataStruct::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    WebViewCombinationDictionary.clear();
    const platform::Value& map = coder.get("WebViewCombinationDictionary");
    if (!map.isDictionary())
        return;
    for (const auto& [key, text] : map.dictionaryItems()) {
        if (text.isString())
            WebViewCombinationDictionary.emplace_back(key, text.string());
    }
}
