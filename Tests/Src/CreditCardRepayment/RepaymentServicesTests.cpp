// The repayment services against the sandbox over HTTPS, signed in: what the request carries, and how
// refusals, the template and the risk check are read; and the home page's states.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Device/MessageComposer.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/Foundation/Text.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/CreditCardRepayment/View/KVCCRView.h"
#include "Sandbox/Backend/Static/BankIconRole.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/UI/Button.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"

namespace {

using platform::Value;
using sandbox::CreditRepaymentRole;
using sandbox::HostRole;

// One recorder serves the three services, so a test can hand the same object to several of them
// and wait on a single running count. The fields are overwritten, not cleared: the product reply
// leaves overLimitCode alone, and the risk and order replies leave config alone, so a field can
// still hold what an earlier callback put there.
struct ConfigOutcome : KVCCRProductConfigServiceDelegate, RepayRiskControlDelegate, RepayCreateOrderDelegate {
    int calls = 0;
    bool result = false;
    std::optional<std::string> message;
    std::optional<std::string> overLimitCode;
    std::shared_ptr<KVCCRConfigDTO> config;
    void repaymentProductConfigWithResult(
        bool r, const std::shared_ptr<KVCCRConfigDTO>& data, const std::optional<std::string>& m) override
    {
        ++calls, result = r, config = data, message = m;
    }
    void repayRiskControlWithResult(
        bool r, const std::optional<std::string>& m, const std::optional<std::string>& code) override
    {
        ++calls, result = r, message = m, overLimitCode = code;
    }
    // The order object is dropped here. The test judges a refused order by the flag, the texts and
    // the rows in the store.
    void repayCreateOrderWithReuslt(bool r, const std::optional<std::string>& m,
        const std::shared_ptr<KVRepayCreateOrderDTO>&, const std::optional<std::string>& code) override
    {
        ++calls, result = r, message = m, overLimitCode = code;
    }
};

class RepaymentServicesTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        // The base installs the sandbox roles and seeds the demo cards, which has to happen before
        // the app launches against them. Signing in comes last because it needs the running app.
        RepaymentAppTest::SetUp();
        launchApp();
        signInDemo();
    }
    // The path answers this reply (encrypted for the caller) from now on.
    void answer(const std::string& path, Value reply)
    {
        // A later call for the same path takes the place of the earlier one, which the tests use
        // to change replies midway. The reply is captured by value because the handler runs long
        // after this call has returned, and it is encrypted per request since the envelope needs
        // the caller's own request.
        sandboxtest::overrideHandler(apptest::appServer(), HostRole::BackEnd, "GET",
            std::string(CreditRepaymentRole::kBasePath) + path,
            [reply](const sandbox::SandboxRequest& request) {
                return apptest::appEnvelope().encryptedReply(request, reply);
            });
    }
    // Opens the newest request on the path and gives back its decrypted fields. The checks are
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value; with no
    // request the caller gets an empty Value after the failure is recorded.
    Value lastFields(const std::string& path)
    {
        auto request = apptest::appServer().lastRequest(
            HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + path);
        EXPECT_TRUE(request) << path;
        if (!request)
            return {};
        // The business fields travel inside the encrypted data, so a third field in the query
        // would mean that something went out in the open.
        EXPECT_EQ(request->queryFields.size(), 2u) << "exactly service and data";
        EXPECT_TRUE(request->secure);
        // Data that cannot be opened becomes an empty Value, so the caller's own comparisons go on
        // from there.
        return apptest::appEnvelope().openData(*request).value_or(Value());
    }
};

