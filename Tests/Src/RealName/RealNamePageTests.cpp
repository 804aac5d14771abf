/*
 * These tests drive the real-name pages of a launched app through its own widgets and compare what
 * the pages show with what a sandbox back end has stored and received. The fixture signs in an
 * unverified account, and its helpers open a flow or count requests. A test prepares the account,
 * a switch or a server fault first, because the pages read that state as they come up. It then
 * presents a flow over the tab bar, acts through the driver and lets the main loop go idle before
 * it checks. The tab bar, the user centre and the global data centre outlive a single page, so
 * loops dismiss or pop their pages before the next round.
 */
#include "Tests/Src/RealName/RealNameTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"
#include "Platform/Graphics/TextLayout.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"
#include "Src/QuickConfirm/BankInformation/Controller/InputBankCardNumViewController.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"

#include <gtest/gtest.h>

namespace {

using apptest::appServer;
using platform::Value;
using sandbox::HostRole;
using sandbox::RealNameRole;

// Common start for the tests below: the app is launched, an unverified account is signed in and
// the picture guide is out of the way. Tests that need another account state change it in the
// sandbox store or in the user's data before they open a page.
class RealNamePageTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as launch and sign-in build on it. A failed ASSERT in
        // SetUp makes GoogleTest skip the test body, so a test does not run on a half-started app.
        RealNameSandboxTest::SetUp();
        ASSERT_TRUE(launch());
        signInAs(RealNameRole::unverifiedAccount());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    // Selects the first tab and returns its navigation controller, ready for a push. The cast
    // gives null when the tab holds another kind of controller, so callers must check the result.
    std::shared_ptr<platform::ui::NavigationController> homeNavigation()
    {
        auto tabBar = delegate_->tabBarVC();
        tabBar->tabBarSetSelectedIndex(0);
        runMainUntilIdle();
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            tabBar->selectedViewController());
    }
    // Null means that nothing is presented over the tab bar. The tests use that as the sign that a
    // flow has ended or was not started.
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        return delegate_->tabBarVC()->presentedViewController();
    }
    // The bank page of a card, after the card-BIN check the sandbox answered for it.
    std::shared_ptr<BankInformationViewController> bankPageFor(const RealNameRole::CardBin& card)
    {
        // The id number and name go straight into the card page, so the test begins at the card
        // step without passing the identity page. They are set before the page is presented.
        auto cardPage = InputBankCardNumViewController::create();
        const auto person = RealNameRole::freeIdentity();
        cardPage->setIdNo(person.idNo);
        cardPage->setUserName(person.name);
        auto flow = KVProtocolNavigationController::initWithRootViewController(cardPage);
        // The flow type is stored before the flow is presented, so it is already there when the
        // first page loads.
        flow->userInfo().set("RealNameType", "PrimaryRealname");
        delegate_->tabBarVC()->presentViewController(flow, false);
        runMainUntilIdle();
        typeInto(cardPage->BankNumTextField(), card.cardNo);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. After a failed tap the function goes on and may return null,
        // which is why callers assert on the result.
        EXPECT_TRUE(driver().tap(cardPage->nextStepBtn()));
        return waitFor<BankInformationViewController>();
    }
    // Counts the requests on the quick-pay path whose service field equals the given name, so
    // requests for other services on that path do not add to the count. It looks at the whole list
    // the server holds for that path, not only at those since the last call.
    std::size_t signRequests(const std::string& service)
    {
        std::size_t count = 0;
        for (const auto& request :
            appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kQuickPayPath))
            if (request.field("service") == service)
                ++count;
        return count;
    }
};

