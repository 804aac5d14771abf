#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeUtility.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Src/PhonePassword/View/PasswordTextFiledView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the sheet reports; answers close only when told to.
class SheetRecorder : public KVPasscodeDelegate {
public:
    bool answersClose = false;
    std::vector<std::string> simple;
    std::vector<std::string> complex;
    int closes = 0;
    int finds = 0;

    bool respondsToSimplePasscodeDidEndInput() const override { return true; }
    void simplePasscodeDidEndInput(const std::string& passcode) override { simple.push_back(passcode); }
    bool respondsToComplexPasscodeDidEndInput() const override { return true; }
    void complexPasscodeDidEndInput(const std::string& passcode) override { complex.push_back(passcode); }
    bool respondsToCloseBtnClicked() const override { return answersClose; }
    void closeBtnClicked(platform::ui::Button&) override { ++closes; }
    bool respondsToFindPwdBtnClicked() const override { return true; }
    void findPwdBtnClicked(platform::ui::Button&) override { ++finds; }
};

// A key window whose root is a tab-bar controller, the sheet's host.
class PasscodeSheetTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        tabs_ = platform::ui::TabBarController::create();
        window_->setRootViewController(tabs_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
        recorder_ = std::make_shared<SheetRecorder>();
    }
    void TearDown() override
    {
        window_.reset();
        tabs_.reset();
        platform::testing::UIDriver::resetUI();
        driver_.reset();
        PlatformTest::TearDown();
    }
    void type(const std::string& text)
    {
        ASSERT_TRUE(driver_->typeText(text));
        runMainUntilIdle();
    }

    std::unique_ptr<platform::testing::UIDriver> driver_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::TabBarController> tabs_;
    std::shared_ptr<SheetRecorder> recorder_;
};

TEST_F(PasscodeSheetTest, SimpleSheetOverTheTabBarReportsSixDigitsRefusesASeventhAndReportsAgainAfterRetyping)
{
    auto sheet = KVPasscodeView::simplePasscodeView();
    sheet->setPasscodeDelegate(recorder_);
    sheet->show();
    EXPECT_EQ(sheet->superview(), tabs_->view());
    advance(0.2);
    EXPECT_FALSE(sheet->isAnimatiing());
    EXPECT_TRUE(sheet->pcodeFeild()->passcodeTextField()->isFirstResponder());
    ASSERT_NE(driver_->findByText(KVPasscodeView::kTitle), nullptr);

    type("12345");
    EXPECT_TRUE(recorder_->simple.empty()) << "five digits report nothing";
    type("6");
    ASSERT_EQ(recorder_->simple, std::vector<std::string>({ "123456" }));
    type("7");
    EXPECT_EQ(sheet->pcodeFeild()->passcode(), "123456");
    EXPECT_EQ(sheet->pcodeFeild()->passcodeTextField()->text(), "123456");
    EXPECT_EQ(recorder_->simple.size(), 1u) << "the refused seventh digit reports nothing";

    ASSERT_TRUE(driver_->deleteBackward());
    type("9");
    EXPECT_EQ(recorder_->simple, std::vector<std::string>({ "123456", "123459" }));
    // "\n" changes nothing.
    EXPECT_FALSE(sheet->pcodeFeild()->shouldChangeCharactersInRange(
        *sheet->pcodeFeild()->passcodeTextField(), { 6, 0 }, "\n"));
    EXPECT_EQ(sheet->pcodeFeild()->passcode(), "123459");
}

TEST_F(PasscodeSheetTest, DotsKeepTheirSixPlacesWhateverTheLength)
{
    auto field = KVPasscodeField::simplePasscodeField();
    const auto two = field->dotRects(2);
    const auto six = field->dotRects(6);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_EQ(six.size(), 6u);
    // (270 - (6 x 19 + 5 x 26)) / 2 = 13, (44 - 19) / 2 = 12.5 floored.
    EXPECT_DOUBLE_EQ(six[0].origin.x, 13);
    EXPECT_DOUBLE_EQ(six[0].origin.y, 12);
    EXPECT_DOUBLE_EQ(six[5].origin.x, 13 + 5 * 45);
    EXPECT_EQ(two[1].origin.x, six[1].origin.x);
}

TEST_F(PasscodeSheetTest, ComplexSheetAnswersReturnWithATipUnderSixCharactersAndReportsFromSix)
{
    auto sheet = KVPasscodeView::complexPasscodeView();
    sheet->setPasscodeDelegate(recorder_);
    sheet->show();
    advance(0.2);
    type("abc12");
    ASSERT_TRUE(driver_->pressReturn());
    runMainUntilIdle();
    EXPECT_TRUE(recorder_->complex.empty());
    EXPECT_NE(driver_->findByText(KVPasscodeView::kShortPasswordTip), nullptr) << driver_->describeScreen();

    sheet->pcodeFeild()->passcodeTextField()->becomeFirstResponder();
    type("3");
    ASSERT_TRUE(driver_->pressReturn());
    runMainUntilIdle();
    EXPECT_EQ(recorder_->complex, std::vector<std::string>({ "abc123" }));
}

