#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <optional>

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The life of a transfer to a bank card after its order was created ("transfer_sdk_create_order" of
// the card-management role) and the payees of both kinds of transfer.
//
// An order is "00" while its cashier order is unpaid; the payment (amount plus fee, taken by the
// cashier) makes it "01" with the arrival notice of kArrivalSeconds after the payment; from that moment
// on the sandbox clock it is "02"; a refund (refundCardTransfer, to the balance or back to the card)
// makes it "03" and credits the balance when it goes there.
//
// Operations, each for the caller's session only (the payer is always the session's account):
//   transfer.do "transfer_query_order": one card's orders, newest first, by "pageSize" and "currentPage"
//   transfer.do "transfer_history_query": the payee cards of paid orders, 10 a page ("pageNum")
//   transferToCardDetail.do: the detail of one of the caller's card orders ("orderNo" the outer order
//       number, "payVersion" beside "data"), answered by the bill role, which owns the path (cardDetail)
//   transferToCardAndAccountContant.do: the recent payees of both kinds, the latest first
//   contantQuery.do {"userNo"}: the wallet accounts the caller paid, the latest first ("ResponseCode")
//   deleteMemtransContact.do {"payerMemberId", "payeeMemberId"}, deleteUserTransferCard.do {"cardNo"}:
//       a payee leaves the recent lists until it is paid again
//   historyOrderCountQuery.do, historyOrderDetailQuery.do: the months and the orders between the caller
//       and one wallet account over the last twelve months
//
// Tables (role "card.transfer"):
//   card_transfer_refunds(out_order_no PRIMARY KEY, refunded_at, to_balance)
//   transfer_payee_removals(alias, kind ('card' | 'account'), payee, removed_at): the latest removal
class CardTransferRole {
public:
    static constexpr const char* kTables = "card.transfer";
    static constexpr const char* kTransferPath = "/ridozaze/transferService/transfer.do";
    static constexpr const char* kCardDetailPath = "/ridozaze/transferService/transferToCardDetail.do";
    static constexpr const char* kContactsPath
        = "/ridozaze/transferService/transferToCardAndAccountContant.do";
    static constexpr const char* kContactQueryPath = "/ridozaze/transferService/contantQuery.do";
    static constexpr const char* kDeleteContactPath = "/ridozaze/transferService/deleteMemtransContact.do";
    static constexpr const char* kDeleteCardPath = "/ridozaze/transferService/deleteUserTransferCard.do";
    static constexpr const char* kMonthCountPath = "/ridozaze/transferService/historyOrderCountQuery.do";
    static constexpr const char* kOrderDetailPath = "/ridozaze/transferService/historyOrderDetailQuery.do";
    static constexpr double kArrivalSeconds = 2 * 3600;

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);
    // The detail of one of the caller's card transfers (service "transferToCardDetail"); nothing when
    // the order is none of them. The bill list owns that path and answers the other orders.
    static std::optional<SandboxReply> cardDetail(
        SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);

    // "00", "01", "02" or "03" of an outer order number; empty when there is no such order.
    static std::string orderStatus(SandboxStore& store, const std::string& outOrderNo);
    // Refunds a paid order: to the payer's balance, or back to the card it was paid with.
    [[nodiscard]] static bool refundCardTransfer(
        SandboxStore& store, const std::string& outOrderNo, bool toBalance);

    // A card order made directly, for lists longer than a test would pay one by one: `paid` settles it
    // at `createdAt`. The outer order number.
    struct SeededOrder {
        std::string alias;
        std::string cardNo;
        std::string holderName;
        long long amountFen = 100;
        long long feeFen = 0;
        double createdAt = 0;
        bool paid = false;
        bool paidByCard = false; // else by balance
    };
    static std::string seedCardOrder(SandboxStore& store, const SeededOrder& order);

    // The demo history, once per store: 25 paid transfers of `demoAlias` to 25 cards (three pages of
    // payee cards) and transfers between `demoAlias` and `contactAlias` in this month and the month
    // before (two sent, one received), so the contact is a recent payee with a bill by month.
    [[nodiscard]] static bool seedDemo(
        SandboxStore& store, const std::string& demoAlias, const std::string& contactAlias);
    static constexpr int kDemoPayeeCards = 25;
};

} // namespace sandbox