// Walks one credit card through the bank page in the order a user would: refused early submit,
// expiry, CVV2, phone, code request, countdown, wrong code and clearing. Each stage relies on the
// fields filled by the one before, so the steps cannot be reordered freely.
TEST_F(RealNamePageTest, ACreditCardAsksForExpiryCvv2AndPhoneAndTheCountdownLocksThem)
{
    const auto card = RealNameRole::creditCard();
    auto bank = bankPageFor(card);
    ASSERT_TRUE(bank) << driver().describeScreen();
    // The order of the titles matters as well as their number, since the whole vector is compared.
    EXPECT_EQ(bank->bankInformationDto()->templateArray,
        (std::vector<std::string> { "有 效 期:", "C C V 2:", "手 机 号:", "校 验 码:" }));
    EXPECT_NE(driver().findByText("招商银行-信用卡"), nullptr);
    EXPECT_EQ(bank->codeNoteLabel(), nullptr) << "the bank sends the code to the typed phone";
    EXPECT_TRUE(bank->cardBackNoTextfld()->isSecureTextEntry());

    // Submit before any code was sent sends nothing.
    EXPECT_FALSE(bank->nextStepBtn()->isEnabled());
    // Calls the handler directly because the button is disabled. This checks that the handler
    // itself holds the request back, and not just the button's state.
    bank->buttonPressed(1);
    runMainUntilIdle();
    EXPECT_EQ(signRequests("quickpaySignSubmit"), 0u);

    // Done on an empty expiry takes the wheel's position, not a fixed date.
    ASSERT_TRUE(driver().tap(bank->ValidataTextfld()));
    runMainUntilIdle();
    bank->pickview()->done();
    runMainUntilIdle();
    // The expected text is read from the wheel after Done, so the year is not tied to the day of
    // the run. The month is: the next check wants 06, so the wheel must stand at June when it
    // opens.
    const std::string expected = bank->pickview()->month() + "/" + bank->pickview()->year();
    EXPECT_EQ(bank->ValidataTextfld()->text(), expected);
    EXPECT_EQ(bank->bankInformationDto()->expirationMonth, "06");
    // The field shows a four-digit year while the DTO keeps the last two digits: 2030 becomes 30
    // through substr(2).
    EXPECT_EQ(bank->bankInformationDto()->expirationYear, bank->pickview()->year().substr(2));
    // The card expires 06/30: choose that year.
    const auto& years = bank->pickview()->years();
    const auto at = std::find(years.begin(), years.end(), "2030");
    // Must hold before the subtraction below, or the end iterator would be turned into a row that
    // does not exist.
    ASSERT_NE(at, years.end());
    ASSERT_TRUE(driver().tap(bank->ValidataTextfld()));
    // Column 1 is the year. The month column is left alone, so it stays at 06 and the field reads
    // 06/2030.
    bank->pickview()->selectRow(at - years.begin(), 1);
    bank->pickview()->done();
    runMainUntilIdle();
    EXPECT_EQ(bank->ValidataTextfld()->text(), "06/2030");

    typeInto(bank->cardBackNoTextfld(), "1234");
    EXPECT_EQ(bank->cardBackNoTextfld()->text(), "123") << "a fourth CVV2 character is refused";
    typeInto(bank->phoneTextfld(), card.reservedPhone);
    (void)driver().pressReturn();
    runMainUntilIdle();
    // The code button becomes usable once expiry, CVV2 and phone are all filled in.
    ASSERT_TRUE(bank->getVerifyBtn()->isEnabled()) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(bank->getVerifyBtn()));
    // The locks checked below depend on the server's reply, so the test waits for the page to
    // record the sent code and does not just let the loop go idle.
    ASSERT_TRUE(waitUntil([&] { return bank->isGainCode(); }, 30)) << driver().describeScreen();
    auto sent = appServer().lastRequest(HostRole::BackEnd, RealNameRole::kQuickPayPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->query.find(card.reservedPhone), std::string::npos) << "the phone travels sealed";
    EXPECT_FALSE(bank->ValidataTextfld()->isEnabled());
    EXPECT_FALSE(bank->cardBackNoTextfld()->isEnabled());
    EXPECT_FALSE(bank->phoneTextfld()->isEnabled());
    // The countdown is tested on both sides of its end. After 58 the label shows 1s, and one more
    // step, 59 in all, empties it and unlocks the button and the phone field.
    advance(58);
    runMainUntilIdle();
    EXPECT_EQ(bank->countdownLabel()->text(), "1s");
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(bank->countdownLabel()->text(), "");
    EXPECT_EQ(bank->getVerifyBtn()->currentTitle(), "获取校验码");
    EXPECT_TRUE(bank->getVerifyBtn()->isEnabled());
    EXPECT_TRUE(bank->phoneTextfld()->isEnabled());

    // A wrong code leaves the page and the level as they were.
    typeInto(bank->verifyCodeTextFld(), "000000");
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(bank->nextStepBtn())) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] { return driver().findByText("校验码错误或已过期") != nullptr; }, 30))
        << driver().describeScreen();
    // The level is read from the sandbox store, not from the page, so this shows that the back end
    // did not raise the account either.
    EXPECT_EQ(RealNameRole::level(store(), RealNameRole::unverifiedAccount().loginName), "00");

    // The flow's end clears the typed secrets.
    bank->clearSecrets();
    // The CVV2 is held twice, in the text field and in the DTO, and both copies must be emptied.
    EXPECT_TRUE(bank->cardBackNoTextfld()->text().empty());
    EXPECT_TRUE(bank->bankInformationDto()->cvv2.empty());
}

