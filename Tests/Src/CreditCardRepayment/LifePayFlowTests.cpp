// A signed-in user pays a utility bill from the home grid: the located city preselected, its company
// and charge mode shaping the form, the account checked by the company's rule, the bill queried,
// "立即缴费" through the cashier, and back on the home tab; the sandbox settles the bill and keeps the
// account.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Toolbar.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceCityViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceProtocolViewController.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/TextView.h"
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"
#include "Src/WaterEletGas/Model/CityDto.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include <set>

namespace {

using sandbox::LifePayRole;
using sandbox::PaymentCashier;

// Drives the utility-bill screens through the running app and compares what they show with the
// requests and rows the in-process server recorded. Each test goes through openLifePay, which
// signs in and waits for the city set, then usually sets the located city, taps a bill type and
// waits with waitForTop for the pushed page. Seed rows and changed rules go into the store before
// the page opens, so they reach the form in ordinary replies. The store, the request log and the
// test clock are shared by the steps of a test, so request counts and tip texts depend on the
// order of those steps.
class LifePayFlowTest : public repaytest::RepaymentAppTest {
protected:
    // Failures in here are recorded with EXPECT, because a function that returns a value cannot
    // use ASSERT. The pointer can therefore be null, and callers check it with ASSERT_TRUE before
    // going on.
    std::shared_ptr<LifePayHistoryViewController> openLifePay()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("生活缴费"));
        signInThroughLoginPage();
        std::shared_ptr<LifePayHistoryViewController> page;
        // The page on top is not enough: the city lists arrive in the background. Waiting for
        // three distinct cities lets callers count the list requests and set a located city
        // without racing those replies.
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<LifePayHistoryViewController>(home()->topViewController());
                auto cities = Config::currentConfig().citySet();
                return page && cities && cities->size() == 3;
            },
            60))
            << driver().describeScreen();
        // Time for the push animation and any replies still queued, so the caller's first tap
        // lands on a page at rest.
        advance(1);
        runMainUntilIdle();
        return page;
    }
    // Polls the top of the home stack until it is a Page and, if a predicate is given, until that
    // holds too. An empty std::function tests false, so without one the class alone decides, and a
    // form may come back before its company and mode have arrived. After a timeout the last poll's
    // pointer is still returned: the recorded failure tells that the predicate did not hold, a
    // non-null result does not.
    template <class Page> std::shared_ptr<Page> waitForTop(const std::function<bool(Page&)>& ready = {})
    {
        std::shared_ptr<Page> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // The cast is repeated on each poll and gives null while another class is on top;
                // the predicate is then skipped and has no null to handle.
                page = std::dynamic_pointer_cast<Page>(home()->topViewController());
                return page && (!ready || ready(*page));
            },
            60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return page;
    }
    // Replaces the field's text by way of the keyboard. The steps are joined with &&, so the first
    // one that fails ends the chain and gives false. The closing return matters for the amount
    // field, whose text is reformatted when the edit ends, such as "11" to "11.00元".
    bool typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        // Emptied first so the typed text does not follow what is already there: "1234567890"
        // after a refused "123" must not become thirteen digits.
        field->setText("");
        return driver().tap(field) && driver().typeText(text) && driver().pressReturn();
    }
};

