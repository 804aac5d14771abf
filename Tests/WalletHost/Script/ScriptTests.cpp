/*
 * Tests the wallet host's script language from source text to effects on a page. The parse tests
 * check that a source becomes numbered steps with normalised arguments, or a single error naming
 * the line. The run tests go through ScriptRunTest::runScript, which parses a source and hands it
 * to a new runner that drives the fixture's page, stops at the first failing step and describes
 * the failure. Whatever needs a back end (sign-in, pushes, balances, payment codes) is supplied as
 * hooks, which the tests fake with lambdas that record their calls. Waits and timers go by the
 * platform clock.
 */
#include "Apps/WalletHost/WalletHostLive.h"
#include "Apps/WalletHost/WalletHostDemoOrders.h"
#include "Apps/WalletHost/WalletHostScript.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Device/DeviceStatus.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

using platform::testing::UIDriver;
using namespace platform::ui;

// Blank and comment lines give no step but still count as lines, so the 17 lines here become 15
// steps numbered from 3. The source also holds an indented line and one ending in a carriage
// return; neither may leave a trace in the arguments.
TEST(WalletHostScriptParse, ReadsEveryCommandInItsFixedForm)
{
    std::string error;
    auto script = WalletHostScript::parse("# a demo\n"
                                          "\n"
                                          "tap \"登录\"\n"
                                          "tap id=login.submit\n"
                                          "  tap 160,300\n"
                                          "type \"13812345678\"\n"
                                          "type \"say \\\"hi\\\" \\\\ bye\"\n"
                                          "delete 3\n"
                                          "return\n"
                                          "swipe up\n"
                                          "drag 10,10 20,20 30,40\n"
                                          "scroll 160,300 0,-40.5\n"
                                          "wait 2\n"
                                          "wait-for \"我的余额\" 5\n"
                                          "expect \"文本\"\n"
                                          "screenshot out/name.png\n"
                                          "sign-in\r\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->steps();
    // The loop below indexes steps by the expected list, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(steps.size(), 15u);
    struct Expected {
        int line;
        std::string command;
        std::vector<std::string> arguments;
    };
    const std::vector<Expected> expected { { 3, "tap", { "text", "登录" } },
        { 4, "tap", { "id", "login.submit" } }, { 5, "tap", { "point", "160,300" } },
        { 6, "type", { "13812345678" } }, { 7, "type", { "say \"hi\" \\ bye" } }, { 8, "delete", { "3" } },
        { 9, "return", {} }, { 10, "swipe", { "up" } }, { 11, "drag", { "10,10", "20,20", "30,40" } },
        { 12, "scroll", { "160,300", "0,-40.5" } }, { 13, "wait", { "2" } },
        { 14, "wait-for", { "我的余额", "5" } }, { 15, "expect", { "文本" } },
        { 16, "screenshot", { "out/name.png" } }, { 17, "sign-in", {} } };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].line, expected[i].line) << i;
        EXPECT_EQ(steps[i].command, expected[i].command) << i;
        EXPECT_EQ(steps[i].arguments, expected[i].arguments) << i;
    }
    // The step keeps its source line without the two leading spaces; failure messages quote this
    // text.
    EXPECT_EQ(steps[2].text, "tap 160,300");
}