// The counterpart of the credit card test: a card whose template asks for nothing but the SMS
// code.
TEST_F(RealNamePageTest, ACodeOnlyCardShowsTheNoteAndAnEnabledSmsButton)
{
    auto card = RealNameRole::demoCard();
    card.cardNo = "6222020200199887766";
    card.templateKeys = "";
    // The card has to be in the store before bankPageFor runs, because the card check made there
    // is answered from it.
    ASSERT_TRUE(RealNameRole::addCardBin(store(), card));
    auto bank = bankPageFor(card);
    ASSERT_TRUE(bank) << driver().describeScreen();
    // With an empty key list the page still adds the code row, so the list has one entry and not
    // none.
    EXPECT_EQ(bank->bankInformationDto()->templateArray, (std::vector<std::string> { "校 验 码:" }));
    ASSERT_TRUE(bank->codeNoteLabel());
    EXPECT_EQ(bank->codeNoteLabel()->text(), "请输入银行预留手机号收到的短信验证码");
    // There is no expiry, CVV2 or phone to fill in here, so the button is usable from the start,
    // unlike on the credit card page.
    EXPECT_TRUE(bank->getVerifyBtn()->isEnabled());
    // The code field keeps its 100 points and shows its whole placeholder in them.
    const auto& code = bank->verifyCodeTextFld();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->frame().size.width, 100);
    // The text is measured in the field's own font and compared with the placeholder rectangle,
    // which can be narrower than the 100-point frame.
    EXPECT_LE(platform::gfx::TextLayout::sizeOfLine(code->placeholder(), code->font()).width,
        code->placeholderRectForBounds(code->bounds()).size.width)
        << "the placeholder is cut";
}