// The whole way of one bill: form, refused account, query, payment, settlement. The later checks
// read the store instead of the screen, since the screen has gone back to the home tab by then.
TEST_F(LifePayFlowTest, AWaterBillOfTheLocatedCityIsQueriedPaidAndSettled)
{
    auto lifeHome = openLifePay();
    ASSERT_TRUE(lifeHome);
    // The six background lists are kept once by code: 南京, 上海 and 苏州.
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(
                      sandbox::HostRole::BackEnd, std::string(LifePayRole::kBasePath) + "chargeCityList.do")
                  .size(),
        6u);
    // Set before the type is tapped, because the form takes its region when it opens. The name
    // carries the suffix "市", while the region label and the city set use "南京" without it.
    Config::currentConfig().setLocationCityName(std::string("南京市"));
    // Taken before anything is paid, so the last part can check a difference and need not know the
    // demo account's starting balance.
    const long long before = PaymentCashier::balanceFen(store(), demo().loginName);

    ASSERT_TRUE(driver().tapText("水费"));
    // Company and charge mode come in replies after the form has been pushed. Waiting for mode 4
    // keeps the checks below from reading a form that is still empty.
    auto form = waitForTop<PayServiceNewViewController>(
        [](PayServiceNewViewController& p) { return p.lifePayServiceDTO()->modeCode == "4"; });
    ASSERT_TRUE(form);
    EXPECT_EQ(form->payRegionLabel()->text(), "南京");
    EXPECT_EQ(form->payCompanyBtn()->currentTitle(), "南京市自来水公司");
    EXPECT_FALSE(form->payCompanyBtn()->isEnabled()) << "one company: nothing to choose";
    EXPECT_TRUE(form->companyArrow()->isHidden());
    EXPECT_FALSE(form->goReadBtn()->isHidden()) << "mode 4 offers the reader";
    // No account has been typed yet, and this is what holds the button back: company and region
    // are already filled in.
    EXPECT_FALSE(form->nextStepBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(form->goReadBtn()));
    EXPECT_TRUE(driver().findByText(PayServiceNewViewController::kNoReaderText)) << "no camera in this build";
    // Lets the tip fade, so that the next text search meets the message of the next step and not
    // this one.
    advance(4);

    // The company's rule is a whole match: three digits are refused without a query.
    ASSERT_TRUE(typeInto(form->payAccountTextField(), "123"));
    // Three digits already enable the button. While typing, the form only looks for a filled
    // field; the company's rule is applied when the button is tapped.
    ASSERT_TRUE(form->nextStepBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("户号为10位数字"));
    // An empty log for the bill query shows that the refusal came from the form itself and that
    // the server was not asked.
    EXPECT_TRUE(apptest::appServer()
                    .receivedRequests(sandbox::HostRole::BackEnd,
                        std::string(LifePayRole::kBasePath) + "chargeBillQuery.do")
                    .empty());
    advance(4);
    // Ten digits match the company's rule as a whole, so the same button now sends the query and
    // the bill page follows.
    ASSERT_TRUE(typeInto(form->payAccountTextField(), "1234567890"));
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    auto info = waitForTop<PaymentInformationViewController>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title(), "缴费信息");
    EXPECT_EQ(info->rowCount(), 6);
    // The holder's name is shown with its first character starred. The amount is kept in fen and
    // shown in yuan, here 4560 as "45.60元".
    EXPECT_TRUE(driver().findByText("*三丰"));
    EXPECT_TRUE(driver().findByText("45.60元"));
    EXPECT_TRUE(driver().findByText("1234567890"));
    driver().saveScreenshot(outputPath("lifepay-info.png"));

    ASSERT_TRUE(driver().tapText("立即缴费"));
    // The order exists only once the server has handled the tap. Waiting for it keeps the [0] in
    // the next statement from reading an empty list.
    ASSERT_TRUE(runMainUntil([&] { return !LifePayRole::orders(store(), demo().loginName).empty(); }, 30));
    // This id ties the utility order to the cashier's own record; the cashier's status under it
    // decides when the payment is done.
    const std::string payOrderId = LifePayRole::orders(store(), demo().loginName)[0]["pay_order_id"].string();
    // The lambda tells payInCashier when to stop: it reads the order's state from the store, not
    // from the screen.
    payInCashier([&] { return PaymentCashier::orderStatus(store(), payOrderId) == "paid"; });
    // Once paid, the form, the bill page and the cashier should leave the stack. The limit of two
    // controllers does not insist on which pages remain, and the tab index is checked separately.
    ASSERT_TRUE(runMainUntil([&] { return home()->viewControllers().size() <= 2; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 0);
    driver().saveScreenshot(outputPath("lifepay-after.png"));

    // 45.60元 is 4560 fen, and the balance must fall by exactly that. A second charge for the same
    // order would show up here.
    EXPECT_EQ(PaymentCashier::balanceFen(store(), demo().loginName), before - 4560);
    const auto bills = LifePayRole::bills(store(), "NJSW");
    ASSERT_EQ(bills.size(), 1u);
    // The company's bill is marked as settled in its row and is not removed, which is why the list
    // still has one entry.
    EXPECT_EQ(bills[0]["settled"].integerValue(), 1);
    // Nothing in the test saves the account explicitly. The row must come from the payment flow,
    // and it holds the full number, not a masked one.
    const auto saved = LifePayRole::savedAccounts(store(), demo().loginName);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["charge_account"].string(), "1234567890");
    const auto paid = PaymentCashier::bills(store(), demo().loginName);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["kind"].string(), "lifepay");
}