TEST_F(PasscodeSheetTest, CloseHidesTheSheetUnlessTheDelegateAnswersItAndAShownAgainSheetIsEmpty)
{
    struct Case {
        bool answersClose;
        bool staysShown;
    };
    for (const Case c : { Case { false, false }, Case { true, true } }) {
        recorder_ = std::make_shared<SheetRecorder>();
        recorder_->answersClose = c.answersClose;
        auto sheet = KVPasscodeView::simplePasscodeView();
        sheet->setPasscodeDelegate(recorder_);
        sheet->show();
        advance(0.2);
        type("1234");
        ASSERT_TRUE(driver_->tap(sheet->backButton()));
        advance(0.1);
        EXPECT_TRUE(sheet->superview() != nullptr) << "still there half-way, or kept by the delegate";
        advance(0.1);
        EXPECT_EQ(sheet->superview() != nullptr, c.staysShown) << c.answersClose;
        EXPECT_EQ(recorder_->closes, c.answersClose ? 1 : 0);
        if (c.staysShown)
            sheet->dismissAnimated(false, 0, nullptr);
        EXPECT_EQ(sheet->pcodeFeild()->passcode(), "");
        sheet->show();
        advance(0.2);
        EXPECT_EQ(sheet->pcodeFeild()->passcode(), "") << "shown again, no dots";
        EXPECT_TRUE(sheet->pcodeFeild()->dotRects(sheet->pcodeFeild()->passcode().size()).empty());
        sheet->dismissAnimated(false, 0, nullptr);
    }
}

TEST_F(PasscodeSheetTest, CallsDuringAnAnimationAreDroppedAndTheUnanimatedDismissCompletesAtOnce)
{
    auto sheet = KVPasscodeView::simplePasscodeView();
    sheet->setPasscodeDelegate(recorder_);
    sheet->show();
    ASSERT_TRUE(sheet->isAnimatiing());
    bool called = false;
    sheet->dismissAnimated(true, 0.2, [&](bool) { called = true; });
    advance(0.3);
    EXPECT_FALSE(called) << "a dismiss during the show is dropped";
    EXPECT_EQ(sheet->superview(), tabs_->view());

    sheet->dismissAnimated(true, 0.2, nullptr);
    sheet->show();
    advance(0.3);
    EXPECT_EQ(sheet->superview(), nullptr) << "a show during the dismiss is dropped";

    sheet->show();
    advance(0.2);
    bool finished = false;
    sheet->dismissAnimated(false, 0, [&](bool done) {
        finished = done;
        EXPECT_EQ(sheet->superview(), nullptr) << "the block runs after the sheet left";
    });
    EXPECT_TRUE(finished);
}

TEST_F(PasscodeSheetTest, ForgotButtonGoesToTheDelegate)
{
    auto sheet = KVPasscodeView::simplePasscodeView();
    sheet->setPasscodeDelegate(recorder_);
    sheet->show();
    advance(0.2);
    ASSERT_TRUE(driver_->tap(sheet->findPwdButton()));
    EXPECT_EQ(recorder_->finds, 1);
}

TEST_F(PasscodeSheetTest, PopUpConfirmFollowsSixCharactersAndSimplePopUpReportsEachSix)
{
    auto popup = KVPasscodeUtility::complexPasscodeView();
    popup->setPasscodeDelegate(recorder_);
    popup->show();
    advance(0.2);
    ASSERT_NE(driver_->findByText(KVPasscodeUtility::kComplexTitle), nullptr);
    type("abcde");
    EXPECT_FALSE(popup->confirmButton()->isEnabled());
    type("f");
    EXPECT_TRUE(popup->confirmButton()->isEnabled());
    ASSERT_TRUE(driver_->deleteBackward());
    runMainUntilIdle();
    EXPECT_FALSE(popup->confirmButton()->isEnabled());
    type("g");
    ASSERT_TRUE(driver_->tap(popup->confirmButton()));
    EXPECT_EQ(recorder_->complex, std::vector<std::string>({ "abcdeg" }));
    recorder_->answersClose = true;
    ASSERT_TRUE(driver_->tap(popup->closeButton()));
    EXPECT_EQ(recorder_->closes, 1);
    advance(0.2);
    EXPECT_EQ(popup->superview(), nullptr);
    popup->show();
    advance(0.2);
    EXPECT_FALSE(popup->confirmButton()->isEnabled()) << "shown again, disabled and empty";
    EXPECT_EQ(popup->pcodeFeild()->passcode(), "");
    popup->dismiss();
    advance(0.2);

    auto simple = KVPasscodeUtility::simplePasscodeView();
    EXPECT_EQ(simple->confirmButton(), nullptr);
    simple->setPasscodeDelegate(recorder_);
    simple->show();
    advance(0.2);
    type("111111");
    ASSERT_TRUE(driver_->deleteBackward());
    type("2");
    EXPECT_EQ(recorder_->simple, std::vector<std::string>({ "111111", "111112" }));
}