TEST(WalletHostScriptParse, AFaultNamesItsLineAndNothingIsKept)
{
    struct Case {
        std::string source;
        std::string error;
    };
    // The pairs probe both sides of a limit: 0 is refused by delete, which counts from 1, and 61
    // by camera frames, which stops at 60. NaN has a case of its own because it compares false
    // with both bounds, so a check written as "below 0 or above 3600" would let it in.
    const std::vector<Case> cases {
        { "tap \"a\"\nfly away\n", "line 2: unknown command \"fly\"" },
        { "tap \"a\n", "line 1: a text is not closed with \"" },
        { "tap a\n", "line 1: tap takes a text in double quotes, id=IDENTIFIER or X,Y" },
        { "tap \"\"\n", "line 1: tap needs a text that is not empty" },
        { "\n\ntype 123\n", "line 3: type needs a text in double quotes" },
        { "wait\n", "line 1: wait takes 1 argument" },
        { "wait soon\n", "line 1: wait: seconds must be a number from 0 to 3600" },
        { "wait -1\n", "line 1: wait: seconds must be a number from 0 to 3600" },
        { "wait nan\n", "line 1: wait: seconds must be a number from 0 to 3600" },
        { "wait-for \"a\" 9999\n", "line 1: wait-for: seconds must be a number from 0 to 600" },
        { "swipe north\n", "line 1: swipe takes up, down, left or right" },
        { "drag 1,1\n", "line 1: drag takes 2 to 200 arguments" },
        { "drag 1,1 2;2\n", "line 1: drag takes points written X,Y" },
        { "scroll 1,1\n", "line 1: scroll takes 2 arguments" },
        { "delete 0\n", "line 1: delete takes a count from 1 to 1000" },
        { "delete 1.5\n", "line 1: delete takes a count from 1 to 1000" },
        { "return now\n", "line 1: return takes 0 arguments" },
        { "screenshot shot.jpg\n", "line 1: screenshot takes a file name ending in .png" },
        { "\"tap\"\n", "line 1: a line starts with a command, not a text" },
        { "type \"a\"b\n", "line 1: a space must follow a closing \"" },
        { "type \"a\\n\"\n", "line 1: only \\\" and \\\\ may follow a backslash in a text" },
        { "expect ab\"c\"\n", "line 1: a \" inside a word" },
        { "push \"标题\"\n", "line 1: push takes 2 to 5 arguments" },
        { "push \"标题\" \"正文\" route\n",
            "line 1: push: route and web need their content in double quotes" },
        { "push \"标题\" \"正文\" web www.example.com\n",
            "line 1: push: route and web need their content in double quotes" },
        { "push \"标题\" \"正文\" later\n",
            "line 1: push takes \"标题\" \"正文\", then route or web \"内容\", then front" },
        { "push \"标题\" \"正文\" front route \"x\"\n",
            "line 1: push takes \"标题\" \"正文\", then route or web \"内容\", then front" },
        { "rotate\n", "line 1: rotate takes 1 argument" },
        { "rotate upside-down\n", "line 1: rotate takes left, right or portrait" },
        { "rotate \"left\"\n", "line 1: rotate takes left, right or portrait" },
        { "camera\n",
            "line 1: camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code "
            "\"ALIAS\" or none" },
        { "camera device\n",
            "line 1: camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code "
            "\"ALIAS\" or none" },
        { "camera none now\n", "line 1: camera takes 1 argument" },
        { "camera code 139\n", "line 1: camera code takes the member's alias in double quotes" },
        { "camera code \"\"\n", "line 1: camera code needs a text that is not empty" },
        { "camera code\n", "line 1: camera code takes the member's alias in double quotes" },
        { "camera frames dir\n",
            "line 1: camera frames takes a folder in double quotes and the pictures per second" },
        { "camera frames \"dir\" 0\n",
            "line 1: camera frames: pictures per second must be a number above 0, at most 60" },
        { "camera frames \"dir\" 61\n",
            "line 1: camera frames: pictures per second must be a number above 0, at most 60" },
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WalletHostScript::parse(c.source, &error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
    std::string error;
    // A file that cannot be read has no line to blame, so its error starts with the path instead.
    EXPECT_FALSE(WalletHostScript::load("/nonexistent/script.txt", &error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read");
}

TEST(WalletHostScriptParse, BackEndChecksCamerasAndMerchantsTakeTheirFixedForm)
{
    struct Case {
        std::string line;
        std::string command;
        std::vector<std::string> arguments;
    };
    // Amounts in yuan are stored as whole fen: "12,888.50" becomes 1288850, "0.5" becomes 50 and
    // "50" becomes 5000. For balance and fund the argument before the amount is the login name,
    // empty when there is no "of". A bare pay-demo-order is filled in as cashier, while a bare
    // type-sms-code keeps an empty list.
    const std::vector<Case> cases {
        { "expect-sandbox balance \"12,888.50\"", "expect-sandbox", { "balance", "", "1288850" } },
        { "expect-sandbox balance \"0.5\" of \"13900001111\"", "expect-sandbox",
            { "balance", "13900001111", "50" } },
        { "expect-sandbox balance \"50\"", "expect-sandbox", { "balance", "", "5000" } },
        { "expect-sandbox fund \"1,009.71\"", "expect-sandbox", { "fund", "", "100971" } },
        { "expect-sandbox bill \"转账-\" \"7.00\"", "expect-sandbox", { "bill", "转账-", "700" } },
        { "expect-sandbox chat \"你好\"", "expect-sandbox", { "chat", "你好" } },
        { "expect-sandbox pay-password \"Pay2027new\"", "expect-sandbox", { "pay-password", "Pay2027new" } },
        { "expect-sandbox paid", "expect-sandbox", { "paid" } },
        { "merchant-takes \"12.34\"", "merchant-takes", { "1234" } },
        { "pay-demo-order", "pay-demo-order", { "cashier" } },
        { "pay-demo-order guest", "pay-demo-order", { "guest" } },
        { "pay-demo-order overseas", "pay-demo-order", { "overseas" } },
        { "pay-demo-order senior", "pay-demo-order", { "senior" } },
        { "pay-demo-order debit", "pay-demo-order", { "debit" } },
        { "type-sms-code", "type-sms-code", {} },
        { "type-sms-code \"13922223333\"", "type-sms-code", { "13922223333" } },
        { "camera \"https://example.com/pay\"", "camera", { "text", "https://example.com/pay" } },
        { "camera receiving-code \"13900001111\"", "camera", { "receiving-code", "13900001111" } },
        // A comment is free text: its quotes need not pair.
        { "# the \"账单\": page\nreturn", "return", {} },
    };
    for (const auto& c : cases) {
        std::string error;
        auto script = WalletHostScript::parse(c.line + "\n", &error);
        ASSERT_TRUE(script) << c.line << ": " << error;
        // The last case has two lines, so this also proves that its comment line made no step.
        ASSERT_EQ(script->steps().size(), 1u) << c.line;
        EXPECT_EQ(script->steps()[0].command, c.command) << c.line;
        EXPECT_EQ(script->steps()[0].arguments, c.arguments) << c.line;
    }
    // The general usage text answers an unknown subject, an unexpected extra word, or an empty or
    // unquoted password; an amount that cannot be read gets its own message naming it.
    const std::string usage = "expect-sandbox takes balance \"金额\" [of \"登录名\"], fund \"金额\", bill "
                              "\"名称\" \"金额\", chat \"文本\", pay-password \"密码\" or paid";
    const std::vector<std::pair<std::string, std::string>> faults {
        { "expect-sandbox", usage },
        { "expect-sandbox credit \"1.00\"", usage },
        { "expect-sandbox balance 12.00", "expect-sandbox: \"12.00\" is no amount in yuan" },
        { "expect-sandbox balance \"12.345\"", "expect-sandbox: \"12.345\" is no amount in yuan" },
        { "expect-sandbox balance \"-1.00\"", "expect-sandbox: \"-1.00\" is no amount in yuan" },
        { "expect-sandbox balance \"1.\"", "expect-sandbox: \"1.\" is no amount in yuan" },
        { "expect-sandbox balance \"1.00\" for \"a\"", usage },
        { "expect-sandbox bill \"\" \"1.00\"", usage },
        { "expect-sandbox paid now", usage },
        { "expect-sandbox pay-password \"\"", usage },
        { "expect-sandbox pay-password Pay2027new", usage },
        { "merchant-takes \"0\"", "merchant-takes needs an amount in yuan above 0, like \"12.34\"" },
        { "merchant-takes \"十元\"", "merchant-takes needs an amount in yuan above 0, like \"12.34\"" },
        { "merchant-takes 12", "merchant-takes needs a text in double quotes" },
        { "pay-demo-order abroad",
            "pay-demo-order takes nothing, or one of " + walletHostDemoOrderNameList() },
        { "pay-demo-order \"overseas\"",
            "pay-demo-order takes nothing, or one of " + walletHostDemoOrderNameList() },
        { "pay-demo-order overseas senior", "pay-demo-order takes 0 to 1 argument" },
        { "type-sms-code 139", "type-sms-code needs a text in double quotes" },
        { "camera",
            "camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code \"ALIAS\" "
            "or none" },
        { "camera receiving-code 139",
            "camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code \"ALIAS\" "
            "or none" },
    };
    for (const auto& [line, why] : faults) {
        std::string error;
        EXPECT_FALSE(WalletHostScript::parse(line + "\n", &error)) << line;
        EXPECT_EQ(error, "line 1: " + why) << line;
    }
}

// A page with a counter button, a name field and a label that appears two seconds after the button.
class ScriptRunTest : public platform::testing::PlatformTest {
protected:
    // Builds the page that the run tests share; the positions matter, because scripts also tap by
    // coordinates and other tests lay covers and pictures over or between these views.
    void SetUp() override
    {
        PlatformTest::SetUp();
        UIDriver::resetUI();
        driver = std::make_unique<UIDriver>(environment());
        page = ViewController::create();
        window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        // The button spans x 20 to 140 and y 100 to 144, so its centre is (80, 122), the point
        // that a script taps directly further down.
        button = Button::create({ { 20, 100 }, { 120, 44 } }, ButtonType::System);
        button->setTitle("计数");
        button->setAccessibilityIdentifier("counter");
        button->addAction(
            [this](Control&) {
                ++taps;
                // A one-shot timer on the main run loop shows the label, so a wait-for step has
                // something to wait for: the text is absent at first and comes 2 s later on the
                // clock. Each tap starts such a timer.
                platform::RunLoop::main().addTimer(2, false, [this] { late->setHidden(false); });
            },
            ControlEventTouchUpInside);
        page->view()->addSubview(button);
        field = TextField::create({ { 20, 200 }, { 280, 44 } });
        // While the field is empty, scripts find it by this placeholder, of which a part is
        // enough.
        field->setPlaceholder("手机号");
        page->view()->addSubview(field);
        late = Label::create({ { 20, 300 }, { 280, 30 } });
        late->setText("我的余额 12.00");
        // Hidden at first, so that its text does not count as being on the screen.
        late->setHidden(true);
        page->view()->addSubview(late);
    }
    void TearDown() override
    {
        // Undoes SetUp in the opposite order: the driver, then the UI, then the base environment.
        driver.reset();
        UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    // Parses and runs a source in one go. A source that does not parse is reported as a test
    // failure and also returns false, with the failure string left untouched, so a typing error in
    // a script cannot pass for an expected failed run. The hooks are taken by value, so a caller
    // can change its own copy and run again.
    bool runScript(const std::string& source, std::string* failure, WalletHostScriptHooks hooks = {})
    {
        std::string error;
        auto script = WalletHostScript::parse(source, &error);
        EXPECT_TRUE(script) << error;
        if (!script)
            return false;
        // Each call gets a new runner, so nothing a runner remembers passes from one script to the
        // next. It is kept in the fixture so that a test can ask for its screenshots afterwards.
        runner = std::make_unique<WalletHostScriptRunner>(*driver, std::move(hooks));
        return runner->run(*script, failure);
    }

    std::unique_ptr<UIDriver> driver;
    std::unique_ptr<WalletHostScriptRunner> runner;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<Button> button;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Label> late;
    // Counts how often the button's action fired, not how many tap steps ran, so it shows whether
    // a touch truly arrived.
    int taps = 0;
};

// The optional words of a push line are written out into five fixed arguments, so the runner need
// not work out which were given.
TEST(WalletHostScriptParse, PushStepsTakeTheirKindContentAndDelivery)
{
    std::string error;
    auto script = WalletHostScript::parse("push \"到账\" \"50元\"\n"
                                          "push \"活动\" \"去看看\" route \"plumorawallet://?key=zz\"\n"
                                          "push \"网页\" \"打开\" web \"www.example.com\" front\n"
                                          "push \"在前台\" \"提醒\" front\n",
        &error);
    ASSERT_TRUE(script) << error;
    // The order is title, body, kind, content, delivery. The kind is "1" for a plain message, "2"
    // for route and "3" for web; the content is empty for a plain one; the delivery is "tapped"
    // unless the line ends in front.
    const std::vector<std::vector<std::string>> expected {
        { "到账", "50元", "1", "", "tapped" },
        { "活动", "去看看", "2", "plumorawallet://?key=zz", "tapped" },
        { "网页", "打开", "3", "www.example.com", "front" },
        { "在前台", "提醒", "1", "", "front" },
    };
    ASSERT_EQ(script->steps().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script->steps()[i].command, "push");
        EXPECT_EQ(script->steps()[i].arguments, expected[i]) << i;
    }
}

// The shipped scripts run on every machine: a tap at a fixed point lands on whatever the layout puts
// there on that machine, so each one taps a text or an identifier instead and they all parse.
TEST(WalletHostScriptParse, NoShippedScriptTapsABarePoint)
{
    const std::filesystem::path folder = std::filesystem::path(WALLET_SOURCE_DIR) / "Apps/WalletHost/scripts";
    std::size_t scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other files may lie in the folder; they are neither parsed nor counted.
        if (entry.path().extension() != ".txt")
            continue;
        ++scripts;
        std::string error;
        auto script = WalletHostScript::load(entry.path().string(), &error);
        // A script that does not parse ends the test with the loader's error, since there are no
        // steps to look at.
        ASSERT_TRUE(script) << error;
        for (const auto& step : script->steps()) {
            if (step.command == "tap") {
                // The first argument of a tap says how the target was named, so comparing it with
                // "point" is enough.
                EXPECT_NE(step.arguments.front(), "point")
                    << entry.path().filename().string() << " line " << step.line << ": " << step.text;
            }
        }
    }
    // Without a lower bound, a folder holding no scripts would let the loop check nothing and the
    // test pass.
    EXPECT_GE(scripts, 10u) << "the shipped scripts were not found in " << folder;
}

// Records each push the application hands over, with the state it was in.
class PushRecorder : public ApplicationDelegate {
public:
    // The state is read at the moment of delivery, because it is what tells a push tapped in the
    // notification list from one that arrives in front; by the end of the run it has changed back.
    void didReceiveRemoteNotification(Application& application, const platform::Value& userInfo) override
    {
        received.push_back({ userInfo, application.applicationState() });
    }
    std::vector<std::pair<platform::Value, ApplicationState>> received;
};

TEST_F(ScriptRunTest, APushIsPublishedThenDeliveredTappedOrInFront)
{
    auto recorder = std::make_shared<PushRecorder>();
    auto& application = Application::shared();
    application.setDelegate(recorder);
    // The application has to be active beforehand, or the Active state expected for the push in
    // front would prove nothing.
    application.becomeActive();
    std::vector<std::vector<std::string>> published;
    WalletHostScriptHooks hooks;
    // The hook plays the back end: it notes what it was asked to publish and returns the message
    // that the runner then delivers.
    hooks.publishPush = [&](const std::string& title, const std::string& body, const std::string& opttype,
                            const std::string& content, std::string*) {
        published.push_back({ title, body, opttype, content });
        // The message id is the count after the push was recorded, so the first is "1". Finding it
        // again in the recorder shows that the delivered message is the one the hook returned.
        return platform::Value::dictionary({ { "aps", platform::Value::dictionary({ { "alert", title } }) },
            { "opttype", opttype }, { "messageid", std::to_string(published.size()) } });
    };
    std::string failure;
    ASSERT_TRUE(runScript(
        "push \"到账\" \"50元\"\npush \"网页\" \"打开\" web \"www.example.com\" front\n", &failure, hooks))
        << failure;
    ASSERT_EQ(published.size(), 2u);
    // The web push reaches the hook as kind "3" with its content; the word front concerns the
    // delivery and is not passed on.
    EXPECT_EQ(published[1], (std::vector<std::string> { "网页", "打开", "3", "www.example.com" }));
    ASSERT_EQ(recorder->received.size(), 2u);
    EXPECT_EQ(recorder->received[0].first["messageid"], platform::Value("1"));
    // A push opened from the list comes while the application is inactive, on its way to the
    // front.
    EXPECT_EQ(recorder->received[0].second, ApplicationState::Inactive) << "tapped in the notification list";
    EXPECT_EQ(recorder->received[1].second, ApplicationState::Active) << "arrived in front";
    // After both deliveries the application must be active again, ready for further steps.
    EXPECT_EQ(application.applicationState(), ApplicationState::Active);

    // Nothing published: the step fails and nothing is delivered.
    WalletHostScriptHooks refusing;
    // An empty value means that nothing was published, and the reason goes into the string, which
    // the runner adds to its message.
    refusing.publishPush = [](const std::string&, const std::string&, const std::string&, const std::string&,
                               std::string* why) {
        *why = "nobody is signed in";
        return platform::Value();
    };
    EXPECT_FALSE(runScript("push \"到账\" \"50元\"\n", &failure, refusing));
    EXPECT_NE(
        failure.find("line 1: push \"到账\" \"50元\": the message was not published: nobody is signed in"),
        std::string::npos)
        << failure;
    // Still the two from the first script, so the refused push did not reach the delegate.
    EXPECT_EQ(recorder->received.size(), 2u);
    // The application object is shared beyond this test, so the recorder is taken off it before
    // the test ends.
    application.setDelegate(nullptr);
}

TEST_F(ScriptRunTest, TapsTypesWaitsOnTheClockAndWritesScreenshots)
{
    const std::string folder = environment().home() + "/shots";
    WalletHostScriptHooks hooks;
    hooks.outputFolder = folder;
    std::string failure;
    // The platform's clock, not real time, is what the wait is measured on.
    const double start = platform::Clock::current().monotonic();
    // The first three steps reach the same button by its title, its identifier and its centre
    // point. The fourth finds the field by part of its placeholder, which gives the type step a
    // field being edited. The wait-for gives no limit and so uses the default one.
    ASSERT_TRUE(runScript("tap \"计数\"\n"
                          "tap id=counter\n"
                          "tap 80,122\n"
                          "tap \"手机\"\n"
                          "type \"138 张三\"\n"
                          "delete 1\n"
                          "wait-for \"我的余额\"\n"
                          "expect \"12.00\"\n"
                          "screenshot first.png\n",
        &failure, hooks))
        << failure;
    // One count per step: each way of naming the button fired it exactly once.
    EXPECT_EQ(taps, 3);
    // The delete step removed a whole character from "138 张三", not one byte of its UTF-8 form.
    EXPECT_EQ(field->text(), "138 张");
    // The label came two seconds after the last tap, on the clock.
    EXPECT_NEAR(platform::Clock::current().monotonic() - start, 2.0, 0.15);
    ASSERT_EQ(runner->screenshots().size(), 1u);
    // A relative file name is joined to the output folder, which the test itself does not create.
    EXPECT_EQ(runner->screenshots()[0], folder + "/first.png");
    EXPECT_TRUE(std::filesystem::exists(folder + "/first.png"));
}

// A screenshot shows what a person would call broken: the step fails naming it (the picture is still
// written, to be looked at), or with the check only reporting, the finding is printed and the run goes on.
TEST_F(ScriptRunTest, AScreenshotStepFailsOnTheLayoutChecksFindings)
{
    auto cut = Label::create({ { 20, 350 }, { 40, 20 } });
    // At 15 points the three characters need 45 points and the label has 40, the numbers that the
    // finding quotes below.
    cut->setFont(platform::gfx::Font::systemFontOfSize(15));
    cut->setText("通讯录");
    page->view()->addSubview(cut);
    const std::string folder = environment().home() + "/checked";
    WalletHostScriptHooks hooks;
    hooks.outputFolder = folder;
    std::string failure;
    // The tap after the screenshot is there to show whether the run went on; the count of 0 below
    // proves that it stopped.
    EXPECT_FALSE(runScript("screenshot cut.png\ntap \"计数\"\n", &failure, hooks));
    const std::string start = "line 1: screenshot cut.png: the screen breaks the layout check:\n  ";
    EXPECT_EQ(failure.substr(0, start.size()), start) << failure;
    EXPECT_NE(
        failure.find("text cut: Label \"通讯录\" (needs 45 points of width, has 40)"), std::string::npos)
        << failure;
    // The file exists although the step failed, so the picture must be written before the findings
    // end the step.
    EXPECT_TRUE(std::filesystem::exists(folder + "/cut.png"));
    EXPECT_EQ(taps, 0);

    std::vector<std::string> printed;
    // From here findings are reported and not failed on. The next run gets its own copy of the
    // changed hooks.
    hooks.layoutCheckOnly = true;
    hooks.print = [&](const std::string& text) { printed.push_back(text); };
    ASSERT_TRUE(runScript("screenshot cut.png\ntap \"计数\"\n", &failure, hooks)) << failure;
    // The screen has one flaw, so exactly one text is printed, and the run succeeds.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("layout:   ViewController: text cut: Label \"通讯录\""), std::string::npos)
        << printed[0];
    // This time the tap after the screenshot was carried out.
    EXPECT_EQ(taps, 1);

    // Made wide enough, the same screen passes the check.
    cut->setFrame({ { 20, 350 }, { 60, 20 } });
    // The check must be able to fail a step again, or the passing run would say nothing about the
    // wider label, which now has 60 points for the 45 needed.
    hooks.layoutCheckOnly = false;
    EXPECT_TRUE(runScript("screenshot cut.png\n", &failure, hooks)) << failure;
}

// Each case makes one kind of step fail on the plain fixture page, without hooks. The message has
// a fixed form: line number, the step's own text, the reason, then a description of the screen.
TEST_F(ScriptRunTest, AFailingStepStopsTheRunWithItsLineAndTheScreen)
{
    struct Case {
        std::string source;
        std::string start; // how the failure begins
        int tapsAfter;
    };
    const std::vector<Case> cases {
        { "tap \"计数\"\nexpect \"没有\"\ntap \"计数\"\n",
            "line 2: expect \"没有\": the text is not on the screen", 1 },
        { "expect-not \"计数\"\n", "line 1: expect-not \"计数\": the text is on the screen", 0 },
        { "wait-for \"永远不来\" 3\n",
            "line 1: wait-for \"永远不来\" 3: timed out: the text did not show within 3 s", 0 },
        { "tap id=nothing\n", "line 1: tap id=nothing: no visible view has the identifier", 0 },
        { "type \"abc\"\n", "line 1: type \"abc\": no text field or text view is being edited", 0 },
        { "alert \"确定\"\n", "line 1: alert \"确定\": no alert or sheet in front has that button", 0 },
        { "scroll 100,100 0,50\n",
            "line 1: scroll 100,100 0,50: no scroll view under the point can move that way", 0 },
        { "sign-in\n", "line 1: sign-in: this host cannot sign a user in", 0 },
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so the count left by the case before has to be cleared.
        taps = 0;
        std::string failure;
        EXPECT_FALSE(runScript(c.source, &failure)) << c.source;
        // Compares just the beginning, since the screen's description follows and is checked
        // separately.
        EXPECT_EQ(failure.substr(0, c.start.size()), c.start) << failure;
        // The screen's description follows, with the page's texts.
        EXPECT_NE(failure.find("The screen:\n"), std::string::npos) << c.source;
        // The description lists the button with both title and identifier, the two names that a
        // script could have used to reach it.
        EXPECT_NE(failure.find("\"计数\" id=counter"), std::string::npos) << failure;
        EXPECT_EQ(taps, c.tapsAfter) << c.source;
    }
}

// The back end's state as a fake host keeps it: each check passes on the state and fails naming what
// the back end holds instead.
TEST_F(ScriptRunTest, BackEndChecksCompareTheHostsStateAndNameWhatItHolds)
{
    std::vector<std::pair<std::string, std::string>> asked;
    WalletHostScriptHooks hooks;
    // This hook has one job: given a subject and an argument, fill the fields with what the back
    // end holds, or return false with a reason. It does not compare balances, bills or chats; that
    // is the runner's part.
    hooks.sandboxState = [&](const std::string& subject, const std::string& argument,
                             std::vector<std::string>& fields, std::string* why) {
        // The questions are recorded so that the test can also check what the runner asked, not
        // just how it judged the answers.
        asked.push_back({ subject, argument });
        if (subject == "balance")
            fields = { argument.empty() ? "12888.50" : "500.00" };
        else if (subject == "fund")
            fields = { "1009.71" };
        else if (subject == "bill")
            fields = { "转账到银行卡", "7.00" };
        else if (subject == "chat")
            fields = { "你好", "我的提现没到账" };
        else if (subject == "pay-password")
            fields = { argument == "Pay2027new" ? "matches" : "differs" };
        else {
            *why = "unknown";
            return false;
        }
        return true;
    };
    std::string failure;
    // Amounts are compared by value: "12,888.50" equals the host's "12888.50", and "500" equals
    // "500.00". A bill matches on part of its name, as "银行卡" does here, while a chat text has to
    // equal one of the messages, not necessarily the first.
    ASSERT_TRUE(runScript("expect-sandbox balance \"12,888.50\"\n"
                          "expect-sandbox balance \"500\" of \"13900001111\"\n"
                          "expect-sandbox fund \"1,009.71\"\n"
                          "expect-sandbox bill \"银行卡\" \"7.00\"\n"
                          "expect-sandbox chat \"我的提现没到账\"\n"
                          "expect-sandbox pay-password \"Pay2027new\"\n",
        &failure, hooks))
        << failure;
    // Bill and chat are asked with an empty argument, so their comparison happens on the runner's
    // side. The pay password does go to the host, which answers "matches" or "differs", so the
    // password it holds does not come back.
    const std::vector<std::pair<std::string, std::string>> expectedAsks { { "balance", "" },
        { "balance", "13900001111" }, { "fund", "" }, { "bill", "" }, { "chat", "" },
        { "pay-password", "Pay2027new" } };
    EXPECT_EQ(asked, expectedAsks);

    // In the messages amounts have two decimals and no thousands comma, so "1,000.00" in the
    // script reads 1000.00 in the reason. The paid check fails without asking the host, because no
    // merchant step came before it in the same script.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "expect-sandbox balance \"12,888.51\"",
            "line 1: expect-sandbox balance \"12,888.51\": the balance is 12888.50, not 12888.51" },
        { "expect-sandbox balance \"1.00\" of \"13900001111\"",
            "line 1: expect-sandbox balance \"1.00\" of \"13900001111\": the balance is 500.00, not 1.00" },
        { "expect-sandbox fund \"1,000.00\"",
            "line 1: expect-sandbox fund \"1,000.00\": the fund holding is 1009.71, not 1000.00" },
        { "expect-sandbox bill \"转账到普路摩\" \"7.00\"",
            "line 1: expect-sandbox bill \"转账到普路摩\" \"7.00\": "
            "the newest bill is \"转账到银行卡\" of 7.00, not \"转账到普路摩\" of 7.00" },
        { "expect-sandbox bill \"银行卡\" \"5.00\"",
            "line 1: expect-sandbox bill \"银行卡\" \"5.00\": "
            "the newest bill is \"转账到银行卡\" of 7.00, not \"银行卡\" of 5.00" },
        // A message is matched whole, not by a part of it.
        { "expect-sandbox chat \"提现\"",
            "line 1: expect-sandbox chat \"提现\": "
            "the newest chat's 2 messages from the member hold no \"提现\"" },
        { "expect-sandbox paid", "line 1: expect-sandbox paid: no merchant has taken a code in this script" },
        { "expect-sandbox pay-password \"Pay2026pwd\"",
            "line 1: expect-sandbox pay-password \"Pay2026pwd\": "
            "the signed-in account's pay password is not the one given" },
    };
    for (const auto& [source, start] : cases) {
        EXPECT_FALSE(runScript(source + "\n", &failure, hooks)) << source;
        // Cuts the failure at its first line break; the description of the screen comes after
        // that.
        EXPECT_EQ(failure.substr(0, failure.find('\n')), start) << failure;
        EXPECT_NE(failure.find("The screen:\n"), std::string::npos);
    }
    // No hooks are passed here, so the step must fail with a reason instead of calling an empty
    // function.
    EXPECT_FALSE(runScript("expect-sandbox balance \"1.00\"\n", &failure));
    // rfind from position 0 can match only at the very start, so a result of 0 means that the
    // failure begins with this text.
    EXPECT_EQ(failure.rfind(
                  "line 1: expect-sandbox balance \"1.00\": this host cannot read the back end's state\n", 0),
        0u)
        << failure;
}

// The merchant's scanner reads the code the page shows; the order it took is then asked for by its
// pay order id.
TEST_F(ScriptRunTest, AMerchantTakesTheCodeReadOffTheScreenAndItsOrderIsCheckedPaid)
{
    const std::string shown = "8123456789012345678";
    // The step reads the code from the screen's pixels, so a real QR picture has to be on the
    // page.
    auto code = platform::gfx::Codes::qrCodeImage(shown, platform::gfx::QRErrorCorrection::Medium, 4, 4);
    ASSERT_TRUE(code);
    auto picture = ImageView::create({ { 60, 340 }, { 200, 200 } });
    picture->setImage(code);
    page->view()->addSubview(picture);
    std::vector<std::pair<std::string, long long>> takes;
    // The state hook captures this by reference, so changing it between runs changes the answer
    // although the hooks are copied.
    std::string status = "unpaid";
    WalletHostScriptHooks hooks;
    // The returned text is the order's id. The runner keeps it for the expect-sandbox paid step,
    // which asks for the subject "order" with this id.
    hooks.takeCode = [&](const std::string& text, long long fen, std::string*) {
        takes.push_back({ text, fen });
        return std::string("PAY-1");
    };
    hooks.sandboxState = [&](const std::string& subject, const std::string& argument,
                             std::vector<std::string>& fields, std::string*) {
        EXPECT_EQ(subject, "order");
        EXPECT_EQ(argument, "PAY-1");
        fields = { status };
        return true;
    };
    std::string failure;
    EXPECT_FALSE(runScript("merchant-takes \"12.34\"\nexpect-sandbox paid\n", &failure, hooks));
    EXPECT_EQ(
        failure.substr(0, failure.find('\n')), "line 2: expect-sandbox paid: the order PAY-1 is unpaid");
    ASSERT_EQ(takes.size(), 1u);
    // The text equals what the QR code was made from, and "12.34" yuan arrives as 1234 fen.
    EXPECT_EQ(takes[0], (std::pair<std::string, long long> { shown, 1234 }));
    status = "paid";
    // The script takes the code again because a new runner has no order to ask about.
    EXPECT_TRUE(runScript("merchant-takes \"0.5\"\nexpect-sandbox paid\n", &failure, hooks)) << failure;
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[1].second, 50);

    // No code on the screen: nothing is taken.
    picture->removeFromSuperview();
    // The hook is still set, so the missing code is what fails the step, and the count below shows
    // that the hook was not reached.
    EXPECT_FALSE(runScript("merchant-takes \"1.00\"\n", &failure, hooks));
    EXPECT_EQ(failure.substr(0, failure.find('\n')),
        "line 1: merchant-takes \"1.00\": no code can be read off the screen");
    EXPECT_EQ(takes.size(), 2u);
}