// Follows a change of company through the form. The old company's extra field, its rule and the
// typed account must all go, and the new company's mode must be asked for, before a bill can be
// queried under the new code.
TEST_F(LifePayFlowTest, ThePickerChangesTheCompanyEmptiesTheAccountAndAsksItsOwnRules)
{
    // Two gas companies in 南京: the first asks for a card number of eight digits, the second nothing more.
    ASSERT_TRUE(store().execute(
        "INSERT INTO life_companies VALUES('NJRQA','2001','南京港华燃气','03','320100','1',"
        "'1','','','','请输入燃气户号','','',?,'M03','P03','031005'),"
        "('NJRQB','2002','江宁燃气','03','320100','1','1','','','','请输入燃气户号','','',"
        "'[]','M04','P04','031005')",
        { R"([{"id":"gasCard","lable":"燃气卡号","value":"","message":"卡号为8位数字","reg":"^[0-9]{8}$"}])" }));
    ASSERT_TRUE(openLifePay());
    Config::currentConfig().setLocationCityName(std::string("南京市"));
    ASSERT_TRUE(driver().tapText("燃气费"));
    // These companies answer with mode 1, unlike the water company's 4, so the predicate names the
    // mode of this type.
    auto form = waitForTop<PayServiceNewViewController>(
        [](PayServiceNewViewController& p) { return p.lifePayServiceDTO()->modeCode == "1"; });
    ASSERT_TRUE(form);
    EXPECT_EQ(form->payCompanyBtn()->currentTitle(), "南京港华燃气") << "the first company preselected";
    EXPECT_TRUE(form->payCompanyBtn()->isEnabled());
    EXPECT_FALSE(form->companyArrow()->isHidden()) << "two companies: the row leads to the picker";
    ASSERT_EQ(form->ext1Registrations().size(), 1u);
    // A copy, not a reference: the form empties its registrations when the company changes, and
    // the test goes on using this field until then.
    const auto card = form->ext1Registrations()[0];
    // Picker type "0" stands for a typed text field; the electricity test meets "1", where a
    // button opens the month picker.
    EXPECT_EQ(card.pickerType, "0");
    EXPECT_EQ(card.id, "gasCard");
    EXPECT_EQ(card.textField->placeholder(), "燃气卡号");
    EXPECT_EQ(card.textField->tag(), PayServiceNewViewController::kExtControlTagBase);
    EXPECT_TRUE(driver().findByText("卡号为8位数字")) << "the field's hint in its row";

    // The field's own rule is a whole match: seven digits are refused without a query.
    ASSERT_TRUE(typeInto(form->payAccountTextField(), "55555"));
    // The account alone does not enable the button. The extra field must have text as well, even
    // though its content is judged only on the tap.
    EXPECT_FALSE(form->nextStepBtn()->isEnabled()) << "the card number is still empty";
    ASSERT_TRUE(typeInto(card.textField, "1234567"));
    // Seven digits are enough to enable the button, though the rule "^[0-9]{8}$" wants eight:
    // being filled and being valid are two separate checks.
    ASSERT_TRUE(form->nextStepBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    runMainUntilIdle();
    // The refusal uses the same words as the hint in the row, so the empty query log that follows
    // is what shows the rule stopped the tap.
    EXPECT_TRUE(driver().findByText("卡号为8位数字"));
    const std::string billPath = std::string(LifePayRole::kBasePath) + "chargeBillQuery.do";
    EXPECT_TRUE(apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, billPath).empty());
    advance(4);

    // The picker lists both; the second one replaces the first, the account is typed again.
    ASSERT_TRUE(driver().tap(form->payCompanyBtn()));
    auto picker = form->customPickerView();
    // Both halves are needed: the form may hold a picker object that is not on screen, and only a
    // superview shows that it was put up.
    ASSERT_TRUE(picker && picker->superview());
    // The picker slides in. Its wheel is measured below in window coordinates, which hold only
    // once it has come to rest.
    advance(1);
    runMainUntilIdle();
    auto wheel = picker->myPickerView();
    EXPECT_EQ(wheel->tag(), PayServiceNewViewController::kCompanyPickerTag);
    ASSERT_EQ(wheel->numberOfRowsInComponent(0), 2);
    EXPECT_EQ(wheel->displayedText(), "南京港华燃气") << "the wheel stands on the chosen company";
    // The wheel is turned by a touch on the row under the selection band. The band's rectangle is
    // moved down by its own height: a band at y 90 and 36 high gives 126 to 162, with the centre
    // at 144.
    const auto band = wheel->selectionBandForComponent(0);
    // Converting to a null view gives window coordinates, which tapAt works with.
    const auto below = wheel->convertRectToView(
        { band.minX(), band.minY() + band.size.height, band.size.width, band.size.height }, nullptr);
    ASSERT_TRUE(driver().tapAt({ below.midX(), below.midY() }));
    EXPECT_EQ(wheel->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheel->displayedText(), "江宁燃气");
    const std::string modePath = std::string(LifePayRole::kBasePath) + "chargeModeQuery.do";
    // The mode was already asked for the first company, so this is a base count, not zero. It is
    // read after the wheel has turned, so the one query expected on top of it belongs to the tap
    // on "确定".
    const auto modeQueries
        = apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, modePath).size();
    ASSERT_TRUE(driver().tapText("确定"));
    // The count alone would be satisfied as soon as the request is sent. The model id "M04" shows
    // that the reply has also been taken into the form.
    ASSERT_TRUE(runMainUntil(
        [&] {
            return apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, modePath).size()
                == modeQueries + 1
                && form->lifePayServiceDTO()->modelId == "M04";
        },
        30));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(form->payCompanyBtn()->currentTitle(), "江宁燃气");
    EXPECT_EQ(form->lifePayServiceDTO()->companyCode, "NJRQB");
    // An account belongs to one company. Keeping "55555" here would let it be sent under the code
    // NJRQB.
    EXPECT_EQ(form->payAccountTextField()->text(), "") << "another company's account is typed anew";
    EXPECT_TRUE(form->ext1Registrations().empty()) << "the first company's field is gone";
    EXPECT_FALSE(form->nextStepBtn()->isEnabled());
    // The screen could show the new name while the request still carried the old code, so the
    // request is opened and its company code is compared as well.
    const auto query = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, modePath);
    ASSERT_TRUE(query);
    EXPECT_EQ(
        apptest::appEnvelope().openData(*query).value_or(platform::Value())["companyCode"].string(), "NJRQB");

    // 3000 fen issued for this account and company appear as "30.00元" on the bill page. Five
    // digits are accepted here, unlike the water company's ten.
    ASSERT_TRUE(LifePayRole::issueBill(store(), "NJRQB", "66666", 3000, "王五"));
    ASSERT_TRUE(typeInto(form->payAccountTextField(), "66666"));
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    auto info = waitForTop<PaymentInformationViewController>();
    ASSERT_TRUE(info);
    EXPECT_TRUE(driver().findByText("30.00元"));
    const auto bill = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, billPath);
    ASSERT_TRUE(bill);
    // The list is left out entirely for a company without extra fields; an empty list under the
    // same key would fail this check.
    EXPECT_FALSE(apptest::appEnvelope().openData(*bill).value_or(platform::Value()).contains("ext1List"))
        << "a company without fields sends none";
}

