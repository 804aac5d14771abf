#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RegisteredPageA { };
struct RegisteredPageB { };

// This program links no page registry or router: the test installs its own receivers and takes them
// away again, so what it registers while none is there waits for the next test's receiver.
class PageRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { install(); }
    void TearDown() override
    {
        KVPageRegistration::setPageClassReceiver(nullptr);
        KVPageRegistration::setPageRouteReceiver(nullptr);
    }
    void install()
    {
        KVPageRegistration::setPageClassReceiver([this](const KVPageRegistration::PageClass& page) {
            received.push_back("class " + page.name + " < " + page.superName);
            types.push_back(page.type);
            pageMade = page.factory && !page.factory();
        });
        KVPageRegistration::setPageRouteReceiver([this](const KVPageRegistration::PageRoute& route) {
            received.push_back("route " + route.pattern);
        });
    }

    std::vector<std::string> received;
    std::vector<std::type_index> types;
    bool pageMade = false;
};

TEST_F(PageRegistrationTest, ARegistrationReachesTheInstalledReceiverAtOnce)
{
    bool asked = false;
    KVPageRegistration::registerType<RegisteredPageA>("PageA", "CommonViewController", [&] {
        asked = true;
        return std::shared_ptr<platform::ui::ViewController>();
    });
    KVPageRegistration::addPageRoute("/A/Home", nullptr);
    EXPECT_EQ(received, (std::vector<std::string> { "class PageA < CommonViewController", "route /A/Home" }));
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0], std::type_index(typeid(RegisteredPageA)));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(pageMade);
}

TEST_F(PageRegistrationTest, RegistrationsWithoutAReceiverWaitAndArriveInOrderWhenOneIsInstalled)
{
    KVPageRegistration::setPageClassReceiver(nullptr);
    KVPageRegistration::setPageRouteReceiver(nullptr);
    KVPageRegistration::registerType<RegisteredPageA>("PageA", "", nullptr);
    KVPageRegistration::addPageRoute("/A/Home", nullptr);
    KVPageRegistration::registerType<RegisteredPageB>("PageB", "PageA", nullptr);
    KVPageRegistration::addPageRoute("/B/Home", nullptr);
    EXPECT_TRUE(received.empty());

    install();
    EXPECT_EQ(received,
        (std::vector<std::string> {
            "class PageA < ", "class PageB < PageA", "route /A/Home", "route /B/Home" }));
    EXPECT_EQ(types, (std::vector<std::type_index> { typeid(RegisteredPageA), typeid(RegisteredPageB) }));

    // Handed over once: a receiver installed again gets only what came after.
    received.clear();
    install();
    EXPECT_TRUE(received.empty());
    KVPageRegistration::addPageRoute("/C/Home", nullptr);
    EXPECT_EQ(received, (std::vector<std::string> { "route /C/Home" }));
}

} // namespace