// The camera that a page runs is shown a picture with the code in its middle; without a running
// camera the step fails.
TEST_F(ScriptRunTest, TheRunningCameraSeesTheCodeOfATextOrOfAnAccountsReceivingCode)
{
    std::string failure;
    // No session has been started yet, so there is nothing that could be shown the picture.
    EXPECT_FALSE(runScript("camera \"hello\"\n", &failure));
    EXPECT_EQ(failure.substr(0, failure.find('\n')), "line 1: camera \"hello\": no camera is running");

    // Frames are handled one after another on this serial queue. That keeps the readings in order
    // and makes the empty sync further down a reliable way to wait for them.
    auto queue = platform::DispatchQueue::createSerial("camera test");
    auto session = platform::device::CaptureSession::create();
    session->addInput(platform::device::CaptureDevice::defaultVideoDevice());
    std::vector<std::string> read;
    // The frame callback runs on the queue while the test body reads the list, so both take this
    // lock.
    std::mutex readMutex;
    session->setVideoDataOutput(
        [&](const platform::device::VideoFrame& frame) {
            // The middle of the picture, where a scan window lies.
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width) * frame.height);
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x) {
                    // The frame is read row by row: pixel (x, y) lies at y * width + x.
                    const std::uint32_t luma = frame.luma[static_cast<std::size_t>(y) * frame.width + x];
                    // The brightness is repeated in red, green and blue with full opacity, so a
                    // value of 0x80 becomes 0xFF808080, a grey that the code reader can work on.
                    pixels[static_cast<std::size_t>(y) * frame.width + x]
                        = 0xFF000000u | (luma << 16) | (luma << 8) | luma;
                }
            auto image = platform::gfx::Image::fromPixels(frame.width, frame.height, pixels.data());
            // A 200 by 200 cut centred on (320, 240). A code that lay outside the scan window
            // would not be read, so the test also fixes where the runner puts it.
            auto middle = image ? image->croppedToPixelRect({ 220, 140, 200, 200 }) : nullptr;
            std::lock_guard lock(readMutex);
            for (const auto& reading : platform::gfx::Codes::readCodes(middle ? *middle : *image))
                read.push_back(reading.text);
        },
        queue);
    session->startRunning();
    WalletHostScriptHooks hooks;
    // An empty string with a reason means that the account has no receiving code; the runner puts
    // the reason at the end of its message.
    hooks.receivingCode = [](const std::string& login, std::string* why) {
        if (login != "13900001111") {
            *why = "no such account";
            return std::string();
        }
        return std::string("https://127.0.0.1/qr/receive?c=abc");
    };
    ASSERT_TRUE(runScript("camera \"hello\"\ncamera receiving-code \"13900001111\"\n", &failure, hooks))
        << failure;
    // An empty block on a serial queue returns after the frames queued before it have been
    // handled, so the readings are complete when they are compared.
    queue->sync([] {});
    {
        std::lock_guard lock(readMutex);
        // Exactly one reading per step, in the order of the script; a picture read twice would
        // also fail here.
        EXPECT_EQ(read, (std::vector<std::string> { "hello", "https://127.0.0.1/qr/receive?c=abc" }));
    }
    EXPECT_FALSE(runScript("camera receiving-code \"13800000000\"\n", &failure, hooks));
    EXPECT_EQ(failure.substr(0, failure.find('\n')),
        "line 1: camera receiving-code \"13800000000\": no receiving code of 13800000000: no such account");
    // The running session is global, so it is stopped and checked to be gone before another test
    // starts.
    session->stopRunning();
    EXPECT_EQ(platform::device::CaptureSession::runningSession(), nullptr);
}