// Two rules that cannot give a proper answer: one that would take far too long and one that cannot
// be compiled. Both must end like an ordinary mismatch, with the company's message and no query.
TEST_F(LifePayFlowTest, ARunawayOrBrokenAccountRuleIsAMismatchWithTheRulesMessage)
{
    // Changed before the page opens, so the rule reaches the form in the normal reply. The message
    // column is left alone, which is why the text about ten digits is still expected.
    ASSERT_TRUE(
        store().execute("UPDATE life_companies SET account_rule = '(a+)+$' WHERE company_code = 'NJSW'"));
    ASSERT_TRUE(openLifePay());
    Config::currentConfig().setLocationCityName(std::string("南京市"));
    ASSERT_TRUE(driver().tapText("水费"));
    auto form = waitForTop<PayServiceNewViewController>(
        [](PayServiceNewViewController& p) { return p.lifePayServiceDTO()->modeCode == "4"; });
    ASSERT_TRUE(form);
    const std::string billPath = std::string(LifePayRole::kBasePath) + "chargeBillQuery.do";
    // With "(a+)+$" the forty letters can be split into groups in 2 to the power of 39 ways, and
    // the final "!" makes each of them fail. A backtracking matcher has to stop itself, or the tap
    // below would hang the main loop.
    ASSERT_TRUE(typeInto(form->payAccountTextField(), std::string(40, 'a') + "!"));
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("户号为10位数字")) << "the engine gives up: a mismatch";
    EXPECT_TRUE(apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, billPath).empty());
    // The second half looks for the same message, so the first one has to be gone before the
    // button is tapped again.
    advance(4);

    // A rule that does not compile matches nothing.
    form->lifePayServiceDTO()->accountRule = "(";
    ASSERT_TRUE(typeInto(form->payAccountTextField(), "1234567890"));
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("户号为10位数字"));
    EXPECT_TRUE(apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, billPath).empty());
}

// Checks the saved city set from two sides: the archive's format as written and the cities as read
// back after a relaunch. The request count at the end shows that the saved set replaces the fetch.
TEST_F(LifePayFlowTest, TheKnownCitiesAreStoredAsCityObjectsAndSurviveARelaunch)
{
    ASSERT_TRUE(openLifePay());
    const std::string listPath = std::string(LifePayRole::kBasePath) + "chargeCityList.do";
    ASSERT_EQ(apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, listPath).size(), 6u);

    // The settings hold a keyed archive of a set of city objects, each coded by its two keys.
    const auto data = platform::UserDefaults::standard().dataForKey("citySet");
    auto plist = platform::PropertyList::read(data);
    ASSERT_TRUE(plist);
    bool cityClass = false;
    bool setClass = false;
    // A keyed archive keeps its objects in one flat list, where class records stand beside values
    // and are marked by "$classname". Other entries have no such string, hence the isString test
    // before the comparison.
    for (const auto& object : (*plist)["$objects"].arrayItems()) {
        const auto& name = object["$classname"];
        cityClass = cityClass || (name.isString() && name.string() == "CityDto");
        setClass = setClass || (name.isString() && name.string() == "NSSet");
    }
    EXPECT_TRUE(cityClass);
    EXPECT_TRUE(setClass);

    // Ending the process drops what is in memory, so the cities read after the launch must come
    // from the settings.
    endProcess();
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    const auto cities = CityDto::storedCities();
    ASSERT_EQ(cities.size(), 3u) << "南京, 上海 and 苏州 once each";
    // Code and name are joined, so a right name under a wrong code is caught too. With the
    // vector's size of three, a set of three also means that no city is stored twice.
    std::set<std::string> codes;
    for (const auto& city : cities)
        codes.insert(city.cityCode + city.cityName);
    EXPECT_EQ(codes, (std::set<std::string> { "320100南京", "310100上海", "320500苏州" }));
    // A filled set is not fetched again.
    auto service = WaterElectricityGasService::create();
    service->fetchAllCityInBackground();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, listPath).size(), 6u);
}

