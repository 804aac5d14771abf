// The campus card's first recharge reached from the home grid as a user reaches it, against the
// sandbox over HTTPS on the manual clock: the located city's first school, the form's checks, the
// application, the confirmation with a contact's number, the cashier and the success page; the card's
// unsettled amount afterwards.

#include "Tests/Src/CampusCard/CampusCardTestSupport.h"

#include "Platform/Device/AddressBook.h"
#include "Platform/UI/Button.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/PickerView.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/UI/WebView/WebView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Src/CampusCard/Controller/CampusAreaViewController.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/CampusCard/Controller/ContainerCommonController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Platform/Foundation/Clock.h"
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"

namespace {

using platform::device::AddressBook;
using platform::device::AddressBookPerson;
using sandbox::CampusCardRole;
using sandbox::HostRole;

// The flow runs from the home grid over the zone page and the form to the confirmation, and a
// single card record carries the school, the card and the phone number along. The tests read the
// pages' fields and the sandbox's order table side by side, so a page that looks right but sends
// something else is noticed. Time moves by explicit advances, which is why they stand between the
// steps.
class CampusCardFlowTest : public campustest::CampusCardAppTest {
protected:
    void SetUp() override
    {
        CampusCardAppTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone. Without this test
        // the body would go on with an app that isn't ready.
        if (HasFatalFailure())
            return;
        // The address book is shared by the whole process. It is emptied first, so the one contact
        // below is the one the picker can show.
        AddressBook::reset();
        AddressBookPerson lei;
        lei.lastName = "李";
        lei.firstName = "雷";
        // The number is stored as bare digits; the confirmation page groups them for display.
        lei.phones = { "13800138222" };
        AddressBook::setPeople({ lei });
    }
    void TearDown() override
    {
        // The contacts are removed again so that the next test doesn't inherit them.
        AddressBook::reset();
        CampusCardAppTest::TearDown();
    }
    // From the home grid's "校园专区" through the sign-in to the form with its city and school chosen.
    std::shared_ptr<CardRechargeWriteViewController> openForm()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("校园专区"));
        signInIfAsked();
        auto zone = waitForTop<CampusAreaViewController>();
        if (!zone)
            return nullptr;
        // The grid fills once the switch states are in.
        EXPECT_TRUE(runMainUntil([&] { return zone->cellCount() > 0; }, 30)) << driver().describeScreen();
        // The cells exist at this point. The extra second and the idle run let the grid finish
        // before a tile is tapped.
        advance(1);
        runMainUntilIdle();
        // Without cards recharged before, the home becomes the first recharge form.
        auto container = openHomeFromZone();
        if (!container)
            return nullptr;
        EXPECT_EQ(container->title(), "一卡通充值");
        auto form = container->form();
        if (!form)
            return nullptr;
        // The label shows the prompt until a city is set, so any other text means the choice has
        // been made.
        EXPECT_TRUE(runMainUntil(
            [&] { return form->cityNameLbl()->text() != CardRechargeWriteViewController::kCityPrompt; }, 30))
            << driver().describeScreen();
        return form;
    }
};