TEST_F(RepaymentServicesTest, RefusalsCarryTheirDescriptionOrTheFallbackAndTheLimitCode)
{
    // Both services below report to this one recorder, so the expected count runs on from 1 to 4
    // across them.
    auto outcome = std::make_shared<ConfigOutcome>();
    KVCCRProductConfigService config;
    config.delegate = outcome;
    config.repaymentProductConfigRequset(std::nullopt);
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_EQ(outcome->message, "产品不存在");
    const auto sent = lastFields("queryProductConfig.do");
    EXPECT_EQ(sent["partner"].string(), "KV_IPHONE");
    EXPECT_EQ(sent["productId"].string(), "") << "a missing product id still goes, empty";

    // The description is present but empty, which must count the same as having none: the caller
    // sees the fallback message and not a blank one.
    answer("queryProductConfig.do", Value::dictionary({ { "is_success", "F" }, { "desc", "" } }));
    config.repaymentProductConfigRequset(std::string("P_CMB"));
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 2; }, 30));
    EXPECT_EQ(outcome->message, KVCCRRequest::kFallbackMessage);

    // Over the month's limit of a primary real name: the order is refused with the limit code.
    ASSERT_TRUE(CreditRepaymentRole::setMonthLimit(store(), "01", 100, "0P_1M_2WRZ"));
    // The limit set above is for the real name state 01, and this puts the demo account into the
    // matching state. Without it the limit would not be the one applied to the order.
    store().execute("UPDATE payment_accounts SET real_name = '1' WHERE alias = ?", { demo().loginName });
    KVRepayCreateOrderService order;
    order.delegate = outcome;
    // The 500 asked for here is over the limit of 100 just set.
    order.repayCreateOrderRequest("R0001", "P_CMB", "6225750012345678", "王小明", "500", "");
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 3; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_EQ(outcome->overLimitCode, "0P_1M_2WRZ");
    // The refusal has to leave nothing behind: an order row written before the limit check would
    // show up here.
    EXPECT_TRUE(CreditRepaymentRole::orders(store(), demo().loginName).empty());

    // A card of another account is not this session's to repay.
    store().execute("UPDATE repay_cards SET alias = 'someone' WHERE remind_id = 'R0002'");
    // The limit is raised far above 500 first, so that the amount cannot be the reason for the
    // next refusal and the card's owner is what decides it.
    ASSERT_TRUE(CreditRepaymentRole::setMonthLimit(store(), "01", 100000000, "0P_1M_2WRZ"));
    order.repayCreateOrderRequest("R0002", "P_ICBC", "6253300087654321", "王小明", "500", "");
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 4; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_EQ(outcome->message, "卡信息不存在");
}

// Neither reply uses is_success: the template is judged by responseCode and the risk check by
// result. Both requests also go without the partner field that the product query carries.
TEST_F(RepaymentServicesTest, TheTemplateAndTheRiskCheckHaveTheirOwnReplies)
{
    struct Template {
        int calls = 0;
        bool result = false;
        std::optional<std::string> message;
        std::optional<Value> dictionary;
    };
    // Shared ownership keeps the record alive for the callback, which holds its own copy of the
    // pointer until the reply comes.
    auto got = std::make_shared<Template>();
    auto record = [got](bool r, const std::optional<std::string>& m, const std::optional<Value>& d) {
        ++got->calls, got->result = r, got->message = m, got->dictionary = d;
    };
    answer("getRepayTransactionTemplate.do",
        Value::dictionary(
            { { "responseCode", "0000" }, { "isNeedCardNo", "Y" }, { "templateContent", "CC#XXXX" } }));
    // This call takes a callback instead of a delegate, so no service object has to be kept alive
    // while waiting.
    KVCCRProductConfigService::requestSMSTemplate(std::string("CMB"), record, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return got->calls == 1; }, 30));
    ASSERT_TRUE(got->result && got->dictionary);
    // The reply above has no bankTelNo at all. The service fills the key in, so a reader of the
    // dictionary finds a text and not a null.
    EXPECT_EQ((*got->dictionary)["bankTelNo"].string(), "") << "a missing number is the empty text";
    EXPECT_EQ((*got->dictionary)["isNeedCardNo"].string(), "Y");
    EXPECT_TRUE(lastFields("getRepayTransactionTemplate.do")["partner"].isNull());

    answer("getRepayTransactionTemplate.do", Value::dictionary({ { "responseCode", "0001" } }));
    // The bank code is left out, yet the answer is fixed by the handler, so the outcome rests on
    // the response code 0001 alone.
    KVCCRProductConfigService::requestSMSTemplate(std::nullopt, record, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return got->calls == 2; }, 30));
    EXPECT_FALSE(got->result);
    // A refused product query turns a missing description into the fallback message, whereas here
    // the absence is passed on as it is.
    EXPECT_FALSE(got->message) << "no fallback for the template";

    auto outcome = std::make_shared<ConfigOutcome>();
    KVRepayRiskControlService risk;
    risk.delegate = outcome;
    struct Risk {
        Value reply;
        bool passes;
        std::optional<std::string> message;
    };
    int calls = 0;
    // The codes 13 and 00 both pass and bring no message. Code 01 has no message of its own and so
    // gets the fallback, while 02 keeps the text it came with.
    for (const Risk& r : { Risk { Value::dictionary({ { "result", "13" } }), true, std::nullopt },
             Risk { Value::dictionary({ { "result", "00" } }), true, std::nullopt },
             Risk { Value::dictionary({ { "result", "01" }, { "overLimitCode", "P0502" } }), false,
                 std::string(KVCCRRequest::kFallbackMessage) },
             Risk { Value::dictionary({ { "result", "02" }, { "message", "风险交易" } }), false,
                 std::string("风险交易") } }) {
        answer("repayRiskControll.do", r.reply);
        risk.repayRiskControlRequest("6225750012345678", "100");
        // The recorder is not reset between rounds, so the wait is for one more than the replies
        // already counted: 1 in the first round, 4 in the last.
        ASSERT_TRUE(runMainUntil([&] { return outcome->calls == calls + 1; }, 30));
        ++calls;
        EXPECT_EQ(outcome->result, r.passes) << r.reply.toJSON();
        EXPECT_EQ(outcome->message, r.message) << r.reply.toJSON();
    }
    // This reads the request of the fourth round, though the card and amount were the same in all
    // four.
    const auto sent = lastFields("repayRiskControll.do");
    EXPECT_TRUE(sent["partner"].isNull());
    // The call passes a card number and an amount only. The payer's account comes from the
    // signed-in user and the event code from the service itself.
    EXPECT_EQ(sent["payerAccountNo"].string(), demo().accountNo);
    EXPECT_EQ(sent["eventCode"].string(), "E0303");
}

