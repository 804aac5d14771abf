/*
 * Checks how a navigation controller that carries one user flow tells whoever started the flow how
 * it ended. One recording object can play the starter for each kind of flow: its delegate
 * operations all end in a single helper that turns the outcome into a line of text, so the tests
 * compare strings. A test hands that object to the flow's delegate setters, calls one of the
 * report operations and reads the recorded lines. The test has to keep the object alive while it
 * expects reports, because the flow does not own its delegates.
 */
#include "Src/NavigationController/KVProtocolNavigationController.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ViewController.h"
#include "Src/NavigationController/AddBankCardDelegate.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"
#include "Src/NavigationController/FindSimplePayPasswordDelegate.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/NavigationController/SeniorRealNameDelegate.h"
#include "Src/NavigationController/TrustLoginDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Value;

// A starter of every kind of flow that notes what it was told.
class FlowStarter : public RealNameDelegate,
                    public SeniorRealNameDelegate,
                    public CompleteInfoDelegate,
                    public TrustLoginDelegate,
                    public FindSimplePayPasswordDelegate,
                    public FindComplexPayPasswordDelegate,
                    public AddBankCardDelegate {
public:
    // One line for each report, in the order of arrival. A test that reuses the starter has to
    // clear this first, or its count would include earlier reports.
    std::vector<std::string> told;
    // Kept for comparing addresses only: it does not keep the flow alive, and it stays null until
    // the first report.
    KVProtocolNavigationController* lastFlow = nullptr;

    // The kind, the outcome and the data's description become one string: kind "realName" with
    // true and an empty value gives "realName YES <null>".
    void note(const std::string& what, KVProtocolNavigationController& flow, bool result, const Value& data)
    {
        told.push_back(what + (result ? " YES " : " NO ") + data.description());
        lastFlow = &flow;
    }
    void realNameFinishedByNavigationController(
        KVProtocolNavigationController& n, bool r, const Value& d) override
    {
        note("realName", n, r, d);
    }
    void seniorRealNameFinishedByNavigationController(
        KVProtocolNavigationController& n, bool r, const Value& d) override
    {
        note("seniorRealName", n, r, d);
    }
    void completeInfoFinishedByNavigationController(
        KVProtocolNavigationController& n, bool r, const Value& d) override
    {
        note("completeInfo", n, r, d);
    }
    void trustLoginFinishedByNavigationController(KVProtocolNavigationController& n, bool r) override
    {
        // This operation brings no data, so an empty value takes its place and the line ends in
        // "<null>" like that of any other report without data.
        note("trustLogin", n, r, Value());
    }
    void findSimplePaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& n, bool r, const Value& d) override
    {
        note("findSimple", n, r, d);
    }
    void findComplexPaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& n, bool r, const Value& d) override
    {
        note("findComplex", n, r, d);
    }
    void addBankCardFinishedByNavigationController(
        KVProtocolNavigationController& n, bool r, const Value& d) override
    {
        note("addBankCard", n, r, d);
    }
};

// Adopts the real-name protocol but says it does not answer its operation.
class SilentRealNameStarter : public RealNameDelegate {
public:
    int calls = 0;
    // With false here the operation below must stay uncalled, although it is implemented and a
    // report of the matching type arrives.
    bool respondsToRealNameFinishedByNavigationController() const override { return false; }
    void realNameFinishedByNavigationController(KVProtocolNavigationController&, bool, const Value&) override
    {
        ++calls;
    }
};

class FlowResultTest : public platform::testing::PlatformTest { };