class DigitRowRecorder : public PasswordTextFiledViewDelegate {
public:
    std::vector<long> completions;
    void passwordTextFiledDidComplete(long delegateType) override { completions.push_back(delegateType); }
};

TEST_F(PasscodeSheetTest, DigitRowShowsOneMarkerPerDigitAndReportsSixWithItsType)
{
    auto row = PasswordTextFiledView::initWithFrame({ { 20, 100 }, { 280, 45 } });
    auto recorder = std::make_shared<DigitRowRecorder>();
    row->setDelegate(recorder);
    row->setDelegateType(3);
    tabs_->view()->addSubview(row);
    ASSERT_TRUE(row->passwordTextField()->becomeFirstResponder());
    type("1234");
    EXPECT_EQ(row->visibleMarkerCount(), 4);
    // Marker 0 in the middle of its sixth: ((280 / 6) - 8) / 2.
    EXPECT_NEAR(row->markers()[0]->frame().origin.x, (280.0 / 6 - 8) / 2, 1e-4);
    type("56");
    EXPECT_EQ(recorder->completions, std::vector<long>({ 3 }));
    type("7");
    EXPECT_EQ(row->passwordTextField()->text(), "123456");
    EXPECT_FALSE(row->shouldChangeCharactersInRange(*row->passwordTextField(), { 6, 0 }, "78"))
        << "a paste past six is refused whole";
    ASSERT_TRUE(driver_->deleteBackward(2));
    runMainUntilIdle();
    EXPECT_EQ(row->visibleMarkerCount(), 4);
    type("00");
    EXPECT_EQ(recorder->completions.size(), 2u);
    row->clearTextField();
    EXPECT_EQ(row->visibleMarkerCount(), 0);
    EXPECT_EQ(recorder->completions.size(), 2u);
}

TEST(PatternTextFieldTest, TheParserLaysOutTextsThatCanStillMatchAndRefusesOthers)
{
    const std::string card = "^(\\d{4}(?: )){4}\\d{3}$";
    const std::string id = "^(\\d{6}(?: )){1}(\\d{8}(?: )){1}\\d{3}([0-9]|[a-zA-Z])$";
    const std::string phone = "^(\\d{3}(?: )){1}(\\d{4}(?: )){1}\\d{4}$";
    struct Case {
        std::string pattern;
        std::string text;
        std::optional<std::string> laidOut;
    };
    const Case cases[] = {
        { card, "6217856100012346688", std::string("6217 8561 0001 2346 688") },
        { card, "62178", std::string("6217 8") },
        { card, "6217 8561", std::string("6217 8561") },
        { card, "62178561000123466889", std::nullopt },
        { card, "6217a", std::nullopt },
        { id, "110101199003072316", std::string("110101 19900307 2316") },
        { id, "11010119900307231X", std::string("110101 19900307 231X") },
        { id, "1101011990030723XX", std::nullopt },
        { phone, "13800138000", std::string("138 0013 8000") },
        { phone, "1380013800", std::string("138 0013 800") },
        { "", "any text", std::string("any text") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVPatternTextField::formattedText(c.pattern, c.text), c.laidOut)
            << c.pattern << " " << c.text;
}

TEST_F(PasscodeSheetTest, PatternFieldGroupsAsTheUserTypesAndDeletesAndAsksTheDelegateFirst)
{
    class Refuser : public platform::ui::TextFieldDelegate {
    public:
        bool refuse = false;
        int asked = 0;
        bool shouldChangeCharactersInRange(
            platform::ui::TextField&, platform::Range, const std::string&) override
        {
            ++asked;
            return !refuse;
        }
    };
    auto field = KVPatternTextField::create({ { 10, 100 }, { 300, 30 } });
    field->setPattern("^(\\d{3}(?: )){1}(\\d{4}(?: )){1}\\d{4}$");
    auto delegate = std::make_shared<Refuser>();
    field->setDelegate(delegate);
    tabs_->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    type("1380");
    EXPECT_EQ(field->text(), "138 0");
    EXPECT_EQ(field->selectedRange().location, 5);
    type("a");
    EXPECT_EQ(field->text(), "138 0") << "a letter cannot match";
    ASSERT_TRUE(driver_->deleteBackward());
    runMainUntilIdle();
    EXPECT_EQ(field->text(), "138") << "the blank goes with the digit before it";
    delegate->refuse = true;
    const int asked = delegate->asked;
    type("9");
    EXPECT_EQ(field->text(), "138");
    EXPECT_EQ(delegate->asked, asked + 1);
    delegate->refuse = false;
    type("00138000");
    EXPECT_EQ(field->text(), "138 0013 8000");
    type("1");
    EXPECT_EQ(field->text(), "138 0013 8000") << "full";
    // Caret in the middle: deleting there keeps the caret after the character it followed.
    field->setSelectedRange({ 6, 0 });
    ASSERT_TRUE(driver_->deleteBackward());
    runMainUntilIdle();
    EXPECT_EQ(field->text(), "138 0138 000");
    EXPECT_EQ(field->selectedRange().location, 5);
}

} // namespace
