#pragma once

#include <string>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The Mine tab's figures of the back end, for the session's member only.
//
// POST "ridozaze/account/" operations with `service` and the PBE JSON `data`, each answering
// "responseCode" "0000" with "responseData":
//   "queryUserAccount.do" "queryUserAccount" ("channelId" "00", "userName" and "custNo" of the session's
//       member, else "0002"): the overview's blocks, each with its own "responseCode";
//   "queryPolicyCount.do" "query_Policy_Count" (`service` only): "insuranceCount", the policies of the
//       insurance page (AssetPagesRole) when the member has any, else the "policy.count" figure;
//   "queryAssetsABTest.do" "query_Assets_ABTest" ("project"): "useProject", the member's own layout
//       when it has one, else the setting of everybody;
//   "queryPersonAssets.do" "query_Person_Assets" and "queryIncomeAnalysis.do" "query_Income_Analysis"
//       ("custNo", "channelId" "00"): the distribution and the income by kind.
// GET "ridozaze/billService/" with `service` and the PBE "k=v" `data` ("accountNo" of the session):
//   "queryLicaiTotalAsset.do" "bill_licai_total_asset_query" ("tradeCode" "T001", "channelId" "03"),
//   "queryPersonalTotalAsset.do" "bill_personal_total_asset_query" ("T002"): `status` "T" and the
//   totals; "queryVirtualCoin.do" "bill_virtual_coin_query" ("channelId" "01"): `needShow`, `advUrl`.
//
// The balance, the fund holdings with the pay-fund flag and the loan limit are read from the live
// tables; the businesses the sandbox does not run are figures per member.
// Tables (role "assets"):
//   assets_figures(alias, key, value): "wealth.fen", "wealth.yesterday.fen", "funds.fen",
//       "funds.yesterday.fen", "crowdfunding.fen", "crowdfunding.yesterday.fen", "credit.status",
//       "credit.fen", "policy.count" (absent: the business is not held, its block refused), and the
//       member's own layout "layout.useProject"
//   assets_settings(key PRIMARY KEY, value): "useProject" ("A" unless set)
class AssetsRole {
public:
    static constexpr const char* kTables = "assets";
    static constexpr const char* kOverviewPath = "/ridozaze/account/queryUserAccount.do";
    static constexpr const char* kPolicyPath = "/ridozaze/account/queryPolicyCount.do";
    static constexpr const char* kVariantPath = "/ridozaze/account/queryAssetsABTest.do";
    static constexpr const char* kPersonAssetsPath = "/ridozaze/account/queryPersonAssets.do";
    static constexpr const char* kIncomePath = "/ridozaze/account/queryIncomeAnalysis.do";
    static constexpr const char* kLicaiTotalPath = "/ridozaze/billService/queryLicaiTotalAsset.do";
    static constexpr const char* kPersonalTotalPath = "/ridozaze/billService/queryPersonalTotalAsset.do";
    static constexpr const char* kVirtualCoinPath = "/ridozaze/billService/queryVirtualCoin.do";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);
    // The demo member's policy count and crowdfunding figure, once per store, and the asset pages' rows.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias);

    static bool setFigure(
        SandboxStore& store, const std::string& alias, const std::string& key, const std::string& value);
    static bool setVariant(SandboxStore& store, const std::string& project);
    // The layout this member's tab is answered, whatever the setting of everybody.
    static bool setMemberVariant(SandboxStore& store, const std::string& alias, const std::string& project);
};

} // namespace sandbox