TEST_F(ScriptRunTest, ACoveredViewIsNotTappedAndSignInUsesTheHook)
{
    // Spans y 80 to 180 over the full width, and so covers the button at 100 to 144. It has no
    // background: what blocks the tap is that it takes the touch, not that it hides the button.
    auto cover = View::create({ { 0, 80 }, { 320, 100 } });
    page->view()->addSubview(cover);
    std::string failure;
    // The cover stays, so the step gives up after its settling time and must not have touched the
    // button.
    EXPECT_FALSE(runScript("tap \"计数\"\n", &failure));
    EXPECT_EQ(failure.rfind("line 1: tap \"计数\": the view is covered or does not take touches\n", 0), 0u)
        << failure;
    EXPECT_EQ(taps, 0);

    // A cover that goes away within the settling time (a page sliding in, an overlay closing) is
    // waited for, and the view is tapped once.
    platform::RunLoop::main().addTimer(0.5, false, [cover] { cover->removeFromSuperview(); });
    // The cover leaves after 0.5 s on the run loop, which the step has to keep running while it
    // retries.
    EXPECT_TRUE(runScript("tap \"计数\"\n", &failure)) << failure;
    // Waiting must not add up taps: one step gives one tap, however often the view was tried.
    EXPECT_EQ(taps, 1);

    int signIns = 0;
    WalletHostScriptHooks hooks;
    // The first call succeeds and later ones refuse. The counter is captured by reference, so it
    // carries on across the two runs.
    hooks.signIn = [&](std::string* why) {
        if (++signIns == 1)
            return true;
        *why = "refused";
        return false;
    };
    EXPECT_TRUE(runScript("sign-in\n", &failure, hooks)) << failure;
    EXPECT_FALSE(runScript("sign-in\n", &failure, hooks));
    EXPECT_EQ(failure.rfind("line 1: sign-in: the demo user was not signed in: refused\n", 0), 0u) << failure;
    EXPECT_EQ(signIns, 2);
}