TEST_F(RepaymentServicesTest, WithoutSavedCardsTheHomePageShowsOnlyTheAddCardArea)
{
    // The cards go before the page is created, so its first query already finds none.
    store().execute("DELETE FROM repay_cards");
    auto page = KVCreditCardRootViewController::create();
    home()->pushViewController(page, false);
    ASSERT_TRUE(runMainUntil([&] { return page->addCardView() != nullptr; }, 30))
        << driver().describeScreen();
    // The area can be up before the rest of the page has settled, and the checks for absent things
    // below mean little until it has.
    runMainUntilIdle();
    EXPECT_TRUE(page->bankArr().empty());
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem()) << "no menu without cards";
    EXPECT_TRUE(driver().findByText("添加信用卡"));

    // A refusal of another text is a tip; the page keeps what it showed.
    answer("mycreditQuery.do", Value::dictionary({ { "is_success", "F" }, { "desc", "系统维护中" } }));
    // Opening and closing a second page makes the cards be asked for again, now under the refusal
    // set above. Without animation the first page is back on top at once, ready for the last
    // check.
    home()->pushViewController(KVCreditCardRootViewController::create(), false);
    home()->popViewControllerAnimated(false);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("系统维护中") != nullptr; }, 30));
    EXPECT_TRUE(driver().findByText("添加信用卡"));
}

TEST_F(RepaymentServicesTest, TheSmsToTheBankNeedsBothTemplateTextsAndADeviceThatSendsTexts)
{
    // The composer is shared by the whole process, so it is reset before each round and once more
    // at the end to leave nothing for the next test.
    auto& composer = platform::device::MessageComposer::shared();
    auto card = std::make_shared<KVMyCreditCardQueryDTO>();
    // The card is built by hand and not fetched, which fixes the number whose last four digits,
    // 5678, are expected in the text message.
    card->encodeFromDictionary(Value::dictionary({ { "bankName", "招商银行" }, { "bankCode", "CMB" },
        { "cardNo", "6225750012345678" }, { "remindId", "R0001" }, { "productId", "P_CMB" } }));
    for (bool canSend : { false, true }) {
        composer.reset();
        // The device's ability is set before the form exists, so the form cannot have read the
        // other setting.
        composer.setCanSendText(canSend);
        auto form = KVCCRViewController::create();
        form->setRepaymentDTO(card);
        home()->pushViewController(form, false);
        // Waiting for the template in both rounds matters most when the device cannot text: the
        // button would be hidden without a template too, and the check below would then prove
        // nothing about the device.
        ASSERT_TRUE(runMainUntil([&] { return !form->smsTemplateDto().bankTelNo.empty(); }, 30));
        runMainUntilIdle();
        EXPECT_EQ(form->repaymentView()->smsButton()->isHidden(), !canSend) << canSend;
        if (canSend) {
            ASSERT_TRUE(driver().tap(form->repaymentView()->smsButton()));
            ASSERT_TRUE(composer.isComposing());
            EXPECT_EQ(composer.recipients(), std::vector<std::string> { "95555" });
            EXPECT_EQ(composer.body(), "CC#5678") << "the card's last four in place of XXXX";
            // Stands in for the user sending the message; the composer must then be closed before
            // the form is left.
            EXPECT_TRUE(composer.finish(platform::device::MessageComposeResult::Sent));
            EXPECT_FALSE(composer.isComposing());
        }
        // Takes the form off again so that the second round starts from the same stack as the
        // first.
        home()->popViewControllerAnimated(false);
        runMainUntilIdle();
    }
    composer.reset();
}

TEST_F(RepaymentServicesTest, TheMenuOpensTheHelpPageOfTheStaticHost)
{
    auto page = KVCreditCardRootViewController::create();
    home()->pushViewController(page, false);
    // The menu button exists only when there are cards, so they have to be in before it is looked
    // for.
    ASSERT_TRUE(runMainUntil([&] { return !page->bankArr().empty(); }, 30));
    runMainUntilIdle();
    // Whatever the launch opened over the home tab meanwhile, the cards page is on top.
    home()->popToViewController(page, false);
    runMainUntilIdle();
    ASSERT_EQ(home()->topViewController(), page) << driver().describeScreen();
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem()) << "the menu with cards";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("KVCreditCardRoot_more")));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("还款记录"));
    // The menu closes itself inside the tap; the page it opens shows the choice.
    ASSERT_TRUE(driver().findByText("帮助中心"));
    ASSERT_TRUE(driver().tapText("帮助中心")) << driver().describeScreen();
    std::shared_ptr<KVWebViewController> help;
    // The help page must be on top with the cards page directly below it, so that going back
    // returns to the cards. The size is tested first because size() - 2 is unsigned and would wrap
    // round on a shorter stack.
    ASSERT_TRUE(runMainUntil(
        [&] {
            help = std::dynamic_pointer_cast<KVWebViewController>(home()->topViewController());
            return help && home()->viewControllers().size() >= 2
                && home()->viewControllers()[home()->viewControllers().size() - 2] == page;
        },
        10));
    // Only the scheme and the path are compared, as the sandbox decides the host and port in
    // between.
    EXPECT_TRUE(platform::Text::hasSuffix(help->webUrlStr(), KVCreditCardRootViewController::kHelpPath));
    EXPECT_TRUE(platform::Text::hasPrefix(help->webUrlStr(), "https://"));
}

} // namespace

namespace {

// The saved cards carry their bank's mark from the static host (the bank rows name no picture of their
// own), and each card of the home page shows that picture, not the grey default.
TEST_F(RepaymentServicesTest, TheSavedCardsShowTheirBanksMarkFromTheStaticHost)
{
    // The fixture's server starts from no handlers; the static host's marks are the back end's.
    sandbox::BankIconRole::install(apptest::appServer());
    // The page is created after the marks are installed, since it asks for the pictures as soon as
    // its cards arrive.
    auto page = KVCreditCardRootViewController::create();
    home()->pushViewController(page, false);
    ASSERT_TRUE(runMainUntil([&] { return !page->bankArr().empty(); }, 30)) << driver().describeScreen();
    // The address is built from the bank code: a card with code CMB is expected at the folder
    // followed by CMB.png.
    const std::string folder = apptest::appServer().baseURL(HostRole::StaticResources, true)
        + sandbox::BankIconRole::kPrefix + "80px/";
    for (const auto& card : page->bankArr()) {
        EXPECT_EQ(card->iconUrl, folder + card->bankCode + ".png") << card->bankName;
    }
    // One section per card.
    const long cards = page->bankListTableView()->numberOfSections();
    ASSERT_EQ(cards, static_cast<long>(page->bankArr().size()));
    // Each card is row 0 of its own section, so the section number is also the card's place in the
    // list.
    for (long section = 0; section < cards; ++section) {
        // The row shown now (a reload may hand the row another cell).
        auto shownIcon = [&]() -> std::shared_ptr<EGOImageView> {
            // The cell is looked up anew on every call instead of being kept. A missing cell, or
            // one of another type, gives null, which the wait below treats as not ready yet.
            auto cell = std::dynamic_pointer_cast<KVCCRListTableViewCell>(
                page->bankListTableView()->cellForRowAtIndexPath({ 0, section }));
            return cell ? cell->iconView() : nullptr;
        };
        ASSERT_TRUE(shownIcon()) << section;
        ASSERT_TRUE(runMainUntil(
            [&] {
                auto icon = shownIcon();
                // Having an image is not enough, because the placeholder is an image too; the mark
                // counts as loaded only once the view shows something else.
                return icon && icon->image() && icon->image() != icon->placeholderImage();
            },
            30))
            << "card " << section << " keeps the default picture";
    }
    // Taken after the loop, when the wait for every card's mark has succeeded.
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/repay-home-bank-marks.png"));
}

} // namespace
