#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's mobile top-up operations under "/ridozaze/": GET with exactly `service` and `data`.
// "finance/mobileCharge.do" and "finance/createOrder.do" take `data` as "key=value" pairs encrypted with
// the caller's session key (partner "QAV_IPHONE", `member_id` the session's own account number) and
// answer {"is_success": "T", "response"} or {"is_success": "F", "error"}, encrypted for the caller.
// "finance/createOrder.do" with "mobile_order_repay" answers the order string of an unpaid order of the
// caller ("order_info", "order_no"), refusing a paid, unknown or foreign one.
// "phoneRecharge/removeHistory.do" takes the plain JSON {"historyId"} and answers {"responseCode",
// "responseMsg"} in plain JSON; it removes only an entry of the session's own account.
//
// Prices come from the number's segment (its first seven digits): province and carrier, the credit
// offers of that carrier and province (fen; an offer without stock is sent without prices) and the
// data packs (megabytes; a segment without data business gets none). An order is a payment-server
// order (kind "mobile"); paying it credits the number and puts it at the top of the history.
//
// Tables (role "mobile.recharge"):
//   mobile_segments(prefix PRIMARY KEY, province_id, province_name, isp_type, isp_name, data_business)
//   mobile_credit_offers(isp_type, province_id, face_fen, sale_fen, promotion_fen, remark, stock, sort)
//   mobile_data_packs(isp_type, province_id, face_mb, sale1, promotion1, sale2, promotion2, remark1,
//       remark2, sort)
//   mobile_history(history_id PRIMARY KEY, alias, mobile_no, remark, used_at)
//   mobile_orders(order_no PRIMARY KEY, alias, pay_order_id, order_text, mobile_no, business_type,
//       amount, price_fen, status, created_at)
//   mobile_numbers(mobile_no PRIMARY KEY, credit_fen, data_mb): what paid orders added to a number
class MobileRechargeRole {
public:
    static constexpr const char* kPriceQueryPath = "/ridozaze/finance/mobileCharge.do";
    static constexpr const char* kCreateOrderPath = "/ridozaze/finance/createOrder.do";
    static constexpr const char* kRemoveHistoryPath = "/ridozaze/phoneRecharge/removeHistory.do";
    static constexpr const char* kOrderKind = "mobile";
    // The result page on the static host ("?orderNo="): "充值成功" once the order is paid.
    static constexpr const char* kSuccessPagePath = "/sffs/phone/success.htm";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    // Segments 1380013 (江苏 移动, with data), 1390000 (江苏 移动, no data business), 1860000 (北京 联通);
    // credit offers 10 to 500 yuan ("10000" out of stock for 联通), data packs 50 M to 1 G; two history
    // numbers with remarks for `alias`.
    static bool seedDemo(SandboxStore& store, const std::string& alias);
    static bool addHistory(SandboxStore& store, const std::string& alias, const std::string& historyId,
        const std::string& mobileNo, const std::string& remark);

    // What the payment of an order of this kind does (the cashier's settler calls it inside the
    // payment): the order paid ("01"), the number credited, the number first in the history. False
    // when the store did not keep all of it.
    [[nodiscard]] static bool settleOrder(SandboxStore& store, const std::string& payOrderId);

    static std::vector<platform::Value> history(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> orders(SandboxStore& store, const std::string& alias);
    // {"credit_fen", "data_mb"} of a number, null when nothing was added.
    static platform::Value number(SandboxStore& store, const std::string& mobileNo);
};

} // namespace sandbox
