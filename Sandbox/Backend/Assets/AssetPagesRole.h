#pragma once

#include <string>

namespace sandbox {

class SandboxServer;
class SandboxStore;

// The asset businesses' own pages that the Mine tab's rows open on the content host, each drawn for the
// member whose wallet session the page's "JSESSIONID" cookie names (a page without a live session asks
// for the sign-in and shows nobody's data). Every page lists what the member holds of that business and
// links on to the app's own pages through the script bridge ("openUnit": the fund home, a purchase, the
// bills, the customer service).
//
// GET pages: "/zoz/app/hFiveBuy/myCyn.htm" "我的澄苑" (the fund accounts of the fund role), "/fund/app/
// fund/categoriesHolding.htm" "基金持仓" (the "funds.fen" figure), "/crowd/" "我的众筹", "/qavs-cpf/app/
// accountMgt/assetOverview.do" "青禾资产" (the "credit.status" and "credit.fen" figures), "/m/mobile/
// myPolicyList.htm" "我的保单", "/secret/myOrder/orderPage.htm" "火车票订单", "/secret/orderCenter.htm"
// "欣栈订单".
// POST "/qavs-cpf/app/accountMgt/open.do" (the credit page's script): opens the member's consumer credit
// with the first limit (once; the overview's credit block then answers it) and answers {"result": "0000",
// "limit"}; without a live session 403 and "0001".
//
// Tables (role "assetpages"), each row the member's own:
//   asset_policies(policy_no PRIMARY KEY, alias, product, insured_fen, premium_fen, starts, ends, status)
//   asset_crowd_projects(id PRIMARY KEY, alias, project, supported_fen, progress, reward, status)
//   asset_train_orders(order_no PRIMARY KEY, alias, train, from_station, to_station, departs, seat,
//       passenger, price_fen, status)
//   asset_group_orders(order_no PRIMARY KEY, alias, shop, item, quantity, price_fen, code, status)
class AssetPagesRole {
public:
    static constexpr const char* kTables = "assetpages";
    static constexpr const char* kFundPage = "/zoz/app/hFiveBuy/myCyn.htm";
    static constexpr const char* kFundHoldingPage = "/fund/app/fund/categoriesHolding.htm";
    static constexpr const char* kCrowdPage = "/crowd/";
    static constexpr const char* kCreditPage = "/qavs-cpf/app/accountMgt/assetOverview.do";
    static constexpr const char* kCreditOpenPath = "/qavs-cpf/app/accountMgt/open.do";
    static constexpr const char* kPolicyPage = "/m/mobile/myPolicyList.htm";
    static constexpr const char* kTrainPage = "/secret/myOrder/orderPage.htm";
    static constexpr const char* kGroupPage = "/secret/orderCenter.htm";
    // The limit a newly opened consumer credit gets, in fen.
    static constexpr long long kFirstCreditLimitFen = 500000;

    static void install(SandboxServer& server);
    static void defineTables(SandboxStore& store);
    // The demo member's two policies, crowdfunding projects (500.00 in all, as its figure), a train ticket
    // and two group-buying orders; each kind once per store.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias);
    // How many policies the member holds here (0 when none).
    static long long policyCount(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox
