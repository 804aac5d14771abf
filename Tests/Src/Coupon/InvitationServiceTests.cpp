// The invitation programme's requests against the sandbox over real HTTPS: what each operation sends
// (method, path, service, the plain text before encryption), how replies are read, the code stored in
// the user record a turn later, and the commission records grouped by month.

#include "Tests/Src/Coupon/InviteTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/UI/ImageView.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Src/Coupon/Model/ChargeListDTO.h"
#include "Src/Coupon/Model/ChargeListInfo.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/Coupon/View/CodeSignalChargeListCell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using platform::Value;
using sandbox::InviteRole;

// What run() gathers from one request. Counters rather than a flag let a second callback show up;
// after a success code stays 0 and message empty, after a failure reply keeps its default.
struct InviteOutcome {
    int successes = 0;
    int failures = 0;
    long code = 0;
    std::string message;
    Value reply;
};

// run() drives one request to its single answer; answer() fixes what a path replies.
class InvitationServiceTest : public invitetest::InviteAppTest {
protected:
    using Call = std::function<void(CodeSignalService::Success, CodeSignalService::Failure)>;
    // Hands the call both callbacks, waits until either has run, then lets more time pass before
    // counting, so a request answering twice fails the test. On a timeout both counts are 0 and
    // the caller gets the empty outcome.
    InviteOutcome run(const Call& call)
    {
        // Shared by both lambdas, so a callback arriving after this function has returned still
        // writes into live memory.
        auto outcome = std::make_shared<InviteOutcome>();
        call(
            [outcome](const Value& reply) {
                ++outcome->successes;
                outcome->reply = reply;
            },
            [outcome](long code, const std::string& message) {
                ++outcome->failures;
                outcome->code = code;
                outcome->message = message;
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome->successes + outcome->failures > 0; }, 30));
        settle(2);
        EXPECT_EQ(outcome->successes + outcome->failures, 1) << "every request answers exactly once";
        return *outcome;
    }
    std::shared_ptr<UserInfoDTO> record() { return UserCenter::defaultCenter().userInfoDTO(); }
    // Answers the path with a fixed plain reply instead of the sandbox's handler.
    void answer(const char* path, const char* method, const Value& reply)
    {
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, method, path,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
    }
};

TEST_F(InvitationServiceTest, EachOperationSendsItsMethodPathServiceAndPlainText)
{
    launchSignedIn();
    // The total and list cases send this code as their cipher, so the record has to hold it before
    // the loop starts.
    record()->setCodeSignal(demoCode());
    struct Case {
        const char* name;
        Call call;
        const char* path;
        const char* method;
        const char* service; // "" none
        std::optional<std::string> text; // the data before encryption; none when no data goes
    };
    // The customer number goes with its equals sign already written as %3D, the cipher texts with
    // a plain one, and the comparison is literal. The usable case names a service but no data;
    // switch and member name neither.
    const Case cases[] = {
        { "code", CodeSignalService::beginCodeSignalRequestWith, InviteRole::kCodePath, "POST",
            "suis_query_cipher", std::string("custNum%3D") + demo().custNo },
        { "usable", CodeSignalService::beginCodeSignalActiveRequestWith, "/ridozaze/suis/queryUsableSet.do",
            "POST", "suis_query_usable_set", std::nullopt },
        { "total", CodeSignalService::beginCodeSignalChargeRequestWith, InviteRole::kChargePath, "GET",
            "suis_query_commision", "cipher=" + demoCode() },
        { "list",
            [](CodeSignalService::Success s, CodeSignalService::Failure f) {
                CodeSignalService::beginCodeSignalChargeListRequestWith("3", std::move(s), std::move(f));
            },
            InviteRole::kChargeListPath, "GET", "suis_query_commision",
            "cipher=" + demoCode() + "&pageSize=10&pageNumber=3" },
        { "switch", CodeSignalService::beginCodeSignalSwitchRequestWith, InviteRole::kSwitchPath, "GET", "",
            std::nullopt },
        { "member", CodeSignalService::beginRequestIsMember, "/ridozaze/recommend/isMember.do", "GET", "",
            std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = run(c.call);
        // rfind at position 0 is a prefix test. Success is demanded just of paths starting this
        // way; queryUsableSet.do and isMember.do do not match, so for them the request is checked
        // and the outcome left open.
        if (std::string(c.path).rfind("/ridozaze/suis/queryC", 0) == 0) {
            EXPECT_EQ(outcome.successes, 1) << outcome.message;
        }
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, c.path);
        ASSERT_TRUE(request);
        EXPECT_TRUE(request->secure);
        EXPECT_EQ(request->method, c.method);
        EXPECT_EQ(request->field("service"), c.service);
        // Three ways: with text the decrypted data must match, without text and service both field
        // sets must be empty, and the usable case, with a service alone, takes neither branch.
        if (c.text) {
            EXPECT_EQ(lastDataText(c.path), *c.text);
        } else if (std::string(c.service).empty()) {
            EXPECT_TRUE(request->queryFields.dictionaryItems().empty()
                && request->formFields.dictionaryItems().empty())
                << "no parameters at all";
        }
    }
}

TEST_F(InvitationServiceTest, TheCodeIsStoredALaterTurnAndAReplyWithoutItClearsIt)
{
    launchSignedIn();
    record()->setCodeSignal("OLD");
    bool storedBeforeSuccess = false;
    auto outcome = run([&](CodeSignalService::Success s, CodeSignalService::Failure f) {
        // The success callback is wrapped to look at the record at the moment it runs, then passes
        // the reply on to s, without which run() would count no answer and time out.
        CodeSignalService::beginCodeSignalRequestWith(
            [&, s](const Value& reply) {
                storedBeforeSuccess = record()->codeSignal() == demoCode();
                s(reply);
            },
            f);
    });
    EXPECT_EQ(outcome.reply["userCode"].string(), demoCode());
    EXPECT_TRUE(storedBeforeSuccess) << "the record holds the code when success runs";

    // A reply with code 0000 and no userCode counts as a success and empties the record, so an old
    // code does not survive it.
    answer(InviteRole::kCodePath, "POST",
        Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } }));
    outcome = run(CodeSignalService::beginCodeSignalRequestWith);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(record()->codeSignal(), "") << "a reply without a code clears it";

    // The step before left the record empty; a fresh value is needed to tell kept from cleared.
    record()->setCodeSignal("KEEP");
    answer(InviteRole::kCodePath, "POST",
        Value::dictionary({ { "responseCode", "0003" }, { "responseMsg", "客户号有误" } }));
    outcome = run(CodeSignalService::beginCodeSignalRequestWith);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.code, 3);
    EXPECT_EQ(outcome.message, "客户号有误");
    EXPECT_EQ(record()->codeSignal(), "KEEP") << "a failed request keeps the previous code";
}

TEST_F(InvitationServiceTest, RepliesOtherThan0000FailWithTheCodeAsANumber)
{
    launchSignedIn();
    struct Case {
        Value reply;
        long code;
        std::string message;
    };
    // Codes are read as decimal: "0012" gives 12, where an octal reading would give 10. A reply
    // with no code fails with 0, so 0 in the failure callback does not mean success, and a missing
    // message becomes empty text.
    const Case cases[] = {
        { Value::dictionary({ { "responseCode", "0012" }, { "responseMsg", "活动已结束" } }), 12,
            "活动已结束" },
        { Value::dictionary({ { "responseMsg", "无返回码" } }), 0, "无返回码" },
        { Value::dictionary({ { "responseCode", "9999" } }), 9999, "" },
    };
    for (const auto& c : cases) {
        answer(InviteRole::kSwitchPath, "GET", c.reply);
        const auto outcome = run(CodeSignalService::beginCodeSignalSwitchRequestWith);
        EXPECT_EQ(outcome.failures, 1) << c.reply.toJSON();
        EXPECT_EQ(outcome.code, c.code) << c.reply.toJSON();
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST_F(InvitationServiceTest, TheSandboxAnswersOnlyTheCallersOwnCodeAndCommissions)
{
    launchSignedIn();
    record()->setCodeSignal(demoCode());
    auto total = run(CodeSignalService::beginCodeSignalChargeRequestWith);
    EXPECT_EQ(total.reply["totalAmount"].string(), "25.00");
    auto page = run([](CodeSignalService::Success s, CodeSignalService::Failure f) {
        CodeSignalService::beginCodeSignalChargeListRequestWith("1", std::move(s), std::move(f));
    });
    EXPECT_EQ(page.reply["totalRecord"].string(), "3");
    EXPECT_EQ(page.reply["commisionDetailList"].size(), 3u);
    EXPECT_EQ(page.reply["commisionDetailList"][0]["userAlias"].string(), "13812345678");

    // Another member's code is refused, and so is another customer number.
    ASSERT_TRUE(store().execute("INSERT INTO invite_codes VALUES('someone','999','ZZZ999')"));
    // The inserted row makes ZZZ999 a code that exists but belongs to someone else, so the refusal
    // with 4 is about ownership and not about an unknown code.
    record()->setCodeSignal("ZZZ999");
    total = run(CodeSignalService::beginCodeSignalChargeRequestWith);
    EXPECT_EQ(total.failures, 1);
    EXPECT_EQ(total.code, 4);
    // The session stays the demo user's; what changes is the number in the record, and that is the
    // number the request sends.
    record()->setCustNum(std::string("999"));
    const auto code = run(CodeSignalService::beginCodeSignalRequestWith);
    EXPECT_EQ(code.failures, 1);
    // The inserted row pairs 999 with ZZZ999, so this equality alone would also hold after a
    // success; the failure count above settles it.
    EXPECT_EQ(record()->codeSignal(), "ZZZ999");
}

TEST(ChargeListInfoTest, RecordsGroupByMonthInArrivalOrderAcrossPages)
{
    // One object takes all three calls, because encodeFromDictionary adds to the groups it already
    // has.
    ChargeListInfo info;
    auto item = [](const char* alias, const char* date) {
        return Value::dictionary({ { "userAlias", alias }, { "bindDate", date }, { "amount", "10.00" } });
    };
    // The text and the number 12 among the entries are not dictionaries and are passed over,
    // leaving a and b. The group key is the date's leading year and month, so 2016-03-18 09:00:00
    // goes under 2016-03.
    info.encodeFromDictionary(Value::dictionary(
        { { "totalRecord", "5" }, { "totalPage", "2" }, { "pageSize", "10" }, { "pageNumber", "1" },
            { "commisionDetailList",
                Value::array({ item("a", "2016-03-18 09:00:00"), Value("not a record"),
                    item("b", "2016-02-26 10:00:00"), Value(12) }) } }));
    // No totals on this page: 5 and 2 from the first must stay, while pageNumber moves currentPage
    // to 2. c joins the group opened by a; d and e open groups of their own.
    info.encodeFromDictionary(Value::dictionary({ { "pageNumber", "2" },
        { "commisionDetailList",
            Value::array({ item("c", "2016-03-02 08:00:00"), item("d", ""), item("e", "2016") }) } }));
    EXPECT_EQ(info.totalCount, "5");
    EXPECT_EQ(info.totalPage, "2");
    EXPECT_EQ(info.currentPage, "2");
    // a with c, then b, d and e make four groups in order of first appearance, not sorted by
    // month.
    ASSERT_EQ(info.infoArray.size(), 4u);
    EXPECT_EQ(info.infoArray[0].month, "2016-03");
    ASSERT_EQ(info.infoArray[0].records.size(), 2u) << "a month split over two pages is one group";
    EXPECT_EQ(info.infoArray[0].records[0]->qavLoginId, "a");
    EXPECT_EQ(info.infoArray[0].records[1]->qavLoginId, "c");
    EXPECT_EQ(info.infoArray[1].month, "2016-02");
    EXPECT_EQ(info.infoArray[2].month, "") << "an empty date groups under the empty key";
    EXPECT_EQ(info.infoArray[3].month, "2016") << "a short date is its own key";
    // A page without the list changes only the counters.
    info.encodeFromDictionary(Value::dictionary({ { "totalPage", "3" } }));
    EXPECT_EQ(info.totalPage, "3");
    EXPECT_EQ(info.infoArray.size(), 4u);
}

TEST(ChargeListCellTest, NamesAreMaskedAsAddressOrMobileNumber)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // Eleven digits keep the first three and last two around six stars, 3 + 6 + 2 = 11; seven
    // digits come back whole. An empty shown text marks the address, whose exact mask is left
    // open.
    const Case cases[] = {
        { "13812345678", "138******78" },
        { "1381234", "1381234" },
        { "lily.chen@example.com", "" },
    };
    for (const auto& c : cases) {
        const std::string masked = CodeSignalChargeListCell::maskedName(c.name);
        if (std::string(c.shown).empty()) {
            EXPECT_NE(masked, c.name) << "an address is masked";
            EXPECT_NE(masked.find("***"), std::string::npos);
            EXPECT_NE(masked.find("@example.com"), std::string::npos);
        } else {
            EXPECT_EQ(masked, c.shown);
        }
    }
    auto cell = CodeSignalChargeListCell::create();
    ChargeListDTO record;
    record.qavLoginId = "13812345678";
    record.bindDate = "2016-03-18 09:12:40";
    record.amount = "10.00";
    cell->setRecord(record, false);
    EXPECT_EQ(cell->inviteNameLable()->text(), "邀请 138******78");
    EXPECT_EQ(cell->timeLable()->text(), "2016-03-18 09:12:40");
    EXPECT_EQ(cell->momeyLable()->text(), "+10.00");
    EXPECT_TRUE(cell->backLine()->isHidden()) << "only a month's first row has the line";
    // The same cell is filled again, as a table does when it reuses cells, so setRecord has to set
    // the line in both directions.
    cell->setRecord(record, true);
    EXPECT_FALSE(cell->backLine()->isHidden());
}

} // namespace