// Opens the result page once for each stored account state and checks which of its variants the
// status reply selects.
TEST_F(RealNamePageTest, TheResultPageFollowsTheStatusReply)
{
    const auto alias = RealNameRole::unverifiedAccount().loginName;
    // One stored state, as level and advanced mark, with the page type and headline expected from
    // it. An empty headline means that the headline is not checked, not that it must be empty.
    struct Case {
        const char* level;
        const char* advanced;
        int mode;
        const char* headline;
    };
    // Level alone does not decide the type: 01 with the mark 1 gives type 3, while 01 without a
    // mark gives type 0. Level 02 gives type 1 under the same headline as type 3.
    const Case cases[] = {
        { "02", "1", 1, "初级实名认证成功" },
        { "01", "1", 3, "初级实名认证成功" },
        { "01", "", 0, "" },
    };
    for (const auto& c : cases) {
        // Stored before the page exists, since the page builds its content from the status reply.
        ASSERT_TRUE(RealNameRole::setLevel(store(), alias, c.level, "", c.advanced));
        auto result = VerifySuccessViewController::create();
        auto flow = KVProtocolNavigationController::initWithRootViewController(result);
        flow->userInfo().set("RealNameType", "PrimaryRealname");
        delegate_->tabBarVC()->presentViewController(flow, false);
        // Type, labels and buttons are settled only when the content has been built, so nothing on
        // the page is read before this.
        ASSERT_TRUE(waitUntil([&] { return result->contentBuilt(); }, 30));
        EXPECT_EQ(result->realNameSuccessType(), c.mode) << c.level;
        EXPECT_EQ(result->title(), "认证成功");
        if (c.mode == 1) {
            EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 3);
            const auto text = result->tipLabel()->attributedText();
            EXPECT_EQ(text.string(), "前期您已留存证件信息，已升级为高级实名会员，可享受更高的交易额度");
            // Counting characters from 0, index 15 is 高, where the words for the senior member
            // begin. That part is orange, and the sentence starts in grey at index 0.
            const auto orange = text.attributesAtIndex(15).foregroundColor;
            const auto grey = text.attributesAtIndex(0).foregroundColor;
            // The colours are optional values, so each is asserted before it is dereferenced.
            ASSERT_TRUE(grey);
            EXPECT_EQ(*grey, platform::gfx::Color::fromHex(0x909090));
            ASSERT_TRUE(orange);
            EXPECT_EQ(*orange, platform::gfx::Color::fromHex(0xFF5A00));
        }
        if (*c.headline) {
            EXPECT_EQ(result->tipBigLabel()->text(), c.headline);
        }
        if (c.mode == 0) {
            ASSERT_TRUE(result->primaryContent());
            // Tag 100 is the button that goes on to senior verification. Its neighbour, tag 101,
            // ends the flow and is used by the tests further down.
            ASSERT_TRUE(result->primaryContent()->viewWithTag(100));
            ASSERT_TRUE(driver().tap(result->primaryContent()->viewWithTag(100)));
            auto senior = waitFor<SeniorRealNameViewController>();
            ASSERT_TRUE(senior) << driver().describeScreen();
            EXPECT_EQ(senior->title(), "高级实名");
            EXPECT_TRUE(senior->isPushType());
            EXPECT_EQ(senior->navigationController(), flow) << "senior verification goes on in the same flow";
        }
        // Closes the flow, with the senior page if one was pushed onto it, so that the tab bar can
        // present the next case.
        flow->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(RealNamePageTest, AFailedStatusQueryStillLetsTheFlowEnd)
{
    // Set before the page is created, so that the page's own status query meets the 500 reply.
    appServer().setFault(HostRole::BackEnd, RealNameRole::kStatusPath,
        { sandbox::SandboxServer::Fault::Kind::Status, 0, 500, 1 });
    auto result = VerifySuccessViewController::create();
    auto flow = KVProtocolNavigationController::initWithRootViewController(result);
    delegate_->tabBarVC()->presentViewController(flow, false);
    ASSERT_TRUE(waitUntil([&] { return result->contentBuilt(); }, 30));
    // A failed query gives type 0, the same as level 01 without the mark. The page therefore still
    // offers the button with tag 101, and the user can leave.
    EXPECT_EQ(result->realNameSuccessType(), 0);
    ASSERT_TRUE(result->primaryContent());
    ASSERT_TRUE(driver().tap(result->primaryContent()->viewWithTag(101))) << driver().describeScreen();
    EXPECT_TRUE(waitUntil([&] { return presented() == nullptr; }));
}

TEST_F(RealNamePageTest, TheHomePageActsByItsState)
{
    auto navigation = homeNavigation();
    ASSERT_TRUE(navigation);
    struct Case {
        int state;
        const char* row;
        const char* seniorTitle; // empty: no flow
    };
    // The row text does not decide the action. States 6 and 3 show the same row, but 6 opens a
    // flow while 3 answers with a tip that an application is still pending.
    const Case cases[] = {
        { 1, "去高级实名认证", "高级实名" },
        { 5, "去高级实名认证", "高级实名" },
        { 6, "更新证件", "更新证件" },
        { 3, "更新证件", "" },
    };
    {
        // The help button opens the real-name help page of the static host.
        auto home = RealNameHomePageViewController::create();
        navigation->pushViewController(home, false);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("帮助")) << driver().describeScreen();
        // Waits for the top page to change before the cast, because the help page need not be
        // there as soon as the tap returns.
        ASSERT_TRUE(waitUntil([&] { return navigation->topViewController() != home; }));
        auto help = std::dynamic_pointer_cast<HelpCenterWebViewController>(navigation->topViewController());
        ASSERT_TRUE(help);
        EXPECT_EQ(help->address(),
            RealNameSettings::staticResourceBaseURL() + "/html/help/index.html?helpType=1#1");
        navigation->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
    for (const auto& c : cases) {
        auto home = RealNameHomePageViewController::create();
        // State and id number are set before the push, so the page shows them from its first
        // layout.
        home->setRealNameType(c.state);
        home->setIdNo("110105198805123454");
        navigation->pushViewController(home, false);
        runMainUntilIdle();
        // Only the first and last of the 18 characters of the id number stay readable on the page.
        EXPECT_NE(driver().findByText("1****************4"), nullptr) << driver().describeScreen();
        ASSERT_TRUE(driver().tapText(c.row)) << c.state << driver().describeScreen();
        runMainUntilIdle();
        if (*c.seniorTitle) {
            ASSERT_TRUE(waitUntil([&] { return presented() != nullptr; })) << c.state;
            auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(presented());
            ASSERT_TRUE(flow);
            EXPECT_EQ(flow->userInfo()["RealNameType"].string(), "SeniorRealNameType");
            auto senior
                = std::dynamic_pointer_cast<SeniorRealNameViewController>(flow->viewControllers().front());
            ASSERT_TRUE(senior);
            EXPECT_EQ(senior->title(), c.seniorTitle);
            // A result, NO too, refreshes the page.
            const auto before
                = appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kStatusPath).size();
            // The flow is dismissed first and reports afterwards. The local shared pointer keeps
            // it alive for that late call.
            flow->dismissViewControllerAnimated(false);
            runMainUntilIdle();
            flow->reportSeniorRealNameResult(false, Value());
            // Compared with a count taken just before, since earlier cases have sent status
            // queries of their own. One result must lead to one new query.
            ASSERT_TRUE(waitUntil([&] {
                return appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kStatusPath).size()
                    == before + 1;
            }));
            // The state set by hand, for example 1, is replaced by 0 from the reply, because the
            // signed-in account is still unverified. This shows that the page uses the answer and
            // does not merely ask for it.
            ASSERT_TRUE(waitUntil([&] { return home->realNameType() == 0; }, 30))
                << "the account is not verified";
        } else {
            EXPECT_EQ(presented(), nullptr);
            EXPECT_NE(driver().findByText("您当前有未完结的更新证件申请，不得重复提交申请"), nullptr);
            const auto before
                = appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kStatusPath).size();
            // The tip goes after its time.
            ASSERT_TRUE(waitUntil(
                [&] {
                    return driver().findByText("您当前有未完结的更新证件申请，不得重复提交申请") == nullptr;
                },
                10));
            ASSERT_TRUE(driver().tapText("点击刷新实名状态")) << driver().describeScreen();
            ASSERT_TRUE(waitUntil([&] {
                return appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kStatusPath).size()
                    == before + 1;
            }));
        }
        // Takes this case's home page off the stack, so that text lookups in the next case cannot
        // match rows left from this one.
        navigation->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// With frozen funds, the skip button opens a question first. 确定 leads to senior verification