// Mode 5 differs from water in two ways: the form asks for a month through a button, and the
// amount is typed by the user on the bill page. The test covers both, down to the order and the
// settled bill.
TEST_F(LifePayFlowTest, AnElectricityBillTakesAMonthAndATypedAmountNotBelowTheArrears)
{
    ASSERT_TRUE(openLifePay());
    Config::currentConfig().setLocationCityName(std::string("南京市"));
    ASSERT_TRUE(driver().tapText("电费"));
    auto form = waitForTop<PayServiceNewViewController>(
        [](PayServiceNewViewController& p) { return p.lifePayServiceDTO()->modeCode == "5"; });
    ASSERT_TRUE(form);
    EXPECT_EQ(form->payCompanyBtn()->currentTitle(), "国网南京供电公司");
    EXPECT_TRUE(form->goReadBtn()->isHidden()) << "the reader only in mode 4";
    ASSERT_EQ(form->ext1Registrations().size(), 1u);
    // Copied, so the button can be used without asking the form again; its title is where the
    // chosen month shows.
    const auto registration = form->ext1Registrations()[0];
    EXPECT_EQ(registration.pickerType, "1");
    EXPECT_EQ(registration.id, "accountTerm");
    const std::string nowMonth = form->lifePayServiceDTO()->nowMonth;
    // Year and month as six characters, like "202403". The positions used below rely on this: the
    // first four are the year, the rest the month.
    ASSERT_EQ(nowMonth.size(), 6u);
    EXPECT_EQ(registration.button->currentTitle(), nowMonth)
        << "the month button starts at the current month";

    // The month picker opens on this year and month; last year, then "完成".
    ASSERT_TRUE(driver().tap(registration.button));
    auto picker = form->dataPickView();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isHidden());
    EXPECT_FALSE(form->accessoryView()->isHidden());
    // The year wheel offers last year in row 0 and this year in row 1, so the picker opens on row
    // 1.
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // Month rows count from zero: "202403" gives "03", which is 3, and so row 2.
    EXPECT_EQ(picker->selectedRowInComponent(1), std::stol(nowMonth.substr(4)) - 1);
    // The row above the selected one is touched by moving the band's rectangle up by its own
    // height, which steps the year back by one.
    const auto band = picker->selectionBandForComponent(0);
    const auto above = picker->convertRectToView(
        { band.minX(), band.minY() - band.size.height, band.size.width, band.size.height }, nullptr);
    ASSERT_TRUE(driver().tapAt({ above.midX(), above.midY() }));
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
    // Last year from the wheel's own list with the untouched month: "202403" becomes "202303".
    const std::string month = form->yearArray()[0] + nowMonth.substr(4);
    EXPECT_EQ(registration.button->currentTitle(), month);
    EXPECT_TRUE(picker->isHidden());
    // "Cancel" keeps what was chosen.
    ASSERT_TRUE(driver().tap(registration.button));
    // The point is reused from before, as the picker opens in the same place. One band height
    // below it is the selection and two is the row underneath: with 164 above and bands of 36, the
    // band's centre is 200 and the touch goes to 236. The wheel moves, but the cancelled choice
    // must not reach the button.
    ASSERT_TRUE(driver().tapAt({ above.midX(), above.midY() + 2 * band.size.height }));
    // Looked up through the bundle, so the search follows the language the app runs in.
    ASSERT_TRUE(driver().tapText(platform::Bundle::main().localizedString("Cancel", "", "")));
    EXPECT_EQ(registration.button->currentTitle(), month);
    EXPECT_TRUE(picker->isHidden());

    ASSERT_TRUE(typeInto(form->payAccountTextField(), "0987654321"));
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    auto info = waitForTop<PaymentInformationViewController>();
    ASSERT_TRUE(info);
    const auto query = apptest::appServer().lastRequest(
        sandbox::HostRole::BackEnd, std::string(LifePayRole::kBasePath) + "chargeBillQuery.do");
    ASSERT_TRUE(query);
    const auto fields = apptest::appEnvelope().openData(*query).value_or(platform::Value());
    EXPECT_EQ(fields["partner"].string(), "PLM_IOS");
    // The chosen month travels in the extra field list in its six-character form; the screen
    // spells it out, "202303" as "2023年03月".
    EXPECT_EQ(fields["ext1List"][0]["value"].string(), month);
    EXPECT_TRUE(driver().findByText(month.substr(0, 4) + "年" + month.substr(4) + "月"));
    EXPECT_FALSE(info->payNowButton()->isEnabled()) << "mode 5 waits for the amount";
    ASSERT_TRUE(info->chargeInputPayTextFld());

    // Below the arrears (12.00) the rule refuses; 12.5 is taken as 1250 fen.
    ASSERT_TRUE(typeInto(info->chargeInputPayTextFld(), "11"));
    EXPECT_EQ(info->chargeInputPayTextFld()->text(), "11.00元");
    ASSERT_TRUE(driver().tapText("立即缴费"));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("缴费金额不能少于欠费金额"));
    EXPECT_TRUE(LifePayRole::orders(store(), demo().loginName).empty());
    advance(4);
    // typeInto empties the field first, so the formatted "11.00元" does not get in the way of the
    // new amount.
    ASSERT_TRUE(typeInto(info->chargeInputPayTextFld(), "12.5"));
    EXPECT_EQ(info->chargeInputPayTextFld()->text(), "12.50元");
    // The amount to pay is kept as a string in whole fen: "12.5" is 1250, without separator or
    // unit.
    EXPECT_EQ(info->payDataSource()->customerPayAmout, "1250");
    ASSERT_TRUE(driver().tapText("立即缴费"));
    ASSERT_TRUE(runMainUntil([&] { return !LifePayRole::orders(store(), demo().loginName).empty(); }, 30));
    const auto order = LifePayRole::orders(store(), demo().loginName)[0];
    EXPECT_EQ(order["amount_fen"].integerValue(), 1250);
    payInCashier(
        [&] { return PaymentCashier::orderStatus(store(), order["pay_order_id"].string()) == "paid"; });
    // 1250 fen paid against arrears of 1200 still settles the bill; paying more than is owed is
    // allowed in this mode.
    EXPECT_EQ(LifePayRole::bills(store(), "NJDL")[0]["settled"].integerValue(), 1);
}

