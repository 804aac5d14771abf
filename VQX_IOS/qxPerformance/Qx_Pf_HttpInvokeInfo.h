/*
 * Keeps the facts of one HTTP load as thirty texts plus a flag. The setters store what they are
 * given, with no check that an end time follows its start or that a length is a number.
 * `description` renders the front twelve texts, `encodeWithCoder` archives all thirty, and
 * `initWithCoder` reads them back and derives the flag. A record starts either from the default
 * constructor, which gives `IsAccelerated` a value, or from the decoding one, which relies on the
 * archive for it.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <string>

// One captured HTTP load. Its line is the first twelve fields; the timing and diagnosis fields after
// them are kept with the record but not uploaded.
// A record whose watch time was archived as a date (not as text) renders an empty line.
class Qx_Pf_HttpInvokeInfo final : public Qx_Pf_Info {
public:
    // Returned by `className`; changing the text breaks the match with records archived under the
    // old one.
    static constexpr const char* kClassName = "Qx_Pf_HttpInvokeInfo";
    // Does more than stamp the time: it also sets `IsAccelerated` to "0".
    Qx_Pf_HttpInvokeInfo();
    // Leaves `IsAccelerated` empty, unlike the default constructor, until `initWithCoder` assigns
    // it.
    explicit Qx_Pf_HttpInvokeInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& url() const { return url_; }
    void setUrl(std::string value) { url_ = std::move(value); }
    const std::string& simSignalStrength() const { return simSignalStrength_; }
    void setSimSignalStrength(std::string value) { simSignalStrength_ = std::move(value); }
    // Codes, times and lengths are texts, so an unset one is empty and stays distinct from "0".
    const std::string& responseCode() const { return responseCode_; }
    void setResponseCode(std::string value) { responseCode_ = std::move(value); }
    const std::string& firstPackageTime() const { return firstPackageTime_; }
    void setFirstPackageTime(std::string value) { firstPackageTime_ = std::move(value); }
    const std::string& responseTime() const { return responseTime_; }
    void setResponseTime(std::string value) { responseTime_ = std::move(value); }
    const std::string& responseDataLength() const { return responseDataLength_; }
    void setResponseDataLength(std::string value) { responseDataLength_ = std::move(value); }
    const std::string& responseHeader() const { return responseHeader_; }
    void setResponseHeader(std::string value) { responseHeader_ = std::move(value); }
    const std::string& errorCode() const { return errorCode_; }
    void setErrorCode(std::string value) { errorCode_ = std::move(value); }
    const std::string& IsAccelerated() const { return IsAccelerated_; }
    void setIsAccelerated(std::string value) { IsAccelerated_ = std::move(value); }
    const std::string& errorName() const { return errorName_; }
    void setErrorName(std::string value) { errorName_ = std::move(value); }
    // The last text that reaches the line, as column 12; the fields from `dnsStartTime` on are
    // archived but not rendered.
    const std::string& errorInformation() const { return errorInformation_; }
    void setErrorInformation(std::string value) { errorInformation_ = std::move(value); }
    // Start and end are stored as separate texts, and no duration is computed from them in this
    // class.
    const std::string& dnsStartTime() const { return dnsStartTime_; }
    void setDnsStartTime(std::string value) { dnsStartTime_ = std::move(value); }
    const std::string& dnsEndTime() const { return dnsEndTime_; }
    void setDnsEndTime(std::string value) { dnsEndTime_ = std::move(value); }
    const std::string& redirectStartTime() const { return redirectStartTime_; }
    void setRedirectStartTime(std::string value) { redirectStartTime_ = std::move(value); }
    const std::string& redirectEndTime() const { return redirectEndTime_; }
    void setRedirectEndTime(std::string value) { redirectEndTime_ = std::move(value); }
    const std::string& JLStartTime() const { return JLStartTime_; }
    void setJLStartTime(std::string value) { JLStartTime_ = std::move(value); }
    const std::string& JLEndTime() const { return JLEndTime_; }
    void setJLEndTime(std::string value) { JLEndTime_ = std::move(value); }
    const std::string& tlsStartTime() const { return tlsStartTime_; }
    void setTlsStartTime(std::string value) { tlsStartTime_ = std::move(value); }
    const std::string& tlsEndTime() const { return tlsEndTime_; }
    void setTlsEndTime(std::string value) { tlsEndTime_ = std::move(value); }
    const std::string& requestStartTime() const { return requestStartTime_; }
    void setRequestStartTime(std::string value) { requestStartTime_ = std::move(value); }
    const std::string& requestEndTime() const { return requestEndTime_; }
    void setRequestEndTime(std::string value) { requestEndTime_ = std::move(value); }
    const std::string& receiveFirstPackageStartTime() const { return receiveFirstPackageStartTime_; }
    void setReceiveFirstPackageStartTime(std::string value)
    {
        receiveFirstPackageStartTime_ = std::move(value);
    }
    const std::string& receiveFirstPackageEndTime() const { return receiveFirstPackageEndTime_; }
    void setReceiveFirstPackageEndTime(std::string value) { receiveFirstPackageEndTime_ = std::move(value); }
    const std::string& receiveLeftStartTime() const { return receiveLeftStartTime_; }
    void setReceiveLeftStartTime(std::string value) { receiveLeftStartTime_ = std::move(value); }
    const std::string& receiveLeftEndTime() const { return receiveLeftEndTime_; }
    void setReceiveLeftEndTime(std::string value) { receiveLeftEndTime_ = std::move(value); }
    // Left out of the line, unlike `responseHeader`, which is column 8.
    const std::string& requestHeader() const { return requestHeader_; }
    void setRequestHeader(std::string value) { requestHeader_ = std::move(value); }
    const std::string& pingValue() const { return pingValue_; }
    void setPingValue(std::string value) { pingValue_ = std::move(value); }
    const std::string& dnsValue() const { return dnsValue_; }
    void setDnsValue(std::string value) { dnsValue_ = std::move(value); }
    const std::string& tracerouteValue() const { return tracerouteValue_; }
    void setTracerouteValue(std::string value) { tracerouteValue_ = std::move(value); }

    // Builds the line anew on each call; nothing is cached in the record.
    std::string description() const override;
    // Adds to the dictionary it is given, under the keys in `fields()` plus the base's creation
    // time.
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    // Overwrites all thirty texts and the flag, so values set beforehand do not survive.
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    // Static, since the table holds member pointers and not values: one table serves all records
    // of the class.
    static const TextFields<Qx_Pf_HttpInvokeInfo>& fields();

    // The texts stand in table order, but `fields()` is what counts: a new member needs a row
    // there to be archived, and one among the first twelve to be rendered.
    std::string watchTime_;
    std::string url_;
    std::string simSignalStrength_;
    std::string responseCode_;
    std::string firstPackageTime_;
    std::string responseTime_;
    std::string responseDataLength_;
    std::string responseHeader_;
    std::string errorCode_;
    std::string IsAccelerated_;
    std::string errorName_;
    std::string errorInformation_;
    std::string dnsStartTime_;
    std::string dnsEndTime_;
    std::string redirectStartTime_;
    std::string redirectEndTime_;
    std::string JLStartTime_;
    std::string JLEndTime_;
    std::string tlsStartTime_;
    std::string tlsEndTime_;
    std::string requestStartTime_;
    std::string requestEndTime_;
    std::string receiveFirstPackageStartTime_;
    std::string receiveFirstPackageEndTime_;
    std::string receiveLeftStartTime_;
    std::string receiveLeftEndTime_;
    std::string requestHeader_;
    std::string pingValue_;
    std::string dnsValue_;
    std::string tracerouteValue_;
    // Not archived itself: it is derived on reading from the type of the archived `watchTime`, and
    // stays false for a record that was not read from an archive.
    bool watchTimeIsDate_ = false;
};