// inside the same flow, and 取消 ends the flow.
TEST_F(RealNamePageTest, FrozenFundsAskBeforeTheSkipEndsTheFlow)
{
    // Set on the signed-in user's data after the fixture's sign-in, and it holds for both rounds
    // of the loop.
    UserCenter::defaultCenter().userInfoDTO()->setIsFoundFreeze(true);
    for (const char* answer : { "确定", "取消" }) {
        auto result = VerifySuccessViewController::create();
        auto flow = KVProtocolNavigationController::initWithRootViewController(result);
        flow->userInfo().set("RealNameType", "PrimaryRealname");
        delegate_->tabBarVC()->presentViewController(flow, false);
        ASSERT_TRUE(waitUntil([&] { return result->contentBuilt(); }, 30));
        ASSERT_TRUE(driver().tap(result->primaryContent()->viewWithTag(101)));
        runMainUntilIdle();
        auto alert = BBAlertView::getStackTopAlertView();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->bodyTextLabel()->text(), VerifySuccessViewController::kFrozenText);
        ASSERT_TRUE(driver().tapAlertButton(answer));
        if (std::string(answer) == "确定") {
            auto senior = waitFor<SeniorRealNameViewController>();
            ASSERT_TRUE(senior) << driver().describeScreen();
            EXPECT_EQ(senior->navigationController(), flow);
            flow->dismissViewControllerAnimated(false);
        }
        // This check covers two ways out. After 确定 the test has dismissed the flow itself, while
        // after 取消 the answer alone must have closed it.
        EXPECT_TRUE(waitUntil([&] { return presented() == nullptr; })) << answer;
        // The alert must be gone before the next round, or the lookup of the top alert could
        // return this one again.
        ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
    }
}