// The amount of a mode-5 bill is typed on the screen's own decimal pad: its "完成" bar and a touch
// beside the field end the edit, the table lifts so the field and "立即缴费" stay above the pad, and
// the button is grey and off while the field is empty.
TEST_F(LifePayFlowTest, TheAmountIsTypedOnThePadWhoseBarOrATouchOutsideEndsIt)
{
    // No year or month is chosen here: the form starts with the current month filled in, so the
    // account alone enables the button.
    ASSERT_TRUE(openLifePay());
    Config::currentConfig().setLocationCityName(std::string("南京市"));
    ASSERT_TRUE(driver().tapText("电费"));
    auto form = waitForTop<PayServiceNewViewController>(
        [](PayServiceNewViewController& p) { return p.lifePayServiceDTO()->modeCode == "5"; });
    ASSERT_TRUE(form);
    ASSERT_TRUE(typeInto(form->payAccountTextField(), "0987654321"));
    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    auto info = waitForTop<PaymentInformationViewController>();
    ASSERT_TRUE(info);
    auto field = info->chargeInputPayTextFld();
    auto button = info->payNowButton();
    ASSERT_TRUE(field);
    const auto table = info->tableView();
    // The resting position is remembered before the pad appears. Later checks compare with it
    // exactly, so a table that comes back even one point off fails.
    const double restTop = table->frame().minY();
    auto& keyboard = platform::ui::Keyboard::shared();
    // Field and button sit in different parents. Window coordinates make them comparable with the
    // keyboard's frame.
    auto onScreen = [](const platform::ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
    EXPECT_FALSE(button->isEnabled());
    // The image shown differs from the one for the normal state, which is how the grey look is
    // told apart without naming an image.
    EXPECT_NE(
        button->currentBackgroundImage(), button->backgroundImageForState(platform::ui::ControlStateNormal))
        << "an empty amount shows a grey button";

    // Shared by the three ways of ending the edit. An ASSERT in the lambda leaves only the lambda,
    // so the checks after a failed call still run. The half second lets the pad and the table
    // finish sliding before positions are read.
    auto beginEditing = [&] {
        ASSERT_TRUE(driver().tap(field));
        advance(0.5);
        runMainUntilIdle();
        ASSERT_TRUE(keyboard.isVisible());
        ASSERT_TRUE(field->isFirstResponder());
    };
    beginEditing();
    ASSERT_TRUE(keyboard.accessoryView()) << "the pad has its bar";
    EXPECT_LT(table->frame().minY(), restTop) << "the table slides up";
    const double keyboardTop = keyboard.frame().minY();
    // Three limits hold at once while the pad is up: the field ends above it, the field starts at
    // or below y 64, and the button is not covered either.
    EXPECT_LE(onScreen(*field).maxY(), keyboardTop);
    EXPECT_GE(onScreen(*field).minY(), 64.0) << "the field stays below the bar";
    EXPECT_LE(onScreen(*button).maxY(), keyboardTop) << "立即缴费 stays in view";
    // Typed key by key instead of set as text, so the field's change handling runs after each
    // character and the button follows it.
    for (const char* key : { "1", "2", ".", "5" })
        ASSERT_TRUE(driver().tapKey(key)) << key;
    // While the edit lasts the text stays as typed; "12.50元" appears only after it has ended.
    EXPECT_EQ(field->text(), "12.5");
    EXPECT_TRUE(button->isEnabled());
    driver().saveScreenshot(outputPath("lifepay-amount-pad.png"));
    // Four characters, four deletions. The button has to react to the field becoming empty during
    // the edit, not just at its end.
    ASSERT_TRUE(driver().tapKey("⌫"));
    ASSERT_TRUE(driver().tapKey("⌫"));
    ASSERT_TRUE(driver().tapKey("⌫"));
    ASSERT_TRUE(driver().tapKey("⌫"));
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(button->isEnabled()) << "deleting the amount turns the button off again";
    for (const char* key : { "1", "2", ".", "5" })
        ASSERT_TRUE(driver().tapKey(key)) << key;

    // "完成" on the bar ends the edit and brings the table back.
    std::shared_ptr<platform::ui::View> done;
    // The word could stand in more than one place, so the match is taken from the pad's own bar; a
    // touch elsewhere would end the edit by another route and prove nothing about the bar.
    for (auto& candidate : driver().findAllByText("完成"))
        if (candidate->isDescendantOfView(keyboard.accessoryView().get()))
            done = candidate;
    ASSERT_TRUE(done) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(done));
    advance(0.5);
    runMainUntilIdle();
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(field->text(), "12.50元");
    EXPECT_EQ(table->frame().minY(), restTop);
    EXPECT_TRUE(button->isEnabled());

    // A touch on another row ends it too; so does one beside the rows.
    beginEditing();
    // Touching an ordinary row must end the edit and must not need the field itself to be touched
    // again.
    ASSERT_TRUE(driver().tapText("欠费金额:")) << driver().describeScreen();
    advance(0.5);
    runMainUntilIdle();
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(table->frame().minY(), restTop);
    beginEditing();
    // Measured from the button's lifted position while the pad is up: 20 points above its top
    // edge, clear of the button, so the touch does not pay.
    ASSERT_TRUE(driver().tapAt({ 160, onScreen(*button).minY() - 20 })) << "the space above the button";
    advance(0.5);
    runMainUntilIdle();
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(table->frame().minY(), restTop);
    // Two further edits without typing leave the amount as it was: the unit is not added twice and
    // no digits are lost.
    EXPECT_EQ(field->text(), "12.50元");
    driver().saveScreenshot(outputPath("lifepay-amount-done.png"));
}

