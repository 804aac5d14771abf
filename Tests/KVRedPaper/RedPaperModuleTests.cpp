// The module announces itself before main: the injector hands out a new control per request, the
// environment table picks the base every request uses, the home route exists, and the launch sets
// environment 3 once through the injector.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "Platform/Injection/Injector.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <vector>

namespace {

using redpapertest::Outcome;

// The routes as main found them, before any test cleared the router.
class RedPaperRoutesAtStart : public ::testing::Environment {
public:
    void SetUp() override { patterns = ZtRoutes::globalRoutes()->routePatterns(); }
    static inline std::vector<std::string> patterns;
};
::testing::Environment* const kRedPaperRoutesAtStart
    = ::testing::AddGlobalTestEnvironment(new RedPaperRoutesAtStart);

class RedPaperModuleTest : public ::testing::Test {
protected:
    void SetUp() override { KVRedPaperControl::resetEnvironment(); }
    void TearDown() override { KVRedPaperControl::resetEnvironment(); }
};

TEST_F(RedPaperModuleTest, TheInjectorHandsOutANewControlEachTimeAndAllShareOneBase)
{
    auto& injector = platform::Injector::defaultInjector();
    auto first = injector.getObject<KVRedPaperProtocol>();
    auto second = injector.getObject<KVRedPaperProtocol>();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::dynamic_pointer_cast<KVRedPaperControl>(first));
    // Production before any call.
    EXPECT_EQ(redPaperServerBaseURL(), KVRedPaperSettings::baseURLOfEnvironment(3));
    first->setRedPaperRemoteAPIEnv(1);
    EXPECT_EQ(redPaperServerBaseURL(), KVRedPaperSettings::baseURLOfEnvironment(1));
    second->setRedPaperRemoteAPIEnv(2);
    EXPECT_EQ(redPaperServerBaseURL(), KVRedPaperSettings::baseURLOfEnvironment(2));
}

TEST_F(RedPaperModuleTest, TheEnvironmentTableKeepsTheLastValidChoice)
{
    struct Case {
        std::vector<long> calls;
        long expected;
    };
    const Case cases[] = { { {}, 3 }, { { 0, 7 }, 0 }, { { 2, 3 }, 3 }, { { 1, -1 }, 1 }, { { 4 }, 3 } };
    for (const auto& c : cases) {
        KVRedPaperControl::resetEnvironment();
        KVRedPaperControl control;
        for (long env : c.calls)
            control.setRedPaperRemoteAPIEnv(env);
        EXPECT_EQ(KVRedPaperControl::currentEnvironment(), c.expected) << ::testing::PrintToString(c.calls);
        EXPECT_EQ(redPaperServerBaseURL(), KVRedPaperSettings::baseURLOfEnvironment(c.expected));
    }
    // The four bases differ in the host only: HTTPS and "/ridozaze/".
    for (long env = 0; env < 4; ++env) {
        const std::string base = KVRedPaperSettings::baseURLOfEnvironment(env);
        EXPECT_EQ(base.rfind("https://", 0), 0u) << base;
        EXPECT_EQ(base.substr(base.size() - 10), "/ridozaze/") << base;
    }
}

TEST_F(RedPaperModuleTest, TheHomeRouteIsThereAtLoadAndMakesANewPageWhateverItsParameters)
{
    const auto& patterns = RedPaperRoutesAtStart::patterns;
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), "/KVRedPaper/HomePage"), patterns.end());
    // Tests before this one may have emptied the router; the page class registers it again.
    ZtRoutes::removeAllRoutes();
    KVRedPaperLaunchViewController::load();
    ZtRouteParameters parameters;
    parameters.setValue("anything", platform::Value("else"));
    auto a
        = ZtRoutes::kv_routeURL(platform::net::URL::parse("Plumora://KVRedPaper/HomePage?x=1"), parameters);
    auto b = ZtRoutes::kv_routeURL(platform::net::URL::parse("Plumora://KVRedPaper/HomePage"), {});
    ASSERT_TRUE(std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(a));
    ASSERT_TRUE(std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(b));
    EXPECT_NE(a, b);
}

// The module's pages reach the app's registry through the common library's seam before main: each
// is made by its name and answers it, as a kind of the common page.
TEST_F(RedPaperModuleTest, ThePagesAreKnownByTheirClassNamesAtStart)
{
    const char* names[] = { "KVRedPaperLaunchViewController", "KVRedPaperDetailViewController",
        "KVAssignmentHallViewController", "KVMyRedPaperViewController", "KVRedPaperIntroduceViewController",
        "KVRedPaperIntroduceDetailViewController", "KVRedPaperProtocolViewViewController",
        "KVRedPaperSetViewController", "KVRedpaperMyLaunchViewController", "KVLaunchSucessViewController",
        "KVRedPaperPartSucessViewController" };
    for (const char* name : names) {
        auto page = KVPageClassRegistry::makePage(name);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(KVPageClassRegistry::classNameOf(*page), name);
        EXPECT_TRUE(KVPageClassRegistry::isKindOfClass(*page, "CommonViewController")) << name;
    }
}

// Records what the launch asks of the module.
class RedPaperRecordingControl : public KVRedPaperProtocol {
public:
    explicit RedPaperRecordingControl(std::vector<long>* calls)
        : calls_(calls)
    {
    }
    void setRedPaperRemoteAPIEnv(long environment) override { calls_->push_back(environment); }

private:
    std::vector<long>* calls_;
};

class RedPaperLaunchTest : public apptest::AppTest { };

TEST_F(RedPaperLaunchTest, TheLaunchSetsProductionOnceThroughTheInjector)
{
    std::vector<long> calls;
    auto& injector = platform::Injector::defaultInjector();
    injector.bindProvider<KVRedPaperProtocol>(
        [&calls] { return std::make_shared<RedPaperRecordingControl>(&calls); });
    const bool launched = launch();
    injector.reset();
    ASSERT_TRUE(launched);
    EXPECT_EQ(calls, std::vector<long> { 3 });
    // With the module's own control bound again, a launch leaves production in place.
    KVRedPaperControl::resetEnvironment();
    KVRedPaperControl().setRedPaperRemoteAPIEnv(0);
    endProcess();
    ASSERT_TRUE(launch());
    EXPECT_EQ(KVRedPaperControl::currentEnvironment(), 3);
    KVRedPaperControl::resetEnvironment();
}

} // namespace
