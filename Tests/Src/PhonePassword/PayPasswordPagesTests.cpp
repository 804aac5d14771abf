#include "Src/PhonePassword/Controller/PayPasswordPages.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordHaveBindBankCardViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordNoBindBankCardViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Value;

class PayPasswordPagesTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
    }
    void TearDown() override
    {
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
};

TEST_F(PayPasswordPagesTest, AReadTextGoesInLaidOutByThePatternOrNotAtAll)
{
    struct Case {
        const char* pattern;
        std::string before;
        std::string read;
        std::string after;
    };
    const char* card = ResetPayPasswordHaveBindBankCardViewController::kCardPattern;
    const char* id = ResetPayPasswordNoBindBankCardViewController::kIdPattern;
    const std::vector<Case> cases = {
        { card, "", "6217856100012346688", "6217 8561 0001 2346 688" },
        { card, "6217", "6217856100012346688", "6217 8561 0001 2346 688" },
        { card, "6217", "CARD-NUMBER", "6217" },
        { id, "", "110101199003072316", "110101 19900307 2316" },
        { id, "", "11010119900307231X", "110101 19900307 231X" },
        { id, "1101", "身份证", "1101" },
    };
    for (const auto& c : cases) {
        auto field = KVPatternTextField::create({ { 0, 0 }, { 200, 30 } });
        field->setPattern(c.pattern);
        field->setText(c.before);
        PayPasswordPages::fillFromReader(*field, c.read);
        EXPECT_EQ(field->text(), c.after) << c.read;
    }
}

TEST_F(PayPasswordPagesTest, TheScanButtonShowsTheCameraArtworkOrElseItsTitleInBlue)
{
    auto button = platform::ui::Button::create({ { 0, 0 }, { 30, 35 } });
    PayPasswordPages::showScanButton(*button);
    const auto normal = platform::ui::ControlStateNormal;
    // Whichever the bundle offers: the artwork alone, or the title alone.
    if (const auto camera = platform::gfx::Image::imageNamed("scan_camera")) {
        EXPECT_EQ(button->imageForState(normal), camera);
        EXPECT_FALSE(button->titleForState(normal));
    } else {
        EXPECT_FALSE(button->imageForState(normal));
        EXPECT_EQ(button->titleForState(normal), std::optional<std::string>("扫描"));
    }
    ASSERT_TRUE(button->titleColorForState(normal));
    EXPECT_EQ(*button->titleColorForState(normal), platform::gfx::Color::fromHex(0x228FFF));
}

TEST_F(PayPasswordPagesTest, TheCardReaderOpensOnceUntilThePageLetsItAgain)
{
    auto page = platform::ui::ViewController::create();
    auto navigation = platform::ui::NavigationController::create(page);
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    runMainUntilIdle();

    bool cameraCanClick = true;
    std::vector<std::string> heard;
    auto onRead = [&heard](const Value& result) { heard.push_back(result["CardNumber"].string()); };
    PayPasswordPages::openCardReader(*page, cameraCanClick, 1, onRead);
    runMainUntilIdle();
    EXPECT_FALSE(cameraCanClick);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto reader = std::dynamic_pointer_cast<KVQCRViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->type(), 1);

    PayPasswordPages::openCardReader(*page, cameraCanClick, 2, onRead);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a second tap opens no second reader";

    // A page outside a stack uses up the tap and opens nothing.
    auto alone = platform::ui::ViewController::create();
    bool aloneCanClick = true;
    PayPasswordPages::openCardReader(*alone, aloneCanClick, 2, onRead);
    EXPECT_FALSE(aloneCanClick);
    EXPECT_TRUE(heard.empty());
    window.reset();
}

} // namespace
