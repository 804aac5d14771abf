#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QxCombinationDictionary;
class Qx_IOS_SystemInfo;

// Base of every record of the monitoring component. It fixes how a record renders as one upload line
// (fields joined by "|", an empty first field written as one blank), how records join into one text
// ("#@#" between lines), and the digest, Base64 and percent-encoding routines of the upload bodies.
// Every record carries its creation time, which travels with it through the archived queues.
class Qx_Pf_Info {
public:
    using List = std::vector<std::shared_ptr<Qx_Pf_Info>>;
    // Marks the constructor that reads a record back from an archive: no new stamp, no defaults.
    struct Decoding { };

    Qx_Pf_Info();
    explicit Qx_Pf_Info(Decoding) { }
    virtual ~Qx_Pf_Info() = default;

    // The class name written into archives, so a queue reads back the same kinds of records.
    virtual const char* className() const { return "Qx_Pf_Info"; }

    platform::Date createTime() const { return createTime_; }
    void setCreateTime(platform::Date date) { createTime_ = date; }

    // The record line. The base has no fields and gives the empty text.
    virtual std::string description() const { return {}; }
    virtual void encodeWithCoder(platform::Value::Dictionary& coder) const;
    virtual void initWithCoder(const platform::Value::Dictionary& coder);

    // Appending one field to a line. They touch only the line, so records call them while building
    // their own.
    static void JointSourceStr(std::string& line, std::string_view value);
    static void JointInt(std::string& line, std::int32_t value);
    static void JointLong(std::string& line, std::int64_t value);
    static void JointFloat(std::string& line, float value);
    static void JointDate(std::string& line, const std::optional<platform::Date>& value);
    static void JointData(std::string& line, const std::optional<platform::Data>& value);

    // The lines of the records joined by "#@#"; the empty text for no records.
    static std::string format_info(const List& records);
    // MD5 as 32 lower-case hexadecimal digits; `md5` stops at the first NUL character, as C text does.
    static std::string md5(std::string_view text);
    static std::string md5Data(const platform::Data& bytes);
    static std::string base64forData(const platform::Data& bytes);
    // Every byte except ASCII letters, digits and "-._~" as "%XX" of its UTF-8 bytes.
    static std::string urlEncodeValue(std::string_view text);

    // The two texts an analytics upload sends for one combined record: the session's system line and
    // the object of record sections, whose values are written as JSON string contents.
    struct CombinedPayload {
        std::string sysdata;
        std::string typedata;
    };
    // Classic stream (23-field system line); the MSA stream percent-encoded, and not encoded. The
    // replacements of empty fields (the empty text, "AppStore", the app key, the address, the location
    // facts) are written into the records themselves.
    static CombinedPayload format_AllInfoToDictionaryOfQX(const QxCombinationDictionary& dictionary);
    static CombinedPayload format_AllInfoToDictionary(const QxCombinationDictionary& dictionary);
    static CombinedPayload format_AllInfoToDictionaryNoEncoder(const QxCombinationDictionary& dictionary);
    // Form bodies of the performance uploads: "sys_data" (the performance system line), one section
    // of record lines and "sign". Nothing when there is nothing to send.
    using Body = std::optional<platform::Value>;
    // MD5 of the text followed by the upload salt; the empty text for an empty text.
    static std::string qx_pf_get_md5(std::string_view text);
    static Body format_qxBaseInfo(const List& appSessions, const List& httpInvokes, const List& perfs);
    static Body format_webViewInfo(const std::string& joined);
    static Body format_JSErrorInfo(const List& records);
    static Body format_customInfo(const List& records);
    static Body format_DnsIPHijackInfo(const List& records);
    // The crash body carries the system line the crash hook stored at its start ("systemInfo").
    static Body format_CrashInfo(const List& records);
    static Body format_SampleConfig();
    // The register report of an MSA system record: "sysdata" (its 19-field line; empty fields are
    // written into the record, the channel as "AppStore") and "sign".
    static Body format_SystemInfoObject(Qx_IOS_SystemInfo& system);
    static constexpr const char* kCrashSystemInfoKey = "systemInfo";

    // The text between the quotation marks of a JSON string holding `text`.
    static std::string jsonStringContent(std::string_view text);

    // Local time in a date pattern, with the Gregorian calendar and ASCII digits whatever the device's
    // locale, so "yyyy" is always the calendar year. The zone is the process default zone.
    static std::string formatDate(platform::Date date, std::string_view pattern);
    // Now, from the installed clock, as "yyyyMMddHHmmssSSS".
    static std::string timeStampNow();

protected:
    // Records made only of text fields describe them once, in line order, as key and member; the base
    // then renders, archives, reads back and copies them.
    template <class Record> using TextFields = std::vector<std::pair<const char*, std::string Record::*>>;

    template <class Record>
    static std::string lineOfTexts(const Record& record, const TextFields<Record>& fields)
    {
        std::string line;
        for (const auto& [key, member] : fields)
            JointSourceStr(line, record.*member);
        return line;
    }
    template <class Record>
    static void encodeTexts(
        const Record& record, const TextFields<Record>& fields, platform::Value::Dictionary& coder)
    {
        for (const auto& [key, member] : fields)
            coder.set(key, platform::Value(record.*member));
    }
    template <class Record>
    static void decodeTexts(
        Record& record, const TextFields<Record>& fields, const platform::Value::Dictionary& coder)
    {
        for (const auto& [key, member] : fields)
            record.*member = coder.get(key).string();
    }
    template <class Record>
    static void copyTexts(const Record& from, Record& to, const TextFields<Record>& fields)
    {
        for (const auto& [key, member] : fields)
            to.*member = from.*member;
    }

private:
    platform::Date createTime_;
};