// Stands in for the page as the service's delegate. The counters let a test wait for a given
// reply, the first or the second, while message and deleted hold what the latest one said.
struct HistoryOutcome : LifePayHistoryDelegate {
    int lists = 0;
    int deletes = 0;
    bool deleted = false;
    std::optional<std::string> message;
    void getLifePayHistoryRequest(bool, const std::optional<std::string>& m,
        const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>&) override
    {
        // The history reply counts even when it brings no list; only its message is kept, since
        // the test that uses it looks at an empty history.
        ++lists, message = m;
    }
    void deleteLifePayHistoryRequest(bool, bool d, const std::optional<std::string>& m) override
    {
        ++deletes, deleted = d, message = m;
    }
};

// Uses the page for the list and the reopened form, then a service of its own for the deletions,
// so that ids which the page does not show can be sent.
TEST_F(LifePayFlowTest, SavedAccountsAreListedByTypeReopenTheFormAndOnlyTheOwnerDeletesThem)
{
    // The rows go in with type 02 before 01, the reverse of the order expected on screen. H9
    // belongs to another user and must not appear, which makes the expected size two.
    store().execute(
        "INSERT INTO life_accounts VALUES('H2', ?, '02', '320100', '南京', 'NJDL', '1002', "
        "'国网南京供电公司', '0987654321', '李四'),('H1', ?, '01', '320100', '南京', 'NJSW', '1001', "
        "'南京市自来水公司', '1234567890', ''),('H9', 'someone', '01', '320100', '南京', 'NJSW', '1001', "
        "'南京市自来水公司', '5555555555', '王五')",
        { demo().loginName, demo().loginName });
    auto page = openLifePay();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->historyArray().size() == 2; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(page->historyArray()[0]->chargeType, "01") << "sorted by bill type";
    // H1 was stored with an empty holder, and the model replaces it by six stars.
    EXPECT_EQ(page->historyArray()[0]->account_name, "******") << "a missing holder";
    EXPECT_TRUE(driver().findByText("南京市自来水公司"));
    // The first three and the last four characters stay: "1234567890" becomes "123***7890".
    EXPECT_TRUE(driver().findByText("123***7890")) << "the account masked";
    EXPECT_TRUE(driver().findByText("******"));

    // Row 0 is H1 after sorting, the water account, so the form must come up in mode 4.
    ASSERT_TRUE(driver().selectRow(page->tableView(), platform::ui::IndexPath(0, 0)));
    auto form = waitForTop<PayServiceNewViewController>(
        [](PayServiceNewViewController& p) { return p.lifePayServiceDTO()->modeCode == "4"; });
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "水费");
    EXPECT_EQ(form->payRegionLabel()->text(), "南京");
    // The full number reaches the form although the list shows it masked, and with it filled in
    // the button is enabled at once.
    EXPECT_EQ(form->payAccountTextField()->text(), "1234567890");
    EXPECT_TRUE(form->nextStepBtn()->isEnabled());

    auto outcome = std::make_shared<HistoryOutcome>();
    auto service = LifePayHistoryService::create();
    service->delegate = outcome;
    // The reply does arrive, with the deletion refused. Waiting for the count and not for success
    // is what lets the test see that.
    service->begindeleteHistoryAccountRequest("H9");
    ASSERT_TRUE(runMainUntil([&] { return outcome->deletes == 1; }, 30));
    EXPECT_FALSE(outcome->deleted) << "another account's entry stays";
    const auto request = apptest::appServer().lastRequest(
        sandbox::HostRole::BackEnd, std::string(LifePayRole::kBasePath) + "deleteHistoryAccount.do");
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->secure);
    // The body is compared as it was sent, without opening an envelope as the bill query needs.
    EXPECT_EQ(request->field("data"), R"({"remindId":"H9"})") << "plain JSON";
    service->begindeleteHistoryAccountRequest("H1");
    ASSERT_TRUE(runMainUntil([&] { return outcome->deletes == 2; }, 30));
    EXPECT_TRUE(outcome->deleted);
    // H2 is left for the user and H9 for the other one: the accepted deletion took just the row it
    // named.
    EXPECT_EQ(LifePayRole::savedAccounts(store(), demo().loginName).size(), 1u);
    EXPECT_EQ(LifePayRole::savedAccounts(store(), "someone").size(), 1u);

    // With the table empty, the list request has nothing to return and the service must hand over
    // its own text for that case.
    store().execute("DELETE FROM life_accounts");
    service->beginGetHistoryAccountRequest();
    ASSERT_TRUE(runMainUntil([&] { return outcome->lists == 1; }, 30));
    EXPECT_EQ(outcome->message, LifePayHistoryService::kNoHistoryText);
}

