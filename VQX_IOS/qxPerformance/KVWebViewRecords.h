#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The records the web-view capture makes from a page's script reports, and the container in which the
// performance manager groups the lines of one page. Every record knows the page it belongs to by its
// `webViewKey`.

// One page's navigation timing. Its line starts "wv_pageTiming_data#!#".
class KVWebViewPageTimingDTO final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "KVWebViewPageTimingDTO";
    static constexpr std::size_t kTimingCount = 22;
    static const std::array<const char*, kTimingCount>& timingNames();

    KVWebViewPageTimingDTO() = default;
    explicit KVWebViewPageTimingDTO(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    std::string watchTime, pageUrl, webViewKey, webViewId;
    // navigationStart ... firstScreenEnd, in the order of timingNames().
    std::array<std::int64_t, kTimingCount> timings {};

    std::string description() const override;
    // Its own keys only: a record read back is stamped anew.
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
};

// One ajax request of a page. Its line starts "wv_ajax_data#!#".
class KVWebViewAjaxRequestDTO final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "KVWebViewAjaxRequestDTO";
    KVWebViewAjaxRequestDTO() = default;
    explicit KVWebViewAjaxRequestDTO(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    std::string watchTime, pageUrl, webViewKey, webViewId, url, method;
    std::int64_t sendBytes = 0, startTime = 0, endTime = 0;
    std::int32_t httpStatusCode = 0;
    std::int64_t responseDataSize = 0;

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
};

// One script error of a page.
class KVWebViewJSErrorDTO final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "KVWebViewJSErrorDTO";
    KVWebViewJSErrorDTO() = default;
    explicit KVWebViewJSErrorDTO(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    std::string watchTime, pageUrl, webViewKey, webViewId, url;
    std::int64_t lineNo = 0, colNo = 0;
    std::string errorMsg, errorStack;

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
};

// One resource a page loaded (a picture, style sheet, script, request), from the page's resource
// timing. It travels with the page's timing and ajax lines under the page's key; its line starts
// "wv_resTiming_data#!#". Not kept across launches: it is filed as a line at once.
class KVWebViewResTimingDTO final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "KVWebViewResTimingDTO";
    static constexpr std::size_t kTimingCount = 13;
    static const std::array<const char*, kTimingCount>& timingNames();

    KVWebViewResTimingDTO() = default;
    const char* className() const override { return kClassName; }

    std::string watchTime, webViewKey;
    // Base64 of the page's and of the resource's address; entryType and initiatorType as the page's
    // timing gives them ("resource", and "img", "link", "script", "xmlhttprequest", ...).
    std::string webViewId, pageUrl, name, entryType, initiatorType;
    // duration ... responseEnd, in the order of timingNames(), milliseconds from the page's start.
    std::array<double, kTimingCount> timings {};

    std::string description() const override;
};

// The lines of up to 20 pages: a page's key mapped to its lines joined by "$^$", in the order the keys
// came. Its own line is empty.
class KVWebViewSaveDataStruct final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "KVWebViewSaveDataStruct";
    KVWebViewSaveDataStruct() = default;
    explicit KVWebViewSaveDataStruct(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    std::vector<std::pair<std::string, std::string>> WebViewCombinationDictionary;
    std::string* find(const std::string& key);

    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
};
