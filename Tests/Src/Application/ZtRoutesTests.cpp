#include "Src/Application/Routes/ZtRoutes.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/Routes/NSString+ZtRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::net::URL;

URL routerURL(const std::string& text)
{
    auto url = URL::parse(text);
    EXPECT_TRUE(url) << text;
    return url.value_or(URL());
}

class ZtRoutesTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ZtRoutes::removeAllRoutes();
        ZtRoutes::setShouldDecodePlusSymbols(true);
    }
    void TearDown() override
    {
        ZtRoutes::removeAllRoutes();
        ZtRoutes::unregisterRouteScheme("ztest");
        ZtRoutes::setShouldDecodePlusSymbols(true);
        PlatformTest::TearDown();
    }

    // A yes/no route that keeps the parameters it got and answers `answer`.
    ZtRoutes::Handler recording(std::vector<ZtRouteParameters>& calls, bool answer = true)
    {
        return [&calls, answer](const ZtRouteParameters& parameters) {
            calls.push_back(parameters);
            return answer;
        };
    }
};

TEST_F(ZtRoutesTest, PrioritiesOrderTheRoutesAndTheFirstAcceptingOneAnswers)
{
    std::vector<std::string> order;
    auto named = [&order](std::string name, bool answer) {
        return [&order, name, answer](const ZtRouteParameters&) {
            order.push_back(name);
            return answer;
        };
    };
    ZtRoutes::addRoute("/:any", 0, named("zero", true));
    ZtRoutes::addRoute("/:any", 10, named("ten", false));
    ZtRoutes::addRoute("/:any", 5, named("five", false));
    ZtRoutes::addRoute("/:any", 5, named("five-later", false));
    EXPECT_EQ(ZtRoutes::globalRoutes()->routesDescription(),
        "(\n    ZtRoute /:any (10)\n    ZtRoute /:any (5)\n    ZtRoute /:any (5)\n    ZtRoute /:any (0)\n)");
    EXPECT_TRUE(ZtRoutes::routeURL(routerURL("plain://x")));
    // The declining ones are passed over in order until one accepts.
    EXPECT_EQ(order, (std::vector<std::string> { "ten", "five", "five-later", "zero" }));
}

TEST_F(ZtRoutesTest, QueryTextsBecomeDictionaries)
{
    EXPECT_EQ(ZtRoutes_URLParameterDictionary("a=1&b&c=x=y"),
        platform::Value::dictionary({ { "a", "1" }, { "b", "" }, { "c", "" } }));
    EXPECT_EQ(ZtRoutes_URLParameterDictionary("a=1&a=2"), platform::Value::dictionary({ { "a", "2" } }));
    EXPECT_EQ(ZtRoutes_URLParameterDictionary("noequals"), platform::Value::dictionary());
    EXPECT_EQ(ZtRoutes_URLParameterDictionary(""), platform::Value::dictionary());
    // A value that does not decode becomes the empty text; the key is taken as it stands.
    EXPECT_EQ(ZtRoutes_URLParameterDictionary("k%41=%E4%B8&z=%zz"),
        platform::Value::dictionary({ { "k%41", "" }, { "z", "" } }));
    EXPECT_EQ(ZtRoutes_URLParameterDictionary("q=%E8%BD%AC"), platform::Value::dictionary({ { "q", "转" } }));
}

TEST_F(ZtRoutesTest, PlusIsABlankOnlyWhileDecodingPlusSymbols)
{
    EXPECT_EQ(ZtRoutes_URLDecodedString("a+b%20c"), std::optional<std::string>("a b c"));
    ZtRoutes::setShouldDecodePlusSymbols(false);
    EXPECT_EQ(ZtRoutes_URLDecodedString("a+b%20c"), std::optional<std::string>("a+b c"));
    std::vector<ZtRouteParameters> calls;
    ZtRoutes::addRoute("/:key", recording(calls));
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://lc?q=a+b%20c")));
    EXPECT_EQ(calls.back().text("q"), "a+b c");
    ZtRoutes::setShouldDecodePlusSymbols(true);
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://lc?q=a+b%20c")));
    EXPECT_EQ(calls.back().text("q"), "a b c");
}