// The opposite start to the other tests: no located city is set, so the form opens without region
// or company and the choice has to come back from the city page.
TEST_F(LifePayFlowTest, WithoutALocatedCityTheCityPageHandsTheChosenCityToTheForm)
{
    ASSERT_TRUE(openLifePay());
    ASSERT_TRUE(driver().tapText("燃气费"));
    auto form = waitForTop<PayServiceNewViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->payRegionLabel()->text(), PayServiceNewViewController::kNoRegionText);
    EXPECT_EQ(form->payCompanyBtn()->currentTitle(), PayServiceNewViewController::kNoCompanyText);
    // The account waits for a city and a company.
    EXPECT_FALSE(driver().tap(form->payAccountTextField()) && platform::ui::Responder::firstResponder());
    advance(4);

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("PayServiceView_region")));
    // The page is pushed before its cities arrive, so the predicate waits for the groups which the
    // index checks read.
    auto cities = waitForTop<PayServiceCityViewController>(
        [](PayServiceCityViewController& p) { return !p.cityInfoArr().empty(); });
    ASSERT_TRUE(cities);
    EXPECT_EQ(cities->title(), "燃气费城市");
    EXPECT_EQ(cities->payServiceDto()->typeCode, "03");
    ASSERT_GE(cities->cityInfoArr().size(), 3u);
    EXPECT_EQ(cities->cityInfoArr()[0].firstLetter, "热门");
    // One entry for the popular cities and 26 letters make 27. The index shows letters without
    // cities too, which is why such a letter needs a section to go to.
    EXPECT_EQ(cities->sectionIndexTitlesForTableView(*cities->tableView()).size(), 27u);
    // S is the letter of 上海 and 苏州 and leads to section 2. Q is asked after it and gives 2 as
    // well, so the order of these calls belongs to the check.
    EXPECT_EQ(cities->sectionForIndexTitle("S"), 2);
    EXPECT_EQ(cities->sectionForIndexTitle("Q"), 2) << "a letter without a group keeps the last section";
    EXPECT_EQ(cities->sectionForIndexTitle("热门"), 0);
    driver().saveScreenshot(outputPath("lifepay-cities.png"));

    ASSERT_TRUE(driver().tapText("苏州"));
    // Comparing with the earlier pointer shows that the city page went back to the same form and
    // did not push a new one.
    ASSERT_TRUE(runMainUntil([&] { return home()->topViewController() == form; }, 10));
    runMainUntilIdle();
    EXPECT_EQ(form->payRegionLabel()->text(), "苏州");
    EXPECT_EQ(form->lifePayServiceDTO()->cityCode, "320500");
    EXPECT_EQ(form->lifePayServiceDTO()->typeCode, "03");
    // The label could change without the companies following, so the company request is opened to
    // see that it asks for 苏州's code.
    const auto query = apptest::appServer().lastRequest(
        sandbox::HostRole::BackEnd, std::string(LifePayRole::kBasePath) + "chargeCompanyQuery.do");
    ASSERT_TRUE(query);
    EXPECT_EQ(
        apptest::appEnvelope().openData(*query).value_or(platform::Value())["areaCode"].string(), "320500");
}

// Checks that the agreement is shown in full height and that closing it leaves the form and its
// ticked consent as they were.
TEST_F(LifePayFlowTest, TheAgreementShowsTheBundledTextWholeAndClosesBackToTheForm)
{
    ASSERT_TRUE(openLifePay());
    ASSERT_TRUE(driver().tapText("宽带费"));
    auto form = waitForTop<PayServiceNewViewController>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver().tapText("《缴费服务协议》"));
    std::shared_ptr<PayServiceProtocolViewController> agreement;
    // The agreement is presented over the tab bar in a navigation controller of its own.
    // waitForTop looks at the home stack and would not find it, so the presented controller is
    // unwrapped here.
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                delegate_->tabBarVC()->presentedViewController());
            agreement = presented
                ? std::dynamic_pointer_cast<PayServiceProtocolViewController>(presented->topViewController())
                : nullptr;
            return static_cast<bool>(agreement);
        },
        10));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(agreement->title(), "缴费服务协议");
    auto text = agreement->payHelpInfoTextView();
    EXPECT_TRUE(platform::Text::hasPrefix(text->text(), "缴费服务协议"));
    EXPECT_GE(text->frame().size.height, PayServiceProtocolViewController::kMinimumTextHeight);
    // Measuring at the same width with a practically unlimited height gives what the whole text
    // needs; a frame at least that high cuts nothing off.
    EXPECT_GE(text->frame().size.height, text->sizeThatFits({ text->frame().size.width, 1e7 }).height);
    ASSERT_TRUE(driver().tapText("关闭"));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_EQ(home()->topViewController(), form);
    EXPECT_TRUE(form->isAgreeProtocol());
}

} // namespace