TEST_F(CampusCardFlowTest, TheFirstRechargeGoesFromTheLocatedCityToThePaidCard)
{
    auto form = openForm();
    ASSERT_TRUE(form);
    // Nobody located: 南京市 and its first school.
    EXPECT_EQ(form->cityNameLbl()->text(), "南京市");
    EXPECT_EQ(
        form->campusTextBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""), "南京大学");
    // The label and the record are filled separately. The record is what the application sends, so
    // its school is checked as well.
    EXPECT_EQ(form->campusCardInforDTO()->schoolId, "S1001");
    // The school alone isn't enough: the button stays disabled until the card number, the name and
    // the amount are entered.
    EXPECT_FALSE(form->nextStepBtn()->isEnabled());

    ASSERT_TRUE(typeInto(form->cardNumberTextFld(), "2026001"));
    ASSERT_TRUE(driver().tap(form->cardNmaeTextFld()));
    ASSERT_TRUE(driver().commitText("张三"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    // Two rules act one after the other. While typing, "0100" is cut to three characters, "010";
    // when editing ends it is read as a number and becomes "10".
    ASSERT_TRUE(typeInto(form->cardAmountTextFld(), "0100"));
    EXPECT_EQ(form->cardAmountTextFld()->text(), "010") << "at most 3 characters";
    (void)driver().pressReturn();
    runMainUntilIdle();
    EXPECT_EQ(form->cardAmountTextFld()->text(), "10") << "read as a whole number";
    ASSERT_TRUE(driver().tap(form->cardAmountTextFld()));
    // Two characters are deleted because the field now holds "10", not what was typed.
    ASSERT_TRUE(driver().deleteBackward(2));
    ASSERT_TRUE(driver().typeText("100"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(form->nextStepBtn()->isEnabled());
    advance(7);
    ASSERT_TRUE(driver().tap(form->nextStepBtn())) << driver().describeScreen();

    auto confirm = waitForTop<CardRechargeEnterViewController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), "充值确认");
    EXPECT_EQ(confirm->nameLabel()->text(), "张三(2026001)");
    // The school's logo from the static host (the served picture is 90 wide).
    ASSERT_TRUE(confirm->schoolImageView()->imageURL());
    EXPECT_TRUE(platform::Text::hasSuffix(*confirm->schoolImageView()->imageURL(), "/campus/logo/S1001.png"));
    // Having an image isn't enough, as a placeholder could satisfy that. The width of 90
    // identifies the picture that came from the server.
    EXPECT_TRUE(runMainUntil(
        [&] {
            auto image = confirm->schoolImageView()->image();
            return image && image->size().width == 90;
        },
        10))
        << (confirm->schoolImageView()->image() ? confirm->schoolImageView()->image()->size().width : -1.0);
    // The confirmation shows the whole 100 yuan, with the discount of 1.00 on its own line and not
    // taken off here.
    EXPECT_EQ(confirm->amountTextField()->text(), "100 元");
    EXPECT_TRUE(confirm->hasDiscount());
    EXPECT_TRUE(driver().findByText("优惠金额:"));
    EXPECT_TRUE(driver().findByText("1.00 元"));
    auto apply = apptest::appServer().lastRequest(HostRole::BackEnd, CampusCardRole::kApplyPath);
    ASSERT_TRUE(apply);
    EXPECT_EQ(apply->method, "POST");

    // The contacts button's title fits the button whole.
    auto contacts = confirm->addressBookBtn();
    ASSERT_TRUE(contacts->titleLabel());
    // The title is measured in the label's own font and compared with the label's width, so a
    // longer title or a larger font that would be cut off fails here.
    EXPECT_LE(
        platform::gfx::TextLayout::sizeOfLine(contacts->currentTitle(), contacts->titleLabel()->font()).width,
        contacts->titleLabel()->bounds().size.width)
        << contacts->currentTitle();

    // The contacts consent until "确定", then a contact's number for the SMS.
    Config::currentConfig().setIsFirstSelectAddressBook(true);
    // The flag was set just before, whatever an earlier run left in the configuration. The consent
    // therefore has to appear on this tap.
    ASSERT_TRUE(driver().tap(confirm->addressBookBtn()));
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(CardRechargeEnterViewController::kConsent) != nullptr; }, 10));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    auto picker = waitForTop<PLMPhoneAddressBookViewController>();
    ASSERT_TRUE(picker);
    // Agreeing clears the flag, so the question isn't put again at the next use.
    EXPECT_FALSE(Config::currentConfig().isFirstSelectAddressBook());
    ASSERT_TRUE(driver().findByText("李雷")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("李雷")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return home()->topViewController() == confirm; }, 10));
    // The field shows the 11 digits grouped 3-4-4, while the record below keeps them without
    // spaces. Sending the displayed text would put the spaces into the order.
    EXPECT_EQ(confirm->phoneTextField()->text(), "138 0013 8222");
    EXPECT_EQ(confirm->campusCardInforDTO()->mobileNo, "13800138222");

    // Unticking the agreement disables the button; ticking again enables it.
    ASSERT_TRUE(driver().tap(confirm->greeBtn()));
    EXPECT_FALSE(confirm->confirmBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(confirm->greeBtn()));
    ASSERT_TRUE(confirm->confirmBtn()->isEnabled());

    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    // The callback tells the cashier helper when payment is complete: the user's last order is
    // settled. The empty check comes first because back() on an empty list is undefined.
    payInCashier([&] {
        const auto orders = CampusCardRole::orders(store(), demo().loginName);
        return !orders.empty() && orders.back()["status"].string() == CampusCardRole::kSettled;
    });
    auto success = waitForTop<CardRechargeSuccessViewController>();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->title(), "成功");
    EXPECT_TRUE(driver().findByText("充值成功"));
    // 100 yuan is 10000 fen. The card is credited with the full amount; the discount of 1.00
    // doesn't reduce it.
    EXPECT_EQ(CampusCardRole::card(store(), "S1001", "2026001")["unsettled_fen"].integerValue(), 10000);
    // The contact's number has travelled from the address book through the record into the stored
    // order.
    EXPECT_EQ(CampusCardRole::orders(store(), demo().loginName).back()["mobile_no"].string(), "13800138222");
    ASSERT_TRUE(driver().tap(success->confirmBtn()));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->viewControllers().size(), 1u) << "back to the root";
}