TEST_F(ZtRoutesTest, AHostWithoutADotIsTheFirstComponentAndParametersStackUp)
{
    std::vector<ZtRouteParameters> calls;
    ZtRoutes::addRoute("/:key", recording(calls));
    ZtRouteParameters caller;
    caller.setValue("extra", platform::Value("mine"));
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://lc?key=zz&a=query&b=query#a=fragment"), caller));
    ASSERT_EQ(calls.size(), 1u);
    const auto& got = calls.back();
    // query < fragment < variables < caller's, then the router's own three keys.
    EXPECT_EQ(got.text("key"), "lc");
    EXPECT_EQ(got.text("a"), "fragment");
    EXPECT_EQ(got.text("b"), "query");
    EXPECT_EQ(got.text("extra"), "mine");
    EXPECT_EQ(got.text(ZtRoutes::kZtRoutePatternKey), "/:key");
    ASSERT_TRUE(got.url(ZtRoutes::kZtRouteURLKey));
    EXPECT_EQ(
        got.url(ZtRoutes::kZtRouteURLKey)->absoluteString(), "plain://lc?key=zz&a=query&b=query#a=fragment");
    EXPECT_EQ(got.text(ZtRoutes::kZtRouteNamespaceKey), ZtRoutes::kZtRoutesGlobalNamespace);

    // The caller's "key" wins over the path variable; "ZtRoutePattern" wins over the caller's.
    ZtRouteParameters override;
    override.setValue("key", platform::Value("zz"));
    override.setValue(ZtRoutes::kZtRoutePatternKey, platform::Value("forged"));
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://lc"), override));
    EXPECT_EQ(calls.back().text("key"), "zz");
    EXPECT_EQ(calls.back().text(ZtRoutes::kZtRoutePatternKey), "/:key");

    // A host with a dot is never a component: "www.a.b/x" has the one component "x".
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://www.a.b/x")));
    EXPECT_EQ(calls.back().text("key"), "x");
    // Two components do not fit a one-component pattern.
    EXPECT_FALSE(ZtRoutes::routeURL(routerURL("plain://KVRedPaper/HomePage")));
}

TEST_F(ZtRoutesTest, LiteralsVariablesAndWildcards)
{
    std::vector<ZtRouteParameters> calls;
    ZtRoutes::addRoute("/KVRedPaper/:page", recording(calls));
    ZtRoutes::addRoute("/a/*", recording(calls));
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://KVRedPaper/Home%20Page")));
    EXPECT_EQ(calls.back().text("page"), "Home Page");
    // Literal components are compared with case.
    EXPECT_FALSE(ZtRoutes::routeURL(routerURL("plain://kvredpaper/HomePage")));

    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://a")));
    const auto* none = calls.back().value(ZtRoutes::kZtRouteWildcardComponentsKey);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, platform::Value::array());
    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("plain://a/b/c")));
    EXPECT_EQ(
        *calls.back().value(ZtRoutes::kZtRouteWildcardComponentsKey), platform::Value::array({ "b", "c" }));
    EXPECT_FALSE(ZtRoutes::routeURL(routerURL("plain://b/c")));
}

TEST_F(ZtRoutesTest, RemoveRouteLooksForTheLeadingSlash)
{
    ZtRoutes::kv_addRoute("paycode", nullptr);
    ZtRoutes::addRoute("/:key", nullptr);
    ZtRoutes::removeRoute("paycode");
    EXPECT_EQ(ZtRoutes::globalRoutes()->routePatterns(), (std::vector<std::string> { "paycode", "/:key" }));
    ZtRoutes::removeRoute(":key");
    EXPECT_EQ(ZtRoutes::globalRoutes()->routePatterns(), (std::vector<std::string> { "paycode" }));
}

