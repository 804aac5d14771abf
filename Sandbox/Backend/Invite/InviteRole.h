#pragma once

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The invite-a-friend programme, the new-user area's welcome coupons and the registration gift.
//
// Invitation ("suis/", encrypted envelopes of the signed-in caller, answered "responseCode" /
// "responseMsg"): "queryCipher.do" ("suis_query_cipher", data "custNum=<n>" percent-encoded as a whole)
// answers the caller's code as "userCode", made on first ask; a customer number that is not the
// caller's is refused. "queryCommisson.do" and "queryCommissonDetailList.do" ("suis_query_commision",
// "cipher" the caller's own code) answer the total in yuan ("totalAmount") and pages of the
// invitations, newest first ("totalRecord", "totalPage", "pageSize", "pageNumber",
// "commisionDetailList" of "userAlias", "bindDate", "amount"). "config/friendActivitySwitch.do"
// answers "friendActivitySet" ("1" on), without parameters.
//
// New-user area: "preActivity/giveCouponsList.do" (`service` only, no session needed) answers the
// offer's "couponsPicUrl" and "couponsUrl" under "responseBody" (the store's offer; an empty path is
// left out); "coupons/putCouponsList.do" (plain JSON `data` {terminalId "32", terminalChildId "334",
// deviceId}) writes the welcome wallet coupons for the session's account once, in one transaction; a
// second claim is refused with kClaimedMessage.
//
// Registration gift: "preActivity/givePreLcCouponse.do", a plain query over https whose
// "activitySecretKey" must equal the sandbox's key (compared in constant time), gives the member
// ("memberId", a login name or customer number) the 10-yuan wealth coupon once.
//
// Pages on the static-resources host: the rules, the invitation and red-packet download pages, the
// registration gift's rules, the offer's rules and its picture (750 x 1400 PNG).
//
// Tables (role "invite"):
//   invite_codes(alias PRIMARY KEY, cust_no, code UNIQUE)
//   invitations(code, invitee, bind_date, amount_fen, seq)
//   invite_settings(name PRIMARY KEY, value): "friendActivitySet", "offerPicture", "offerRules"
//   welcome_claims(alias PRIMARY KEY, device_id, claimed_at)
//   gift_claims(alias PRIMARY KEY, claimed_at)
class InviteRole {
public:
    static constexpr const char* kTables = "invite";
    static constexpr const char* kCodePath = "/ridozaze/suis/queryCipher.do";
    static constexpr const char* kChargePath = "/ridozaze/suis/queryCommisson.do";
    static constexpr const char* kChargeListPath = "/ridozaze/suis/queryCommissonDetailList.do";
    static constexpr const char* kSwitchPath = "/ridozaze/config/friendActivitySwitch.do";
    static constexpr const char* kOfferPath = "/ridozaze/preActivity/giveCouponsList.do";
    static constexpr const char* kClaimPath = "/ridozaze/coupons/putCouponsList.do";
    static constexpr const char* kGiftPath = "/ridozaze/preActivity/givePreLcCouponse.do";
    static constexpr const char* kRulesPage = "/qavClientApp/html/rule/invite.html";
    static constexpr const char* kInviteDownloadPage = "/qavClientApp/html/qavdownload/invite.html";
    static constexpr const char* kRedbagDownloadPage = "/qavClientApp/html/qavdownload/redbag.html";
    static constexpr const char* kRegisterRulesPage = "/qavClientApp/html/rule/index.html";
    static constexpr const char* kOfferRulesPage = "/qavClientApp/html/rule/newuser.html";
    static constexpr const char* kOfferPicture = "/qavClientApp/images/newuser_offer.png";
    static constexpr const char* kClaimedMessage = "您已领取过新人礼包";
    static constexpr const char* kClaimMessage = "领取成功，新人券已放入您的电子券";
    // The sandbox's own test key of the registration gift (24 letters and digits).
    static constexpr const char* kTestActivitySecretKey = "SBX7Q2M9KD4W8R1T6Y3P5N0B";
    static constexpr int kPageSize = 10;

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    // The caller's code, made when it has none (six upper-case letters and digits).
    static std::string codeOf(SandboxStore& store, const std::string& alias, const std::string& custNo);
    struct Invitation {
        std::string invitee;
        std::string bindDate; // "2016-03-12 10:20:30"
        long long amountFen = 0;
    };
    [[nodiscard]] static bool addInvitation(
        SandboxStore& store, const std::string& code, const Invitation& invitation);
    // The offer's picture and rules paths on the static host, or whole addresses; "" leaves one out.
    [[nodiscard]] static bool setOffer(
        SandboxStore& store, const std::string& picture, const std::string& rules);
    [[nodiscard]] static bool setActivitySwitch(SandboxStore& store, bool on);
    static bool hasClaimedWelcome(SandboxStore& store, const std::string& alias);

    // The demo user's code "PLM8Q6" and three invitations over two months, the offer and the switch
    // on, once per store.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias, const std::string& demoCustNo);
    static constexpr const char* kDemoCode = "PLM8Q6";
};

} // namespace sandbox
