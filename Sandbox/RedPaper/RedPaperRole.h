#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The red-packet server on its own host role ("redpaper"), under "/ridozaze/": GET with `service`
// and `data` (the fields as "key=value" pairs or JSON, encrypted with the caller's session key) only,
// `service` alone for the shown-name query. The caller is the account of the wallet's session cookie
// "JSESSIONID"; an ended session (or data that does not open) is answered "errorCode" "5015". Replies
// are plain JSON {"responseCode", "responseMsg", "responseData"}; the task detail and the my-tasks
// listing add the server's clock as a top-level "currentTime" (milliseconds since 1970).
//
// Money is in fen, times are milliseconds of the sandbox clock. Creating a task order makes the task
// (status "100", not yet open) and the launcher's sub-task (status "00") with an unpaid order of kind
// "redpaper" for merchant "952780" on the payment server; paying that order opens the task ("101").
// Joining ("hb_partake_task") makes the joiner's sub-task with an unpaid order the same way, once per
// member and task (a join sent again hands out the unpaid one again, or is refused "2014"); opening
// ("grant_hongbao") and grabbing ("grabHongbao", from the opening time until the packets are gone,
// then "0207") credit the share to the balance with a bill marked "+".
//
// Tables (role "redpaper"):
//   redpaper_config(id = 1, people_max_person, time_max_person, people_max_money, time_max_money,
//       time_options)
//   redpaper_share_versions(client_version PRIMARY KEY, share_version)
//   redpaper_show_names(alias PRIMARY KEY, show_name "Y"/"N")
//   redpaper_status_holds(id = 1, remaining, asked)
//   redpaper_subtask_holds(sub_task_order_no PRIMARY KEY, remaining)
//   redpaper_splits(task_order_no PRIMARY KEY, shares)
//   redpaper_tasks(task_order_no PRIMARY KEY, promoter, hb_type, theme, single_amount, person_num,
//       show_type, secret_code UNIQUE, share_url, status, end_time, close_time, packet_count, created_at)
//   redpaper_subtasks(sub_task_order_no PRIMARY KEY, task_order_no, alias, user_alias, status,
//       payed_time, get_amount, is_best, fail_code, pay_order_id, created_at)
class RedPaperRole {
public:
    static constexpr const char* kBasePath = "/ridozaze/";
    static constexpr const char* kOrderKind = "redpaper";
    static constexpr const char* kMerchantNo = "952780";
    // The demo user's task whose secret code is known, and the code.
    static constexpr const char* kDemoSecretCode = "20261217";
    static constexpr const char* kDemoSecretTaskNo = "HB2026121700000002";
    // The demo user's people-count task whose packet waits to be opened.
    static constexpr const char* kDemoReadyTaskNo = "HB2026121700000001";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    struct Config {
        long peopleMaxPerson = 50;
        long timeMaxPerson = 500;
        long peopleMaxMoney = 2000; // fen
        long timeMaxMoney = 2000; // fen
        std::string timeOptions = "10,30,60,120";
    };
    static bool setConfig(SandboxStore& store, const Config& config);
    static bool setShareVersion(SandboxStore& store, const std::string& clientVersion, long shareVersion);
    // While a message is set, every shown-name save is refused with it (nothing changes); none clears it.
    static bool refuseShowNameSaves(SandboxStore& store, const std::optional<std::string>& message);
    // The account's kept "Y"/"N", empty when it never saved one.
    static std::string showNameOf(SandboxStore& store, const std::string& alias);
    // The red-packet service agreement on the static host.
    static constexpr const char* kProtocolPath = "/qavClientApp/html/hongbao/protocol/red-protocol.html";
    static constexpr const char* kProtocolTitle = "拼手气红包服务协议";
    // The next `queries` order-state queries of any sub-task answer "10" (paid, not yet settled) even
    // when it is settled: a slow server, for tests of the asking again.
    static bool holdOrderStatus(SandboxStore& store, long queries);
    // The same for one sub-task's queries only: a slow settling of one join among others.
    static bool holdOrderStatusOf(SandboxStore& store, const std::string& subTaskOrderNo, long queries);
    // Order-state queries answered since the last hold was set (or since the start).
    static long orderStatusQueries(SandboxStore& store);

    // A task in any state, for tests and the demo data.
    struct Task {
        std::string taskOrderNo;
        std::string promoter; // the launching account's login alias
        std::string hbType = "1";
        std::string theme = "拼手气任务";
        long long singleAmount = 100; // fen
        long personNum = 2;
        std::string showType = "1";
        std::string secretCode; // 4-10 digits, unique
        std::string shareUrl;
        std::string status = "101";
        double endTime = 0; // ms; time tasks
        long closeTime = 0; // minutes
        long packetCount = 0;
        double createdAt = 0; // ms; 0: now
    };
    struct SubTask {
        std::string subTaskOrderNo;
        std::string taskOrderNo;
        std::string alias;
        std::string status = "11";
        std::string payedTime;
        long long getAmount = 0; // fen
        std::string isBest = "1";
        std::string failCode;
        double createdAt = 0; // ms; 0: now
    };
    static bool seedTask(SandboxStore& store, const Task& task);
    static bool seedSubTask(SandboxStore& store, const SubTask& subTask);
    // The configuration, the demo user's ready people-count task and the task of the known code.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias, const std::string& otherAlias);
    // Open people-count tasks of the other account for the hall's not-joined list (the app host's demo),
    // once per store.
    static bool seedHallDemo(SandboxStore& store, const std::string& otherAlias);

    static platform::Value task(SandboxStore& store, const std::string& taskOrderNo);
    static std::vector<platform::Value> subTasks(SandboxStore& store, const std::string& taskOrderNo);
    // What the payment of a launch or join order does: the sub-task paid ("11") and, for the
    // launcher's, the task open ("101"); a people-count task whose shares are all paid completes
    // ("111") and splits its pool. A second order of a member who holds a place already, a join paid
    // when the task is full or over ("0255"), or a time task's
    // within its closing minutes ("0256"), fails ("12") and the share is refunded. False when the store
    // did not keep every write (the cashier then undoes the payment).
    [[nodiscard]] static bool settleOrder(SandboxStore& store, const std::string& payOrderId);
    // The split of a people-count task's pool in joining order (fen; it must sum to the pool, else
    // even shares apply).
    static bool setSplit(
        SandboxStore& store, const std::string& taskOrderNo, const std::vector<long long>& shares);
    // People-count tasks still open 24 hours after their creation fail: every paid share is refunded,
    // its sub-task closed ("99") and the task refunded ("114"). Run before every operation, which
    // answers busy when a task's expiry was not kept (false).
    [[nodiscard]] static bool expireTasks(SandboxStore& store);
    // Refunding sub-tasks ("12") become refunded ("14"); false when that was not kept.
    [[nodiscard]] static bool finishRefunds(SandboxStore& store);
};

} // namespace sandbox
