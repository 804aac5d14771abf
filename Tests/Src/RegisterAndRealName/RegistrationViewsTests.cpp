/*
 * Tests the third step's form view and the form scroll view directly, without the controllers that
 * normally own them. A small owner object stands in as table source and text field delegate and
 * records the events the form sends. The fixture puts a bare window and root page on screen, so
 * parts of the form can be tapped and typed into once a test has added them. The user center is
 * cleared before and after each test, because the form fills itself from the session when it is
 * made.
 */
#include "KVCommonLibs/KVBase/View/KVRegisteScrollView.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/RegisterAndRealName/View/KVRegisteThirdView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;

// The form's owner: the table's source, the fields' delegate, and a record of the view's events.
class ThirdViewOwner : public CommonViewOwner, public ui::TextFieldDelegate {
public:
    // Both lists grow together, so events[i] and senders[i] describe the same call.
    void viewDidSendEvent(const std::string& event, ui::View& sender) override
    {
        events.push_back(event);
        senders.push_back(&sender);
    }
    std::vector<std::string> events;
    // Plain pointers that own nothing; they serve for comparing identity while the form is alive.
    std::vector<ui::View*> senders;
};

// Gives each test a fresh driver, a key window and an empty root page to put views on.
class RegistrationViewsTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        // The session is shared between tests, so a record left by an earlier one would show up in
        // the form's fields.
        UserCenter::defaultCenter().reset();
        window_ = ui::ApplicationWindow::create(ui::Screen::mainScreen().bounds());
        root_ = ui::ViewController::create();
        window_->setRootViewController(root_);
        window_->makeKeyAndVisible();
    }
    // Takes things down from the outside in: the window goes before the UI state is reset, the
    // driver follows, and the base class comes last because the driver was built on its
    // environment.
    void TearDown() override
    {
        window_.reset();
        UserCenter::defaultCenter().reset();
        platform::testing::UIDriver::resetUI();
        driver_.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<platform::testing::UIDriver> driver_;
    std::shared_ptr<ui::ApplicationWindow> window_;
    std::shared_ptr<ui::ViewController> root_;
};

// Checks the form as it is right after being made, before any input: layout, prefilled values and
// which controls are enabled.
TEST_F(RegistrationViewsTest, ThirdStepFormFramesItsTableAndStartsFromTheSession)
{
    // The number and the ID are set before the view is made, since the checks expect them in its
    // fields without any further call.
    Config::currentConfig().setRegisteMobileNum(std::string("139 1234 5678"));
    auto record = std::make_shared<UserInfoDTO>();
    record->setQavAccoutIdNo("11010119900307231X");
    UserCenter::defaultCenter().setUserInfoDTO(record);
    auto owner = std::make_shared<ThirdViewOwner>();
    auto view = KVRegisteThirdView::initWithOwnerWithEvent(owner, "press");

    const auto screen = ui::Screen::mainScreen().bounds();
    EXPECT_EQ(view->frame(), screen);
    auto table = view->tpTableView();
    EXPECT_EQ(table->superview().get(), view.get());
    // The table leaves 5 points free on either side: a screen 320 wide gives x = 5 and a width of
    // 310.
    EXPECT_EQ(table->frame(), platform::gfx::Rect({ 5, 0 }, { screen.size.width - 10, screen.size.height }));
    EXPECT_EQ(table->tableHeaderView(), view->headView());
    EXPECT_EQ(table->tableFooterView(), view->footerView());
    EXPECT_EQ(table->dataSource(), owner);
    EXPECT_EQ(view->headView()->frame().size.height, 57);
    // The footer takes what is left of the screen below 296 points, so a height of 568 gives 272.
    EXPECT_EQ(view->footerView()->frame().size.height, screen.size.height - 296);
    EXPECT_EQ(view->userAccountLabel()->text(), "139 1234 5678");
    // The 18 characters are split 6-8-4, with the closing X kept as it is.
    EXPECT_EQ(view->IdNumTextField()->text(), "110101 19900307 231X") << "grouped by the ID pattern";
    EXPECT_TRUE(view->isButtonON());
    EXPECT_FALSE(view->payPasswordTextField()->isSecureTextEntry()) << "the pay password shows at first";
    EXPECT_FALSE(view->confirmBtn()->isEnabled());
    // The two fields checked here are disabled, so they take no direct typing.
    EXPECT_FALSE(view->pcdTextField()->isEnabled());
    EXPECT_FALSE(view->occupationTextField()->isEnabled());
    EXPECT_EQ(view->payPasswordTextField()->rightViewMode(), ui::TextFieldViewMode::Always);
}

