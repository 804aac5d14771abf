#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's bill list: the account's record of what the other roles already keep, served as
// bills, newest first, in a group per month of the sandbox clock.
//
// Rows come from:
//   - transfer_orders (BalanceTransferRole): the caller's transfers to wallet accounts, paid ("00")
//     or waiting for payment ("01"), and the transfers paid to the caller (money in), type 6;
//   - bills (PaymentCashier): every other paid cashier order of the caller, typed by the order's kind
//     (recharge and merchant orders, top-ups, life payments, campus cards, repayments, red packets);
//   - withdrawals (BalanceTransferRole): type 0;
//   - bill_orders (this role): orders seeded for kinds whose own roles keep no bill (card transfers,
//     unpaid orders, shopping orders with refunds).
//
// Operations (GET, `service` and the encrypted `data` of a signed-in caller):
//   tradeOrderForNew/queryTradeOrderListWithoutCount.do "queryTradeOrderListForNew" (`userNo`,
//   `productType`, `pageSize`, `pageNo`): "responseResult" groups of "group" and "list", "recordCount";
//   the `userNo` must be the caller's own account.
//   tradeOrderForNew/queryTradeOrderTypeList.do: the nine kinds in the built-in order, no parameters.
//   transferService/orderDetailQuery.do "orderDetailQuery" (`userNo`, `orderNo`): a transfer to a wallet
//   account, for its payer or payee ("ResponseCode", "responseData"; amounts in fen).
//   lifeRecharge/chargeOrderRepay.do "chargeOrderRepay" (JSON {orderNo, partner}): an unpaid life order's
//   cashier order text again.
//   finance/mobileCharge.do "mobile_query_order" (`orderNO`, `accountNO`, `partner`): the caller's top-up
//   order (the top-up role's other services on that path go on to it).
//   lifeRecharge/chargeOrderDetailQuery.do "chargeOrderDetailQuery" (JSON {orderNo}): the caller's
//   life-payment order with its company, city and contract (amounts in fen).
//   transferService/repayMemtransOrderNew.do "repayMemtransOrderNew" (`userNo`, `orderNo`): the caller's
//   unpaid transfer to a wallet account, its cashier order text again ("0001" once paid).
//   hbTaskSaloon/queryHbOrderBillDetails.do "query_hb_order_bill_details" (`businessOrderNo`,
//   `businessType`): a red packet paid in the cashier or seeded, amounts in fen.
//   POST servlet/UploadImg (https, multipart part "file"): keeps the picture, answers {"filename": ...}.
//   POST paymentOrder/queryAllRefundOrderDetailList.do "queryAllRefundOrderDetailList" (`origOutOrderNo`,
//   `origOrderTime`, `merchantNo`): the caller's refunds of that order, amounts in fen.
//   paymentOrder/queryOrderDetailInfo.do "queryOrderDetailInfo" (`merchantOrderId`): the order-centre
//   detail of a cashier order (by its pay order id, or by the merchant's order id that the payment code
//   page has when the order was paid without its cashier) or of a seeded order (by its order id),
//   amounts in fen.
//   transferService/transferToCardDetail.do "transferToCardDetail" (`orderNo`, `payVersion` inside or
//   beside `data`): a seeded card transfer; transferService/transfer.do "transfer_repay_order"
//   (`partner`, `userNo`, `orderNo`, `payVersion`): an unpaid one issued again as a cashier order of
//   kind "billrepay", whose payment marks the bill paid.
//
// Tables (role "bills"):
//   bill_orders(id, alias, product_type, order_name, pay_fen, status, status_cn, status_color,
//       in_exp_flag, order_no, mer_order_no, order_id, owner_user_no, business_type, src_data_version,
//       acq_type, pay_detail (JSON array), created_at, detail (JSON), pay_order_id (of a re-issue))
//   bill_refunds(id, alias, orig_out_order_no, refund_order_no, refund_time, reason, amount_fen, status,
//       status_ch, remark)
//   bill_share_images(id, filename, part_file_name, content_type, bytes)
//   bill_type_list(id PRIMARY KEY CHECK 1, reply): a kind-list reply that replaces the built-in one
class BillListRole {
public:
    static constexpr const char* kTables = "bills";
    static constexpr const char* kListPath = "/ridozaze/tradeOrderForNew/queryTradeOrderListWithoutCount.do";
    static constexpr const char* kTypeListPath = "/ridozaze/tradeOrderForNew/queryTradeOrderTypeList.do";
    static constexpr const char* kListService = "queryTradeOrderListForNew";
    static constexpr const char* kAccountDetailPath = "/ridozaze/transferService/orderDetailQuery.do";
    static constexpr const char* kOrderDetailPath = "/ridozaze/paymentOrder/queryOrderDetailInfo.do";
    static constexpr const char* kRefundPath = "/ridozaze/paymentOrder/queryAllRefundOrderDetailList.do";
    static constexpr const char* kLifeDetailPath = "/ridozaze/lifeRecharge/chargeOrderDetailQuery.do";
    static constexpr const char* kLifeRepayPath = "/ridozaze/lifeRecharge/chargeOrderRepay.do";
    static constexpr const char* kAccountRepayPath = "/ridozaze/transferService/repayMemtransOrderNew.do";
    static constexpr const char* kRedPacketDetailPath = "/ridozaze/hbTaskSaloon/queryHbOrderBillDetails.do";
    static constexpr const char* kUploadPath = "/ridozaze/servlet/UploadImg";
    static constexpr const char* kCardDetailPath = "/ridozaze/transferService/transferToCardDetail.do";
    // The cashier kind of an order issued again from its bill.
    static constexpr const char* kRepayKind = "billrepay";
    static constexpr long kMaxPageSize = 100;

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    struct Bill {
        std::string alias;
        long productType = 0;
        std::string orderName;
        long long payFen = 0;
        std::string status = "00";
        std::string statusCn = "交易成功";
        std::string statusColor = "#999999";
        std::string inExpFlag = "OUT";
        std::string orderNo;
        std::string merOrderNo;
        std::string orderId;
        std::string ownerUserNo;
        std::string businessType;
        std::string srcDataVersion;
        std::string acqType;
        platform::Value payDetail = platform::Value::array();
        // The kind's own detail fields (a card transfer's "cardHoldName", "bankName", "cardNo" ...).
        platform::Value detail = platform::Value::dictionary();
        double createdAt = 0; // seconds of the sandbox clock; 0: now
    };
    [[nodiscard]] static bool seedBill(SandboxStore& store, const Bill& bill);
    struct Refund {
        std::string alias;
        std::string origOutOrderNo; // the refunded order's outer number
        std::string refundOrderNo;
        std::string time;
        std::string reason;
        long long amountFen = 0;
        std::string status = "00";
        std::string statusCh = "退款成功";
        std::string remark;
    };
    [[nodiscard]] static bool seedRefund(SandboxStore& store, const Refund& refund);
    // The pictures uploaded for sharing (filename, part_file_name, content_type, bytes), oldest first.
    static std::vector<platform::Value> shareImages(SandboxStore& store);
    // A kind-list reply given as is (tests of a server list other than the built-in one).
    [[nodiscard]] static bool setTypeListReply(SandboxStore& store, const platform::Value& reply);

    // Every bill of an account, newest first, as the list's rows ("productType" as text, amounts in
    // yuan); `productType` 0 gives all kinds.
    static std::vector<platform::Value> rows(SandboxStore& store, const std::string& alias, long productType);
    // The group heading of a time: "yyyy年MM月" of the sandbox clock's month on the back end's calendar.
    static std::string monthHeading(double seconds);
    static platform::Value typeList();
};

} // namespace sandbox