TEST_F(ScriptRunTest, ADemoOrderStepHandsItsKindOnAndTheCodeStepItsPhone)
{
    std::vector<std::string> kinds;
    std::vector<std::string> phones;
    WalletHostScriptHooks hooks;
    // The hook writes a reason even when it succeeds, so the runner has to go by the returned
    // bool: "overseas" passes with "no cashier" in the string, and just "senior" fails.
    hooks.payDemoOrder = [&](const std::string& kind, std::string* why) {
        kinds.push_back(kind);
        *why = "no cashier";
        return kind != "senior";
    };
    // Returns the same code for every phone; which phone was asked for is checked through the
    // recorded list.
    hooks.latestSmsCode = [&](const std::string& mobile, std::string*) -> std::optional<std::string> {
        phones.push_back(mobile);
        return std::string("123456");
    };
    std::string failure;
    // The type-sms-code steps type into the field being edited, so the edit is started first,
    // outside the script.
    ASSERT_TRUE(driver->tap(field));
    EXPECT_TRUE(runScript("pay-demo-order\npay-demo-order overseas\ntype-sms-code\n"
                          "type-sms-code \"13922223333\"\n",
        &failure, hooks))
        << failure;
    // The bare step reached the hook as "cashier", the default filled in by the parser.
    EXPECT_EQ(kinds, (std::vector<std::string> { "cashier", "overseas" }));
    EXPECT_EQ(phones, (std::vector<std::string> { "", "13922223333" })) << "empty: the demo user's phone";
    // Both codes were typed into the same field, the second after the first, since typing adds to
    // the text and does not replace it.
    EXPECT_EQ(field->text(), "123456123456");
    EXPECT_FALSE(runScript("pay-demo-order senior\n", &failure, hooks));
    EXPECT_EQ(
        failure.rfind("line 1: pay-demo-order senior: the demo order was not handed over: no cashier\n", 0),
        0u)
        << failure;
}

} // namespace