TEST_F(CampusCardFlowTest, TheFormChecksItsFieldsAndTheAgreementOpensWithItsCloseButton)
{
    auto form = openForm();
    ASSERT_TRUE(form);
    // The table covers three groups. A single character, a digit or a space inside makes the name
    // wrong; an empty text, bare spaces and the word "null" count as no name; a name with a middle
    // dot and one in Latin letters pass.
    for (const auto& [name, verdict] : std::vector<std::pair<std::string, std::string>> {
             { "张", "请输入正确的姓名！" }, { "张3", "请输入正确的姓名！" },
             { "张 三", "请输入正确的姓名！" }, { "", "请输入姓名！" }, { "   ", "请输入姓名！" },
             { "null", "请输入姓名！" }, { "阿依•古丽", "Success" }, { "Tom", "Success" } })
        EXPECT_EQ(CardRechargeWriteViewController::checkName(name), verdict) << name;

    // The school button opens the wheel of the city's schools; "确定" takes the selected one.
    ASSERT_TRUE(driver().tap(form->campusTextBtn()));
    runMainUntilIdle();
    auto picker = form->customPickerView();
    ASSERT_TRUE(picker && picker->superview()) << driver().describeScreen();
    auto wheel = picker->myPickerView();
    // The wheel has one row for each school of the located city, and it opens on the school the
    // form already shows.
    EXPECT_EQ(wheel->numberOfRowsInComponent(0), 2);
    EXPECT_EQ(wheel->selectedRowInComponent(0), 0);
    // Selecting a row doesn't change the form by itself. The done action on the next line carries
    // the choice over, so the order of the two matters.
    wheel->selectRow(1, 0, false);
    picker->pickerViewDoneAction();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(
        form->campusTextBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""), "东南大学");
    // Name, id and code must change together. An old id beside the new name would send the
    // recharge to the wrong school.
    EXPECT_EQ(form->campusCardInforDTO()->schoolId, "S1002");
    EXPECT_EQ(form->campusCardInforDTO()->schoolCode, "SEU");

    // A city without schools clears the school; the fields then refuse editing.
    std::shared_ptr<CampusCardCityDTO> suzhou = std::make_shared<CampusCardCityDTO>();
    suzhou->cityName = "苏州市";
    // The city is given a name but no schools. The form then drops the city as well and returns to
    // the prompt, so it can't keep a city without a school.
    form->chooseCity(suzhou);
    EXPECT_EQ(form->cityNameLbl()->text(), CardRechargeWriteViewController::kCityPrompt);
    EXPECT_TRUE(form->campusCardInforDTO()->schoolId.empty());
    // The tap may land or not; what counts is that the field doesn't become first responder. The
    // message checked next tells the user why.
    EXPECT_FALSE(driver().tap(form->cardNumberTextFld()) && form->cardNumberTextFld()->isFirstResponder());
    EXPECT_TRUE(driver().findByText("请选择学校所在的城市!"));
    advance(7);

    // The city list: the letters, and a city chosen there comes back with its first school.
    // The city row takes the tap (its label does not take touches).
    ASSERT_TRUE(driver().tapAt(form->cityNameLbl()->convertPointToView({ 20, 15 }, nullptr)))
        << driver().describeScreen();
    auto cities = waitForTop<CampusCardCityListViewController>();
    ASSERT_TRUE(cities);
    EXPECT_EQ(cities->title(), "城市选择");
    // Three letters have cities, while the index at the side offers all 26. The calls below show
    // how a letter without a group is mapped.
    EXPECT_EQ(cities->cityKeys(), (std::vector<std::string> { "B", "N", "S" }));
    EXPECT_EQ(cities->sectionIndexTitlesForTableView(*cities->tableView()).size(), 26u);
    EXPECT_EQ(cities->sectionForSectionIndexTitle(*cities->tableView(), "Q", 16), 0)
        << "the first group at the start";
    // The page remembers the last group it jumped to, so the order of these calls matters. "Q"
    // comes before any jump and gives 0, "N" jumps to 1, and "Z" has no group and stays at 1.
    EXPECT_EQ(cities->sectionForSectionIndexTitle(*cities->tableView(), "N", 13), 1);
    EXPECT_EQ(cities->sectionForSectionIndexTitle(*cities->tableView(), "Z", 25), 1) << "the last jump";
    ASSERT_TRUE(driver().findByText("北京市"));
    ASSERT_TRUE(driver().tapText("北京市")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(form->cityNameLbl()->text(), "北京市");
    // Choosing in the list also sets the city's first school, so the form is usable again without
    // opening the wheel.
    EXPECT_EQ(form->campusCardInforDTO()->schoolName, "北京大学");

    // A failed application shows the server's message, 200 from the top, the form stays.
    ASSERT_TRUE(typeInto(form->cardNumberTextFld(), "7777"));
    ASSERT_TRUE(driver().tap(form->cardNmaeTextFld()));
    ASSERT_TRUE(driver().commitText("王五"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    // 501 brings up the amount tip when editing ends. The three digits are then deleted and 20 is
    // entered, so the application fails because of the card and not the amount.
    ASSERT_TRUE(typeInto(form->cardAmountTextFld(), "501"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(CardRechargeWriteViewController::kAmountTip));
    advance(7);
    ASSERT_TRUE(driver().tap(form->cardAmountTextFld()));
    ASSERT_TRUE(driver().deleteBackward(3));
    ASSERT_TRUE(driver().typeText("20"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("未查询到该一卡通账户") != nullptr; }, 10))
        << driver().describeScreen();
    // The entry survives the refusal, so the user can correct it without typing everything again.
    EXPECT_EQ(form->cardNumberTextFld()->text(), "7777");

    // The agreement: the static host's document under its title, with "关闭".
    auto confirm = CardRechargeEnterViewController::create();
    // The refused application didn't open the confirmation, so the page is built here by hand and
    // given the form's record before it is pushed.
    confirm->setCampusCardInforDTO(form->campusCardInforDTO());
    home()->pushViewController(confirm, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(confirm->delegateBtn()));
    auto agreement = waitForTop<CampusCardAgreementViewController>();
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->title(), "一卡通充值协议");
    EXPECT_TRUE(agreement->navigationItem()->hidesBackButton());
    auto web = agreement->protocolWebView();
    // The title comes from the loaded document, so this waits for the page's content and not just
    // for the start of the request.
    ASSERT_TRUE(runMainUntil([&] { return web->title() == "一卡通充值协议"; }, 10))
        << driver().describeScreen();
    EXPECT_EQ(web->request().url().absoluteString(),
        apptest::appServer().baseURL(HostRole::StaticResources, true) + CampusCardRole::kAgreementPath);
    ASSERT_TRUE(driver().tapText("关闭"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), confirm);
}

TEST_F(CampusCardFlowTest, RealNameAndDayLimitRefusalsOfferTheirWaysAndAClosedPaymentSwitchPaysNothing)
{
    auto form = openForm();
    ASSERT_TRUE(form);
    // The level is lowered in the store after the sign-in. The refusal below therefore comes from
    // the server's answer at the payment step.
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "00"));
    ASSERT_TRUE(typeInto(form->cardNumberTextFld(), "2026001"));
    ASSERT_TRUE(driver().tap(form->cardNmaeTextFld()));
    ASSERT_TRUE(driver().commitText("张三"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(typeInto(form->cardAmountTextFld(), "50"));
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(form->nextStepBtn())) << driver().describeScreen();
    auto confirm = waitForTop<CardRechargeEnterViewController>();
    ASSERT_TRUE(confirm);
    // At 100 yuan the confirmation had a discount; at 50 it must have neither the flag nor the
    // label.
    EXPECT_FALSE(confirm->hasDiscount()) << "no discount under 100 yuan";
    EXPECT_FALSE(driver().findByText("优惠金额:"));

    // Unverified: "立即实名" opens the identity check in its verify mode.
    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("立即实名") != nullptr; }, 10))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("根据相关规定，请先完成实名认证"));
    ASSERT_TRUE(driver().tapAlertButton("立即实名"));
    auto identity = waitForTop<IdentityInformationViewController>();
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->gotoVerifyMode(), 1);
    // Returning to the same confirmation page lets the second tap bring up the same question, this
    // time for its other answer.
    home()->popToViewController(confirm, false);
    runMainUntilIdle();
    // "稍后再说" leaves the confirmation for the form.
    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("稍后再说") != nullptr; }, 10));
    ASSERT_TRUE(driver().tapAlertButton("稍后再说"));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<ContainerCommonController>(home()->topViewController())
                != nullptr;
        },
        10));
    // Two taps on the confirm button were refused for the missing verification, and neither may
    // leave an order behind.
    EXPECT_TRUE(CampusCardRole::orders(store(), demo().loginName).empty());

    // Over the day limit: the server's text with "我知道了", and the page stays.
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "01"));
    // The seeded order is 99000 fen, or 990 yuan, for the same card and school, stamped with the
    // test clock's present time so that it counts for today. With the 50 yuan entered, the day
    // would come to 1040.
    ASSERT_TRUE(store().execute(
        "INSERT INTO campus_orders VALUES('COPAID','CPAID','x',?,'2026001','S1001',99000,0,'','03',?)",
        { demo().loginName, platform::Clock::current().now() }));
    advance(1);
    ASSERT_TRUE(driver().tap(form->nextStepBtn())) << driver().describeScreen();
    // The form opens a new confirmation page for the new application, so the pointer is replaced.
    // The old page is no longer on the stack.
    confirm = waitForTop<CardRechargeEnterViewController>();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("我知道了") != nullptr; }, 10))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("该卡今日充值金额已达上限"));
    ASSERT_TRUE(driver().tapAlertButton("我知道了"));
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), confirm);

    // A closed payment switch: its text at half height, no cashier, though the order exists.
    ASSERT_TRUE(store().execute("DELETE FROM campus_orders WHERE out_order_no = 'COPAID'"));
    // The seeded order was deleted first; otherwise the day limit would answer before the payment
    // switch is reached.
    auto switches = std::make_shared<QavSwitchDTO>();
    auto pay = std::make_shared<AppsSwitch>();
    pay->setModuleStatus("close");
    pay->setModuleDesc("支付服务维护中");
    switches->setPaySDKDto(pay);
    // The switches are set in the app's shared data centre, which the payment step consults. No
    // request has to deliver them.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    advance(3);
    // The form is a child inside the container page. The container is what stands on the
    // navigation stack, so the pop has to name the parent.
    home()->popToViewController(form->parentViewController(), false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(form->nextStepBtn())) << driver().describeScreen();
    confirm = waitForTop<CardRechargeEnterViewController>();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("支付服务维护中") != nullptr; }, 10))
        << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("普路摩收银台"));
    // Exactly one order: the seeded one is gone and the refusal over the day limit left none, so
    // this one was created before the closed switch stopped the payment.
    EXPECT_EQ(CampusCardRole::orders(store(), demo().loginName).size(), 1u);
    // The data centre outlives the test, so the closed switch is taken out again and can't block
    // payments in later tests.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
}

} // namespace