// Covers typing, the ID keypad, the confirm button and the password switch on one form. Parts are
// placed by hand because the table's rows come from the owner.
TEST_F(RegistrationViewsTest, ThirdStepFieldsReportToTheOwnerAndTheSwitchHidesThePayPassword)
{
    auto owner = std::make_shared<ThirdViewOwner>();
    auto view = KVRegisteThirdView::initWithOwnerWithEvent(owner, "press");
    // The owner builds the rows; here the parts sit straight on the page.
    const std::vector<std::shared_ptr<ui::TextField>> editable = { view->realNameTextField(),
        view->IdNumTextField(), view->payPasswordTextField(), view->detailAddressTextField() };
    // Steps of 50 for parts 40 high leave gaps of 10: the fields start at 80, 130, 180 and 230,
    // and the button at 280. Without overlap a tap reaches the part it is meant for.
    double y = 80;
    for (const auto& field : editable) {
        field->setFrame({ { 20, y }, { 260, 40 } });
        root_->view()->addSubview(field);
        y += 50;
        EXPECT_EQ(field->delegate(), owner);
    }
    auto confirm = view->confirmBtn();
    confirm->setFrame({ { 20, y }, { 260, 40 } });
    root_->view()->addSubview(confirm);

    ASSERT_TRUE(driver_->tap(view->realNameTextField()));
    ASSERT_TRUE(driver_->commitText("张三"));
    ASSERT_TRUE(driver_->tap(view->detailAddressTextField()));
    ASSERT_TRUE(driver_->typeText("a"));
    // Committing two characters at once reports one change, and the single typed letter reports
    // the other.
    ASSERT_EQ(owner->events.size(), 2u);
    EXPECT_EQ(owner->events[0], KVRegisteThirdView::kEditingChangedEvent);
    EXPECT_EQ(owner->senders[0], view->realNameTextField().get());
    EXPECT_EQ(owner->senders[1], view->detailAddressTextField().get());

    // The ID-card keypad types into the ID field being edited, which keeps the pattern's grouping.
    ASSERT_TRUE(driver_->tap(view->IdNumTextField()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<KVIdentificationCardInputView>(view->IdNumTextField()->inputView()));
    // The keypad's callback is called directly with a throwaway keypad, so the text goes to the
    // field being edited and does not depend on which keypad sent it.
    for (const char* key : { "1", "1", "0", "1", "0", "1", "1" }) {
        view->identificationCardInputView(*KVIdentificationCardInputView::create(), key);
        driver_->runUntilIdle();
    }
    EXPECT_EQ(view->IdNumTextField()->text(), "110101 1");
    view->identificationCardInputViewDidTapBackspace(*KVIdentificationCardInputView::create());
    driver_->runUntilIdle();
    // Only the digits are compared, so the check holds whether or not the group's trailing space
    // stays after the backspace.
    EXPECT_EQ(view->IdNumTextField()->text().substr(0, 6), "110101");
    EXPECT_EQ(view->IdNumTextField()->text().find('1', 6), std::string::npos) << "the seventh digit went";

    // Drops the editing events, so that the comparison below can demand the confirm event and
    // nothing else.
    owner->events.clear();
    EXPECT_FALSE(driver_->tap(confirm)) << "disabled until the owner allows it";
    confirm->setEnabled(true);
    ASSERT_TRUE(driver_->tap(confirm));
    ASSERT_EQ(owner->events, std::vector<std::string> { KVRegisteThirdView::kConfirmEvent });

    // The switch takes the keyboard from the pay password and flips what it shows.
    ASSERT_TRUE(driver_->tap(view->payPasswordTextField()));
    // Makes sure the field really has the keyboard; otherwise losing it below would prove nothing.
    ASSERT_TRUE(view->payPasswordTextField()->isFirstResponder());
    ASSERT_TRUE(driver_->tap(view->switchButton()));
    EXPECT_FALSE(view->payPasswordTextField()->isFirstResponder());
    EXPECT_FALSE(view->isButtonON());
    EXPECT_TRUE(view->payPasswordTextField()->isSecureTextEntry());
    ASSERT_TRUE(driver_->tap(view->switchButton()));
    EXPECT_TRUE(view->isButtonON());
    EXPECT_FALSE(view->payPasswordTextField()->isSecureTextEntry());
}

// Made without a frame, the scroll view fills the screen and gets insets; made with one, it keeps
// that frame and has no insets. The remaining settings are the same for both.
TEST_F(RegistrationViewsTest, FormScrollViewsTakeTheirFramesAndInsets)
{
    const auto screen = ui::Screen::mainScreen().bounds();
    struct Case {
        std::shared_ptr<KVRegisteScrollView> view;
        platform::gfx::Rect frame;
        platform::gfx::EdgeInsets insets;
    };
    const platform::gfx::Rect given { { 0, 64 }, { 320, 300 } };
    const Case cases[] = {
        { KVRegisteScrollView::create(), { { 0, 0 }, screen.size }, { 10, 5, 10, 5 } },
        { KVRegisteScrollView::create(given), given, {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.view->frame(), c.frame);
        EXPECT_EQ(c.view->contentInset(), c.insets);
        EXPECT_FALSE(c.view->showsVerticalScrollIndicator());
        EXPECT_FALSE(c.view->showsHorizontalScrollIndicator());
        EXPECT_TRUE(c.view->bounces());
        EXPECT_TRUE(c.view->alwaysBounceVertical());
        EXPECT_EQ(c.view->backgroundColor(), std::optional(platform::gfx::Color::clearColor()));
    }
}

} // namespace