namespace {

// Encodes a snapshot with framePNG, decodes it again and compares pixels, so the live page's
// pictures are shown to lose nothing on the way.
TEST_F(ScriptRunTest, TheLivePagesFramePNGHoldsTheScreensPixels)
{
    late->setHidden(false);
    // Red, green and blue all differ here, so an encoder that swapped two channels would be
    // caught; on the page's greys it would not.
    late->setTextColor(platform::gfx::Color(0.9, 0.1, 0.3));
    auto screen = driver->snapshotScreen();
    ASSERT_TRUE(screen);
    const std::string png = WalletHostLiveServer::framePNG(*screen);
    ASSERT_FALSE(png.empty());
    auto decoded = platform::gfx::Image::imageWithData(platform::Data(png.begin(), png.end()));
    ASSERT_TRUE(decoded);
    // Sizes are settled before any pixel is read, because the loop uses the same coordinates in
    // both pictures.
    ASSERT_EQ(decoded->pixelWidth(), screen->pixelWidth());
    ASSERT_EQ(decoded->pixelHeight(), screen->pixelHeight());
    int differing = 0;
    // Every third pixel in both directions, about one in nine, keeps the comparison quick.
    for (int y = 0; y < screen->pixelHeight(); y += 3) {
        for (int x = 0; x < screen->pixelWidth(); x += 3) {
            const auto a = screen->colorAtPixel(x, y);
            const auto b = decoded->colorAtPixel(x, y);
            // The tolerance is smaller than one step of an 8-bit channel (1/255, about 0.0039), so
            // it forgives rounding but not a channel that is off by one.
            if (std::abs(a.red() - b.red()) > 0.003 || std::abs(a.green() - b.green()) > 0.003
                || std::abs(a.blue() - b.blue()) > 0.003)
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The phone turned and the camera set by the script: a folder of the script's own (relative to its
// folder), a picture of a member's receiving code that reads back as that code, none again.
TEST_F(ScriptRunTest, RotateAndCameraStepsTurnThePhoneAndSetTheCamera)
{
    using platform::device::CameraSettings;
    // One folder gets a picture and the other stays empty, to serve as the faulty case near the
    // end.
    const std::string scripts = home() + "/scripts";
    std::filesystem::create_directories(scripts + "/frames");
    std::filesystem::create_directories(scripts + "/empty");
    auto picture = platform::gfx::Image::imageWithColor(platform::gfx::Color::whiteColor(), { 8, 8 });
    ASSERT_TRUE(picture->writePNG(scripts + "/frames/a.png"));
    WalletHostScriptHooks hooks;
    // Folder names in camera steps are resolved against this one, so "frames" in the script means
    // the frames folder created above.
    hooks.scriptFolder = scripts;
    hooks.outputFolder = home() + "/out";
    // As a real host would, the hook answers an unknown member with an empty string and a reason,
    // and any other with a text that contains the alias, so the picture can be traced back to it.
    hooks.receivingCode = [](const std::string& alias, std::string* why) {
        if (alias == "nobody") {
            *why = "no such member";
            return std::string();
        }
        return "https://pay.example/r/" + alias;
    };
    std::string failure;
    ASSERT_TRUE(runScript("rotate left\ncamera frames \"frames\" 5\n", &failure, hooks)) << failure;
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
    // The settings hold the full path, not the relative name that the script gave.
    EXPECT_EQ(CameraSettings::description(), "folder " + scripts + "/frames");

    ASSERT_TRUE(runScript("rotate portrait\ncamera code \"13900001111\"\n", &failure, hooks)) << failure;
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    // The runner writes the code's picture into its own folder under the output folder; the 2 in
    // the name matches the camera step's place, second in this script.
    const std::string written = home() + "/out/camera-2";
    EXPECT_EQ(CameraSettings::description(), "folder " + written);
    auto code = platform::gfx::Image::imageWithContentsOfFile(written + "/code.png");
    ASSERT_TRUE(code);
    const auto readings = platform::gfx::Codes::readCodes(*code);
    // Reading the written picture back proves that it holds a single, legible code made from the
    // hook's text.
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].text, "https://pay.example/r/13900001111");

    struct Fault {
        const char* source;
        const char* why;
    };
    // Both faults appear while the step runs, not while the source is parsed: whether a folder has
    // pictures or a member exists is known only then.
    for (const auto& fault : { Fault { "camera frames \"empty\"\n", "has no pictures" },
             Fault { "camera code \"nobody\"\n", "no such member" } }) {
        EXPECT_FALSE(runScript(fault.source, &failure, hooks)) << fault.source;
        EXPECT_NE(failure.find(fault.why), std::string::npos) << failure;
    }
    // The camera still has the folder from the earlier script, so "none" below shows that the step
    // cleared it.
    ASSERT_TRUE(runScript("camera none\n", &failure, hooks)) << failure;
    EXPECT_EQ(CameraSettings::description(), "none");
    // Device state lives outside the fixture, so it is put back for the tests that follow.
    platform::device::DeviceStatus::reset();
}

} // namespace