// With the module status at close, the page shows the switch's own description in place of the
// name and number form.
TEST_F(RealNamePageTest, AClosedSwitchLeavesTheIdentityPageWithoutItsForm)
{
    auto switches = std::make_shared<QavSwitchDTO>();
    auto verify = std::make_shared<AppsSwitch>();
    verify->setModuleStatus("close");
    verify->setModuleDesc("实名认证系统升级中，请稍后再试");
    switches->setRealNameVerifyDto(verify);
    // The data centre is shared by the whole process, so the present switches are kept and put
    // back at the end. The checks in between are EXPECTs, which do not return early, so a failed
    // one still reaches the restoring line.
    auto saved = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    // Must precede the creation of the page, which is expected to find the switch already closed.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    auto identity = IdentityInformationViewController::create();
    auto flow = KVProtocolNavigationController::initWithRootViewController(identity);
    delegate_->tabBarVC()->presentViewController(flow, false);
    runMainUntilIdle();
    EXPECT_FALSE(identity->formInstalled());
    EXPECT_EQ(identity->nameField(), nullptr);
    EXPECT_NE(driver().findByText("实名认证系统升级中，请稍后再试"), nullptr) << driver().describeScreen();
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(saved);
}

// Checks the number at the end of editing, first with an empty field and then with one digit too
// few. The two cases have different messages.
TEST_F(RealNamePageTest, TheCardNumberIsCheckedWhenItsEditingEnds)
{
    auto cardPage = InputBankCardNumViewController::create();
    auto flow = KVProtocolNavigationController::initWithRootViewController(cardPage);
    delegate_->tabBarVC()->presentViewController(flow, false);
    runMainUntilIdle();
    auto field = cardPage->BankNumTextField();
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_NE(driver().findByText("请输入银行卡号！"), nullptr) << driver().describeScreen();
    // Moves the clock on so that the message for the empty field has time to go before the second
    // entry.
    advance(10);
    runMainUntilIdle();
    typeInto(field, "62220202001122");
    // Digits are shown in groups of four: 14 digits make 4+4+4+2 with three spaces, 17 characters
    // in all. The button's limit counts digits, not characters.
    EXPECT_EQ(field->text(), "6222 0202 0011 22");
    EXPECT_TRUE(cardPage->nextStepBtn()->isEnabled()) << "14 digits, 17 characters";
    // Removes the last digit and leaves 13, the highest count at which the button is off again. 13
    // and 14 together pin the limit from both sides.
    ASSERT_TRUE(driver().deleteBackward());
    runMainUntilIdle();
    EXPECT_FALSE(cardPage->nextStepBtn()->isEnabled()) << "13 digits";
    ASSERT_TRUE(driver().tapText("完成"));
    runMainUntilIdle();
    // A number that is too short does not hold the keyboard: the field gives up focus and the
    // message follows.
    EXPECT_FALSE(field->isFirstResponder()) << field->text();
    runMainUntilIdle();
    EXPECT_TRUE(waitUntil([&] { return driver().findByText("请输入正确的银行卡号") != nullptr; }, 2))
        << driver().describeScreen();
}