TEST_F(ZtRoutesTest, EachKindOfRoutingRunsOnlyItsOwnHandlers)
{
    auto page = platform::ui::ViewController::create();
    int pageCalls = 0;
    std::vector<ZtRouteParameters> calls;
    ZtRoutes::kv_addRoute("paycode", [&](const ZtRouteParameters&) {
        ++pageCalls;
        return page;
    });
    ZtRoutes::addRoute("/:key", recording(calls));
    // Yes/no routing passes over the page route and lands on "/:key".
    EXPECT_TRUE(ZtRoutes::routeURL(routerURL("plain://paycode")));
    EXPECT_EQ(pageCalls, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back().text("key"), "paycode");
    // Page routing answers the page; for other keys it meets only "/:key", which has no page handler.
    EXPECT_EQ(ZtRoutes::kv_routeURL(routerURL("plain://paycode"), {}), page);
    EXPECT_EQ(pageCalls, 1);
    EXPECT_EQ(ZtRoutes::kv_routeURL(routerURL("plain://zz"), {}), nullptr);
    EXPECT_EQ(calls.size(), 1u);
    // Default handlers: yes/no answers YES, page answers nothing.
    ZtRoutes::removeAllRoutes();
    ZtRoutes::addRoute("/dflt", nullptr);
    ZtRoutes::kv_addRoute("/dflt", nullptr);
    EXPECT_TRUE(ZtRoutes::routeURL(routerURL("plain://dflt")));
    EXPECT_EQ(ZtRoutes::kv_routeURL(routerURL("plain://dflt"), {}), nullptr);
    EXPECT_FALSE(ZtRoutes::routeURL(std::nullopt));
}

TEST_F(ZtRoutesTest, SchemeNamespacesFallBackAndReachTheUnmatchedHandler)
{
    std::vector<ZtRouteParameters> globalCalls;
    std::vector<ZtRouteParameters> schemeCalls;
    ZtRoutes::addRoute("/global", recording(globalCalls));
    auto scheme = ZtRoutes::routesForScheme("ztest");
    EXPECT_EQ(scheme, ZtRoutes::routesForScheme("ztest"));
    scheme->addPattern("/own", recording(schemeCalls));
    std::vector<std::string> unmatched;
    scheme->setUnmatchedURLHandler([&unmatched](ZtRoutes& routes, const URL& url,
                                       const ZtRouteParameters& parameters) {
        unmatched.push_back(routes.namespaceKey() + " " + url.absoluteString() + " " + parameters.text("p"));
    });

    ASSERT_TRUE(ZtRoutes::routeURL(routerURL("ztest://own")));
    ASSERT_EQ(schemeCalls.size(), 1u);
    EXPECT_EQ(schemeCalls.back().text(ZtRoutes::kZtRouteNamespaceKey), "ztest");
    // Without the fallback a global pattern is not seen from the scheme's namespace.
    ZtRouteParameters caller;
    caller.setValue("p", platform::Value("v"));
    EXPECT_FALSE(ZtRoutes::routeURL(routerURL("ztest://global"), caller));
    EXPECT_TRUE(globalCalls.empty());
    EXPECT_EQ(unmatched, (std::vector<std::string> { "ztest ztest://global v" }));

    scheme->setShouldFallbackToGlobalRoutes(true);
    EXPECT_TRUE(ZtRoutes::routeURL(routerURL("ztest://global"), caller));
    ASSERT_EQ(globalCalls.size(), 1u);
    EXPECT_EQ(globalCalls.back().text("p"), "v");
    EXPECT_EQ(unmatched.size(), 1u);

    // canRouteURL answers a match without running the handler, even one that would decline, and still
    // reaches the unmatched handler for a URL nothing matches.
    scheme->addPattern("/declines", recording(schemeCalls, false));
    EXPECT_TRUE(ZtRoutes::canRouteURL(routerURL("ztest://declines")));
    EXPECT_EQ(schemeCalls.size(), 1u);
    EXPECT_FALSE(ZtRoutes::canRouteURL(routerURL("ztest://nothing/here")));
    EXPECT_EQ(unmatched.size(), 2u);
    EXPECT_FALSE(ZtRoutes::routeURL(routerURL("ztest://declines")));
    EXPECT_EQ(schemeCalls.size(), 2u);

    // Once unregistered, the scheme routes in the global namespace.
    ZtRoutes::unregisterRouteScheme("ztest");
    EXPECT_TRUE(ZtRoutes::routeURL(routerURL("ztest://global")));
    EXPECT_EQ(globalCalls.size(), 2u);
    EXPECT_NE(ZtRoutes::description().find("\"ZtRoutesGlobalNamespace\":\n("), std::string::npos);
}

} // namespace
