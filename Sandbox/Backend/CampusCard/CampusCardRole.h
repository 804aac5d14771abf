#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's campus card recharge road under "/ridozaze/schoolcard/": the cities with their
// schools ("queryAreaAndSchool.do", GET, `userNo` the session's customer number), the application
// ("applyOrder.do", POST) and the payable order ("createRechargeOrderNew.do", GET). `data` opens with
// the caller's session key; the application's and the order's text is percent-encoded as a whole
// before encryption. Replies {"ResponseCode", "ResponseMsg", "responseData"} in plain JSON.
//
// The application checks the school, the card (a card account of the school), the holder's name and
// the amount (1 to 500 yuan, in fen) and answers a serial, a provider order id and, by the rule (1
// yuan off from 100 yuan), a discount and a promotion; the order needs a live application of the
// caller, a real-name verified account ("P0502" else) and stays within the day limit of the card
// (1,000 yuan, "P0601"). An order is a payment-server order (kind "campus"); paying it adds the
// amount to the card's unsettled amount and puts the card into the caller's history. A balance is
// answered only for the caller's own card (in its history or held in its name); the order list has
// no page information when the caller has no orders.
//
// Tables (role "campus.card"): campus_cities(city_code, city_name, first_letter, sort),
// campus_schools(school_id, city_code, school_name, school_code, is_card_no, logo, sort),
// campus_cards(school_id, card_no, student_name, balance_fen, unsettled_fen),
// campus_applications(apply_serial, provider_order_id, alias, card_no, school_id, student_name,
//   amount_fen, discount_fen, promotion_id, mobile_no, used, created_at),
// campus_orders(out_order_no, pay_order_id, apply_serial, alias, card_no, school_id, amount_fen,
//   discount_fen, mobile_no, status, created_at), campus_history(alias, school_id, card_no, used_at).
class CampusCardRole {
public:
    static constexpr const char* kAreaPath = "/ridozaze/schoolcard/queryAreaAndSchool.do";
    static constexpr const char* kApplyPath = "/ridozaze/schoolcard/applyOrder.do";
    static constexpr const char* kCreateOrderPath = "/ridozaze/schoolcard/createRechargeOrderNew.do";
    // The caller's card accounts from its paid recharges, and one card's balance (POST, encoded).
    static constexpr const char* kHistoryPath = "/ridozaze/schoolcard/queryHistoryCard.do";
    static constexpr const char* kBalancePath = "/ridozaze/schoolcard/balanceInfo.do";
    // One order's detail and the pages of the caller's orders of the last days.
    static constexpr const char* kOrderDetailPath = "/ridozaze/schoolcard/queryOrderDetail.do";
    static constexpr const char* kOrderListPath = "/ridozaze/schoolcard/queryOrderList.do";
    // The pay-again of an unpaid order ("repay"): its order string.
    static constexpr const char* kRepayPath = "/ridozaze/schoolcard/rePayNew.do";
    static constexpr const char* kOrderKind = "campus";
    // The campus zone's switches: "getappPicView" of the switch list's path (other services go on to
    // the switch list); the states come from `campus_switches(key, module_status, module_desc)`.
    static constexpr const char* kSwitchPath = "/ridozaze/config/KVVersionSwitch.do";
    static bool setZoneSwitch(SandboxStore& store, const std::string& key, const std::string& status,
        const std::string& description);
    // The recharge agreement on the static host.
    static constexpr const char* kAgreementPath
        = "/qavClientApp/collegeCard/SigningDoc/QAVCollegRechargeSigning.htm";
    static constexpr long long kDayLimitFen = 100000;

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);
    // 南京 with two schools (南京大学 with the card 2026001 of 张三, 东南大学), 北京 with one, 苏州
    // without schools.
    static bool seedDemo(SandboxStore& store);
    // Paying an order moves it from "00" (waiting for payment) to "03" (settled), once. False when the
    // store did not keep it (nothing of it is left).
    static constexpr const char* kSettled = "03";
    [[nodiscard]] static bool settleOrder(SandboxStore& store, const std::string& payOrderId);
    // Tests move an order to another status ("00", "03", a closed one); false for an unknown order.
    static bool setOrderStatus(SandboxStore& store, const std::string& outOrderNo, const std::string& status);
    // The demo user's card recharged before: 南京大学's card 2026088 in the holder's name, 123.45 yuan.
    static constexpr const char* kDemoHistoryCardNo = "2026088";
    static bool seedDemoHistory(SandboxStore& store, const std::string& alias, const std::string& holder);
    // The content host's student-deals page.
    static constexpr const char* kStudentDealsPath = "/channel/xiaoyuan00001.html";

    static platform::Value card(SandboxStore& store, const std::string& schoolId, const std::string& cardNo);
    static std::vector<platform::Value> orders(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> history(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox
