#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVMyRedPaperListInfoDTO;
class KVMyRedPaperTopInfoDTO;
class KVRedPaperAssignmentMyDTO;
class KVRedPaperAssignmentNotPartDTO;
class KVRedPaperDetailDTO;
class KVRedPaperDetailListInfoDTO;
class KVRedPaperHomePageDTO;
class KVRedPaperLaunchConfigDTO;
class KVRedPaperLaunchTaskDTO;
class KVRedPaperSendCirleDTO;

// The module's one gateway to the red-packet back end: one class operation per server operation. Each
// puts its business fields into a dictionary, writes it as "key=value" pairs or JSON, encrypts it
// with the session key, percent-encodes the cipher text and sends a GET with exactly `service` and
// `data` to the server base plus the operation's path; the reply is read in one of three forms
// (standard, strict, code-only) and answered exactly once, on the main queue.
//
// Every failure passes an absent code and a message: the server's `responseMsg`, the network
// client's text, or none. Nothing is sent while nobody is signed in or the session has no key (the
// data would go unprotected): the failure then gets KVRedPaperSettings::notSignedInMessage().
// Main thread.
class KVRedPaperService {
public:
    using Failure = std::function<void(
        const std::optional<std::string>& errorCode, const std::optional<std::string>& message)>;

    // The plain-text forms of the envelope.
    enum class PlainForm { Query, JSON, PrettyJSON };

    // Module queries
    static void requsetMyRedpaperIsOpenNumWithQueryType(const std::string& queryType,
        std::function<void(long isOpenNum, long myPartedOpenNum, long myCreateOpenNum)> success,
        Failure failure);
    static void requsetMyRedpaperShareVersionWithSuccess(std::function<void()> success, Failure failure);
    static void requsetRedpaperDetailWithSecretCode(const std::string& secretCode,
        std::function<void(KVRedPaperHomePageDTO& record)> success, Failure failure);
    static void requsetRedpaperQueryRealNameSuccess(
        std::function<void(const std::string& showName)> success, Failure failure);
    static void requsetRedpaperSaveRealNameWithShowName(
        const std::string& showName, std::function<void()> success, Failure failure);

    // Launch and task operations
    static void requestMyLaunchConfigWithHbType(const std::string& hbType,
        std::function<void(KVRedPaperLaunchConfigDTO& config)> success, Failure failure);
    static void requestCreateTaskOrderWithDic(const platform::Value& dictionary,
        std::function<void(const std::shared_ptr<KVRedPaperLaunchTaskDTO>& record)> success, Failure failure);
    static void requestSendCirleWithDic(const platform::Value& dictionary,
        std::function<void(const std::shared_ptr<KVRedPaperSendCirleDTO>& record)> success, Failure failure);
    static void requestTaskOrderDetailByTaskOrderNo(const std::optional<std::string>& taskOrderNo,
        std::function<void(const std::shared_ptr<KVRedPaperDetailDTO>& record)> success, Failure failure);
    using ParticipantsSuccess
        = std::function<void(const std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>>& list,
            const platform::Value& nowTime, long subTaskTotalCount)>;
    static void requestTaskOrderDetailListByTaskOrderNo(const std::optional<std::string>& taskOrderNo,
        long currentPage, long subTaskTotalCount, const std::optional<std::string>& queryTime,
        ParticipantsSuccess success, Failure failure);

    // The detail page's own operations: joining (the reply's sub-task and its order), the state of a
    // join's order, opening a completed people-count task's packet and grabbing a time task's. Success
    // gives the reply's data object; failure gives the reply's code and message for a refusal, "0000"
    // for a reply without usable data, and no code for a network failure (the client's message).
    using DataSuccess = std::function<void(const platform::Value& data)>;
    static void requestPartakeTaskWithTaskOrderNo(
        const std::string& taskOrderNo, DataSuccess success, Failure failure);
    static void requestPartStatusWithSubTaskOrderNo(
        const std::string& subTaskOrderNo, DataSuccess success, Failure failure);
    static void requestGrantHongbaoWithTaskOrderNo(
        const std::string& taskOrderNo, DataSuccess success, Failure failure);
    static void requestGrabHongbaoWithTaskOrderNo(
        const std::string& taskOrderNo, DataSuccess success, Failure failure);

    // Listing operations
    static void requsetRedpaperAssignmentHallNotPartWithDic(const platform::Value& dictionary,
        std::function<void(const std::shared_ptr<KVRedPaperAssignmentNotPartDTO>& record)> success,
        Failure failure);
    static void requsetRedpaperAssignmentHallMyLaunchPartWithDic(const platform::Value& dictionary,
        std::function<void(const std::shared_ptr<KVRedPaperAssignmentMyDTO>& record)> success,
        Failure failure);
    static void requsetMyRedpaperStatisticsDetailsWithQueryTime(const std::string& queryTime,
        std::function<void(const std::shared_ptr<KVMyRedPaperTopInfoDTO>& record)> success, Failure failure);
    using HistorySuccess = std::function<void(
        const std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>>& list, long subTaskCount)>;
    static void requsetMyRedpaperRecordDetailsWithCurrentPage(long currentPage, const std::string& queryTime,
        long taskStatus, HistorySuccess success, Failure failure);

    // The envelope's pieces, also for the benchmark: the plain text of a dictionary, and the escaped
    // cipher text of a plain text (empty when encryption gives nothing).
    static std::string plainText(const platform::Value& dictionary, PlainForm form);
    static std::string escapedData(const std::string& plainText);

    // The app's short version, or "" when it is missing or null-like (the form three operations send).
    static std::string versionOrEmpty();

    // Shared constants of the requests and of the orders they make.
    static constexpr const char* kChannelNo = "QAV_IOS";
    static constexpr const char* kMerchantNo = "952780";
};