// Follows both scanners in one flow. The page that opened the scanner locks its camera, takes the
// result and unlocks the camera when it is on top again.
TEST_F(RealNamePageTest, TheCamerasFillTheIdentityAndTheCardNumberWhenThePagesComeBack)
{
    auto identity = IdentityInformationViewController::create();
    auto flow = KVProtocolNavigationController::initWithRootViewController(identity);
    delegate_->tabBarVC()->presentViewController(flow, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(identity->cameraButton()));
    auto scanner = waitFor<KVQCRViewController>();
    ASSERT_TRUE(scanner) << driver().describeScreen();
    // Type 2 is the identity card scan, and the card page below opens the same scanner class with
    // type 1.
    EXPECT_EQ(scanner->type(), 2);
    EXPECT_FALSE(identity->cameraCanClick()) << "one camera at a time";
    // A recognition: the page hands its result over, then leaves.
    scanner->sendObject(Value::dictionary({ { "InputType", "identityCard_type" },
        { "InputNameStr", "李晓华" }, { "InputIdNoStr", "110105198805123454" } }));
    // The pop comes after the result was sent, so the identity page already has the data when it
    // returns to the top.
    flow->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return flow->topViewController() == identity; }));
    EXPECT_EQ(identity->nameField()->text(), "李晓华");
    // The scanned number comes without spaces and is shown as 6, 8 and 4 characters, the same
    // grouping as for typed input being left to the field.
    EXPECT_EQ(identity->numberField()->text(), "110105 19880512 3454");
    EXPECT_TRUE(identity->cameraCanClick());
    EXPECT_TRUE(identity->nextButton()->isEnabled());

    auto cardPage = InputBankCardNumViewController::create();
    flow->pushViewController(cardPage, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(cardPage->btnCamera()));
    auto cardScanner = waitFor<KVQCRViewController>();
    ASSERT_TRUE(cardScanner);
    EXPECT_EQ(cardScanner->type(), 1);
    // The card page locks its camera through the button's enabled state, where the identity page
    // uses a separate flag.
    EXPECT_FALSE(cardPage->btnCamera()->isEnabled());
    // The InputType strings differ in letter case, bankCard_Type here and identityCard_type above,
    // so they must be copied exactly.
    cardScanner->sendObject(
        Value::dictionary({ { "InputType", "bankCard_Type" }, { "CardNumber", "6222020200112233445" } }));
    flow->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return flow->topViewController() == cardPage; }));
    // 19 digits give four full groups and a last one of three.
    EXPECT_EQ(cardPage->BankNumTextField()->text(), "6222 0202 0011 2233 445");
    EXPECT_TRUE(cardPage->nextStepBtn()->isEnabled());
    EXPECT_TRUE(cardPage->btnCamera()->isEnabled());
    ASSERT_TRUE(driver().tap(cardPage->bankListButton()));
    ASSERT_TRUE(waitUntil([&] { return flow->topViewController() != cardPage; }));
    // The bank-card pages' supported-bank list, opened by its class name.
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*flow->topViewController()), "OpenFastBankListViewController");
    // The class name alone is not enough, so the page must also not be a KVNamedPage.
    EXPECT_FALSE(std::dynamic_pointer_cast<KVNamedPage>(flow->topViewController())) << "the real page";
}

} // namespace