TEST_F(FlowResultTest, TheFlowDataIsSharedByItsPagesAndTheTypeChoosesTheDelegate)
{
    auto first = platform::ui::ViewController::create();
    auto flow = KVProtocolNavigationController::initWithRootViewController(first);
    // A new flow starts with an empty dictionary rather than a null value.
    EXPECT_EQ(flow->userInfo(), Value::dictionary());
    auto starter = std::make_shared<FlowStarter>();
    // The same object takes three roles, so the first word of the recorded line tells which
    // delegate the flow chose.
    flow->setRealNameDelegate(starter);
    flow->setSeniorRealNameDelegate(starter);
    flow->setCompleteInfoDelegate(starter);
    // An inner page writes, a later page of the same flow reads through its navigation controller.
    auto second = platform::ui::ViewController::create();
    flow->pushViewController(second, false);
    std::dynamic_pointer_cast<KVProtocolNavigationController>(first->navigationController())
        ->userInfo()
        .set("kProtocolNavigationKey", Value("pay"));
    auto seen = std::dynamic_pointer_cast<KVProtocolNavigationController>(second->navigationController());
    // The same object, not an equal one: that is why a value written through the first page can be
    // read through the second.
    ASSERT_EQ(seen, flow);
    EXPECT_EQ(seen->userInfo()["kProtocolNavigationKey"].string(), "pay");

    struct Case {
        std::optional<std::string> type;
        std::string expected;
    };
    // The first three types name their delegate. An unknown type and a missing one both fall
    // through to the senior real-name delegate.
    const std::vector<Case> cases = {
        { "PrimaryRealname", "realName YES <null>" },
        { "PrimaryRealnameFromBankCardClicked", "realName YES <null>" },
        { "completeAndPrimaryRealname", "completeInfo YES <null>" },
        { "SeniorRealNameType", "seniorRealName YES <null>" },
        { "anything", "seniorRealName YES <null>" },
        { std::nullopt, "seniorRealName YES <null>" },
    };
    for (const auto& c : cases) {
        // The previous case's type goes first; otherwise the last case, which sets none, would run
        // with "anything" a second time.
        flow->userInfo().remove(KVProtocolNavigationController::kRealNameTypeKey);
        if (c.type)
            flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey, Value(*c.type));
        starter->told.clear();
        flow->reportRealNameResult(true, Value());
        // Exactly one: a report sent to two roles of the shared starter would give 2, and an empty
        // list must not reach front() below.
        ASSERT_EQ(starter->told.size(), 1u) << c.type.value_or("none");
        EXPECT_EQ(starter->told.front(), c.expected) << c.type.value_or("none");
        EXPECT_EQ(starter->lastFlow, flow.get());
    }
}

// One starter is set for five kinds, and the whole list is compared at the end, so the order of
// the calls below is part of the expected result.
TEST_F(FlowResultTest, EachKindReportsToItsOwnDelegateWithItsData)
{
    auto flow
        = KVProtocolNavigationController::initWithRootViewController(platform::ui::ViewController::create());
    auto starter = std::make_shared<FlowStarter>();
    flow->setTrustLoginDelegate(starter);
    flow->setFindSimplePayPasswordDelegate(starter);
    flow->setFindComplexPayPasswordDelegate(starter);
    flow->setAddBankCardDelegate(starter);
    flow->setCompleteInfoDelegate(starter);
    flow->reportTrustLoginResult(false);
    flow->reportFindSimplePayPasswordResult(true, Value());
    flow->reportFindComplexPayPasswordResult(false, Value());
    flow->reportAddBankCardResult(true, Value());
    // A filled dictionary describes itself over several lines, which is where the line breaks and
    // the four spaces in the expected text come from.
    flow->reportCompleteInfoResult(true, Value::dictionary({ { "payPassword", "135790" } }));
    EXPECT_EQ(starter->told,
        (std::vector<std::string> { "trustLogin NO <null>", "findSimple YES <null>", "findComplex NO <null>",
            "addBankCard YES <null>", "completeInfo YES {\n    payPassword = 135790;\n}" }));
}

TEST_F(FlowResultTest, DelegatesAreWeakAndOneWithoutTheOperationIsNotCalled)
{
    auto flow
        = KVProtocolNavigationController::initWithRootViewController(platform::ui::ViewController::create());
    // The type stays set for the next three reports, so each of them looks for the real-name
    // delegate: first none, then one that declines, then one that is gone.
    flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey, Value("PrimaryRealname"));
    // No delegate at all: the flow ends without a report and nothing fails.
    flow->reportRealNameResult(true, Value());
    auto silent = std::make_shared<SilentRealNameStarter>();
    flow->setRealNameDelegate(silent);
    flow->reportRealNameResult(true, Value());
    EXPECT_EQ(silent->calls, 0);
    {
        // The block holds the only owning pointer. At its end the starter dies, and both delegates
        // must read as empty although nobody reset them.
        auto gone = std::make_shared<FlowStarter>();
        flow->setRealNameDelegate(gone);
        flow->setSeniorRealNameDelegate(gone);
    }
    EXPECT_FALSE(flow->realNameDelegate());
    EXPECT_FALSE(flow->seniorRealNameDelegate());
    flow->reportRealNameResult(true, Value());
    // Without the type the last report takes the senior path, whose delegate has expired as well,
    // so both paths are tried with a dead delegate.
    flow->userInfo().remove(KVProtocolNavigationController::kRealNameTypeKey);
    flow->reportRealNameResult(false, Value());
    // The flow keeps the register block and the pay-password flag for its pages.
    bool registered = false;
    flow->setRegisterFinshedBlock([&](bool done) { registered = done; });
    flow->registerFinshedBlock()(true);
    EXPECT_TRUE(registered);
    flow->setIsPayPassword(true);
    EXPECT_TRUE(flow->isPayPassword());
    // Its bar has the app's style too.
    flow->loadViewIfNeeded();
    EXPECT_TRUE(flow->navigationBar()->isTranslucent());
}

} // namespace
