// The loan home's texts for a reading and the fund it buys into to raise the limit; the opening page's
// masked rows and agreements.

#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/FundLoan/Controller/FundLoanOpenViewController.h"
#include "Src/FundLoan/Controller/KVFundLoanRootViewController.h"
#include "Src/FundLoan/Model/KVFundLoanDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// The reply goes through the record's own decoding, so the tests below cover how raw fields are
// read as well as how they are shown.
KVFundLoanDTO loanReading(Value reply)
{
    KVFundLoanDTO record;
    record.encodeFundLoanDTOFromDictionary(reply);
    return record;
}

// Amounts arrive as fen in text and are shown in yuan. The shown total is available plus used,
// while the reply's "totalLimit" serves as the upper bound in the notice.
TEST(FundLoanHome, TheLimitsShowGroupedAndTheRaiseIsOffAtTheBound)
{
    struct Case {
        const char* available;
        const char* used;
        const char* total;
        const char* head;
        const char* usedText;
        const char* totalText;
        const char* bound;
        bool raise;
    };
    // In the first row 500000 + 200000 fen gives 7,000.00, under the bound of 10,000, so the raise
    // is on. The second row reaches the bound exactly and the third passes it with 11,000.00; both
    // switch the raise off. Empty fields count as zero, and a bound of 0 leaves nothing to raise.
    const Case cases[]
        = { { "500000", "200000", "1000000", "5,000.00", "2,000.00元", "7,000.00元", "10000", true },
              { "800000", "200000", "1000000", "8,000.00", "2,000.00元", "10,000.00元", "10000", false },
              { "900000", "200000", "1000000", "9,000.00", "2,000.00元", "11,000.00元", "10000", false },
              { "", "", "", "0.00", "0.00元", "0.00元", "0", false } };
    for (const auto& c : cases) {
        const auto texts = KVFundLoanRootViewController::limitTexts(
            loanReading(Value::dictionary({ { "responseCode", "0000" }, { "availableLimit", c.available },
                { "usedLimit", c.used }, { "totalLimit", c.total } })));
        EXPECT_EQ(texts.available, c.head) << c.available;
        EXPECT_EQ(texts.used, c.usedText);
        EXPECT_EQ(texts.total, c.totalText);
        EXPECT_EQ(
            texts.notice, std::string("朔月总额等于澄苑资产，充值澄苑可提高额度，最高上限") + c.bound + "元");
        EXPECT_EQ(texts.raiseEnabled, c.raise) << c.available;
    }
    // The text "null" in a field is read as empty, while the response code is kept as it came.
    const auto none
        = loanReading(Value::dictionary({ { "responseCode", "9440" }, { "availableLimit", "null" } }));
    EXPECT_EQ(none.responseCode(), "9440");
    EXPECT_EQ(none.availableLimit(), "");
}

// Company and product share one id here, so a record can be recognised by its company alone. The
// open flag travels as "T" or "F".
std::shared_ptr<FundHomeDTO> fundRecord(const char* company, const char* flag, bool open)
{
    auto record = std::make_shared<FundHomeDTO>();
    record->encodeFromDictionary(Value::dictionary(
        { { "openAccountInfo",
              Value::dictionary(
                  { { "companyId", company }, { "productId", company }, { "isOpen", open ? "T" : "F" } }) },
            { "incomeAndBalanceInfo", Value::dictionary({ { "flag", flag } }) } }));
    return record;
}

// The choice depends on each record's flag and on whether its account is open. State 2 means
// buying into an open fund, 1 opening one first, and 0 that there is no fund to take.
TEST(FundLoanHome, RaisingBuysIntoThePayFundAndOpensOneNotYetOpen)
{
    struct Case {
        std::vector<std::shared_ptr<FundHomeDTO>> records;
        int state;
        const char* company;
    };
    // A record flagged "0" is preferred, and of two such open records the later one wins, hence
    // "2" in the second row. With no "0" among unopened funds the first is taken; with one, that
    // one is, even from second place. An empty list gives state 0 and an empty company id.
    const Case cases[] = { { { fundRecord("1", "0", true), fundRecord("2", "1", false) }, 2, "1" },
        { { fundRecord("1", "0", true), fundRecord("2", "0", true) }, 2, "2" },
        { { fundRecord("1", "1", false), fundRecord("2", "1", false) }, 1, "1" },
        { { fundRecord("1", "1", false), fundRecord("2", "0", false) }, 1, "2" }, { {}, 0, "" } };
    for (const auto& c : cases) {
        const auto target = KVFundLoanRootViewController::raiseTarget(c.records);
        // The record must exist even for the empty list, because it is dereferenced below.
        ASSERT_TRUE(target.record);
        EXPECT_EQ(target.state, c.state) << c.company;
        EXPECT_EQ(target.record->companyId(), c.company);
    }
}

// The row number picks the kind of value: 0 is the logon id, 1 the name, 2 the identity number and
// 3 the bound mobile.
TEST(FundLoanOpening, RowsAreMaskedByKindAndTheSheetFollowsTheFundAccount)
{
    UserInfoDTO user;
    user.setLogonId("13800138000");
    user.setNickName("王小明");
    user.setQavAccoutIdNo("110101199003071234");
    user.setIsBindMobile("(null)");
    // Of the 11 digits the first three and last two stay, with six stars between them.
    EXPECT_EQ(FundLoanOpenViewController::rowValue(user, 0), "138******00");
    EXPECT_EQ(FundLoanOpenViewController::rowValue(user, 1), "王小明");
    // Of the 18 characters just the first and last stay, which leaves 16 stars.
    EXPECT_EQ(FundLoanOpenViewController::rowValue(user, 2), "1****************4");
    EXPECT_EQ(FundLoanOpenViewController::rowValue(user, 3), "") << "a null-like mobile shows empty";
    user.setLogonId("wangxm@example.com");
    // For a mail address the test asks for some stars and an untouched domain, and leaves open how
    // many letters before the "@" remain.
    EXPECT_NE(FundLoanOpenViewController::rowValue(user, 0).find("***"), std::string::npos);
    EXPECT_NE(FundLoanOpenViewController::rowValue(user, 0).find("@example.com"), std::string::npos);

    // The base address has no trailing slash; the page's path brings its own.
    const auto holder = FundLoanOpenViewController::agreements(true, "https://s/qavClientApp");
    ASSERT_EQ(holder.size(), 1u);
    EXPECT_EQ(holder[0].button, "朔月协议");
    EXPECT_EQ(holder[0].url, "https://s/qavClientApp/html/agreement/changeCrediNewPage.html");
    const auto other = FundLoanOpenViewController::agreements(false, "https://s/qavClientApp");
    ASSERT_EQ(other.size(), 3u);
    // The first entry opens a different page from the one a fund account holder gets, though the
    // two file names are nearly alike.
    EXPECT_EQ(other[0].url, "https://s/qavClientApp/html/agreement/changeCredit.html");
    EXPECT_EQ(other[1].title, "广发基金网上直销协议");
    EXPECT_EQ(other[1].url, "https://s/qavClientApp/html/agreement/GFFundCompany.html");
}

} // namespace
