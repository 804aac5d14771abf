#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The wallet's electronic coupons and the reward activities that hand them out.
//
// Coupons ("coupons/", form POSTs of `service` and `data`, answered {"success", "respMsg",
// "errorMessage"}): "queryAllCouponList.do" lists the caller's coupons of one status ("couponStatus" "2"
// unused, "4" used, "5" expired) whole; "queryMemberCouponList.do" pages them ("page", "perpageNumber",
// "timeRange" "-1" all or "90" the last 90 days by their end); "queryMemberCouponDetail.do" answers one
// coupon of the caller by "couponNo". An unused coupon whose end the sandbox clock has passed is
// expired from then on. A payment of the cashier that spends a coupon (a coupon promotion whose code is
// a coupon number) takes its amount off: a wallet coupon becomes used, a wealth coupon keeps what is
// left and becomes used at zero.
//
// Reward activities, one per kind ("recharge", "fund", "scan"), each with its terminals, a prize table
// (amounts in fen with weights; an amount of 0 is a blank), a daily limit of draws and a per-account
// limit of unused coupons won from activities ("the box"). An order takes part once, only when it is a
// paid order of the caller (a fund order also paid by quick pay); a win writes a wallet coupon:
// - "rechargeCoupons/queryCouponsInfo.do" ("recharge_coupons_query", "terminalId", "queryFlag" "1"
//   prompt / "2" draw, "payOrderId"): {"success", "showDepositActivity"} / {"success", "ticketCode",
//   "ticketMoney" (fen), "ticketType"}: "1" won, "0" blank, "3" drawn before, "8" box full, "15" none
//   left today; "rechargeCoupons/queryCouponsRule.do" the rule ("depositActivityRuleDtoList");
// - "rechargeCoupons/queryChangeCouponsConfig.do" ({"flag" "T", "activeCode"}) and
//   "queryChangeCouponsResult.do" ({"resultCode", "ticketAmount"}; "-2" not paid by quick pay, "-1" a
//   wrong activity code) for the fund kind;
// - "coupons/calcuteAndGrabCoupon.do" and "grabCoupon.do" ({"errorCode" 0 with "respMsg"."parValue" in
//   yuan, 7001 blank, 7002 box full, 7003 none left today, 6007 with "errorMessage" drawn before, 6001
//   an order that does not take part, 6000 no activity) and "calcuteRule.do" ({"success" "true"} or
//   "false" with the code and message), over "payOrderId" and "accountNo", which must be the caller's.
// "preview/shareSetSearch.do" answers an activity's share settings by "activityKey".
//
// Pages: the rule page kRulePage on the back end, the share page kSharePage, its picture kSharePicture
// (a 300 x 300 PNG) and the coupons' activity pages kActivityPage on the static-resources host.
//
// Tables (role "coupons"):
//   wallet_coupons(coupon_no PRIMARY KEY, alias, name, rule_name, amount, balance (yuan texts),
//       begin_time, end_time, begin_date, end_date, promotion_label, category, activity_path,
//       terminal_type, channel, coupon_type, discount, discount_desc, status ('unused' | 'used' |
//       'expired'), end_at (clock seconds), kind (the activity that gave it, or ''), created_at)
//   reward_activities(kind PRIMARY KEY, active_code, running, terminals, daily_limit, account_limit,
//       coupon_name, coupon_type)
//   reward_prizes(kind, amount_fen, weight)
//   reward_draws(kind, order_key, alias, code, amount_fen, day, created_at), one per order and kind
//   share_settings(activity_key PRIMARY KEY, title, content, img_path, url_path)
class CouponRole {
public:
    static constexpr const char* kTables = "coupons";
    static constexpr const char* kAllListPath = "/ridozaze/coupons/queryAllCouponList.do";
    static constexpr const char* kPageListPath = "/ridozaze/coupons/queryMemberCouponList.do";
    static constexpr const char* kDetailPath = "/ridozaze/coupons/queryMemberCouponDetail.do";
    static constexpr const char* kRechargeCouponsPath = "/ridozaze/rechargeCoupons/queryCouponsInfo.do";
    static constexpr const char* kRulePath = "/ridozaze/rechargeCoupons/queryCouponsRule.do";
    static constexpr const char* kFundConfigPath = "/ridozaze/rechargeCoupons/queryChangeCouponsConfig.do";
    static constexpr const char* kFundResultPath = "/ridozaze/rechargeCoupons/queryChangeCouponsResult.do";
    static constexpr const char* kScanGrabPath = "/ridozaze/coupons/calcuteAndGrabCoupon.do";
    static constexpr const char* kScanRulePath = "/ridozaze/coupons/calcuteRule.do";
    static constexpr const char* kScanOnlyGrabPath = "/ridozaze/coupons/grabCoupon.do";
    static constexpr const char* kShareSetPath = "/ridozaze/preview/shareSetSearch.do";
    static constexpr const char* kRulePage = "/ridozaze/resource/page/coupons/index.html";
    static constexpr const char* kSharePage = "/qavClientApp/html/coupsshare/index.html";
    static constexpr const char* kActivityPage = "/qavClientApp/html/coupons/activity.html";
    static constexpr const char* kSharePicture = "/qavClientApp/images/redpacket_share.png";
    static constexpr const char* kFundActiveCode = "CYN-ACT-01";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    struct Coupon {
        std::string couponNo;
        std::string alias;
        std::string name;
        std::string ruleName;
        std::string amount; // yuan text; empty for a discount coupon
        std::string balance;
        std::string category = "1"; // "0" a wealth coupon
        std::string activityPath; // a path on the static host, or a whole address; empty for none
        std::string terminalType = "手机客户端";
        std::string channel = "普路摩钱包";
        std::string couponType = "现金券";
        std::string discount;
        std::string discountDesc;
        std::string promotionLabel;
        std::string status = "unused";
        double beginAt = 0; // clock seconds
        double endAt = 0;
        std::string kind; // the activity that gave it
    };
    [[nodiscard]] static bool addCoupon(SandboxStore& store, const Coupon& coupon);
    // The caller's coupons of a status ("unused", "used", "expired"), newest first.
    static std::vector<platform::Value> coupons(
        SandboxStore& store, const std::string& alias, const std::string& status);

    struct Prize {
        long long amountFen = 0; // 0: a blank
        long long weight = 1;
    };
    struct Activity {
        std::string kind; // "recharge", "fund" or "scan"
        bool running = true;
        std::string terminals = "12";
        long long dailyLimit = -1; // draws a day over every account; -1 none
        long long accountLimit = -1; // unused activity coupons an account may hold; -1 none
        std::string couponName;
        std::string couponType = "红包券";
        std::vector<Prize> prizes;
    };
    // Sets an activity and its prize table, replacing what the kind had.
    [[nodiscard]] static bool setActivity(SandboxStore& store, const Activity& activity);
    static long long drawsOf(SandboxStore& store, const std::string& kind);

    // The demo user's four coupons and the three activities, once per store.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias);
    // The activities (recharge 2.50 yuan, fund 5 yuan, scan 14 yuan, each always won) and the share
    // settings "Activity004"; also what a fresh test store holds.
    static bool seedActivities(SandboxStore& store);
};

} // namespace sandbox
