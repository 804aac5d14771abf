/*
 * Checks that six page settings fall back to one shared hotline number and that each can override
 * it for itself alone. A table pairs every setting with a reader and a setter, and the test and
 * its clean-up both walk that table, so a setting added there is covered by both. An empty string
 * given to a setter stands for clearing the page's own number, after which the shared number shows
 * through again.
 */
#include "KVCommonLibs/KVCommon/KVServiceHotline.h"
#include "Src/CreditCardRepayment/View/KVCCROverView.h"
#include "Src/LoginAndUserInfo/View/LoginView.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"
#include "Src/OnlineCustomerService/OnlineServiceSettings.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/Transfer/Model/KVTransferSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every page setting that names the wallet's customer-service hotline.
struct HotlineSetting {
    const char* name;
    std::function<std::string()> read;
    std::function<void(std::string)> set;
};

// The accessors are static, so the table holds no state and can be built afresh wherever it is
// needed; two tables act on the same settings.
std::vector<HotlineSetting> hotlineSettings()
{
    return {
        { "login page", [] { return LoginView::customerServiceHotline(); },
            [](std::string n) { LoginView::setCustomerServiceHotline(std::move(n)); } },
        { "transfer refund advice", [] { return KVTransferSettings::customerServiceHotline(); },
            [](std::string n) { KVTransferSettings::setCustomerServiceHotline(std::move(n)); } },
        { "repayment refund advice", [] { return KVCCROverView::serviceHotLine(); },
            [](std::string n) { KVCCROverView::setServiceHotLine(std::move(n)); } },
        { "unfreeze appeal tips", [] { return RealNameSettings::serviceHotline(); },
            [](std::string n) { RealNameSettings::setServiceHotline(std::move(n)); } },
        { "chat no-agent message", [] { return OnlineServiceSettings::hotline(); },
            [](std::string n) { OnlineServiceSettings::setHotline(std::move(n)); } },
        // The service centre's setter refuses an empty number, so its own value is put back by reset.
        { "service centre", [] { return ServiceCenterSettings::hotLine(); },
            [](std::string n) {
                // An assertion that fails here leaves only this lambda, not the test that called
                // it. The lambda returns nothing, as ASSERT_TRUE requires.
                if (n.empty())
                    ServiceCenterSettings::reset();
                else
                    ASSERT_TRUE(ServiceCenterSettings::setHotLine(n));
            } },
    };
}

class ServiceHotlineTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The settings are static and outlast the test, so the pages' own numbers are cleared as
        // well as the shared one.
        for (const auto& setting : hotlineSettings())
            setting.set("");
        KVServiceHotline::reset();
    }
};

TEST_F(ServiceHotlineTest, EveryPageNamesTheOneHotlineUntilItsOwnIsSet)
{
    for (const auto& setting : hotlineSettings())
        EXPECT_EQ(setting.read(), KVServiceHotline::kDefaultNumber) << setting.name;

    // Only the shared number changes here, so a page that had copied the default instead of
    // reading it through would still show the old one.
    KVServiceHotline::setNumber("400-111-2222");
    for (const auto& setting : hotlineSettings())
        EXPECT_EQ(setting.read(), "400-111-2222") << setting.name;

    // A page's own number overrides the shared one for that page only; cleared, it follows again.
    const auto settings = hotlineSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // The index makes each number distinct: for i = 1 page 1 must read "400-999-0001" while
        // the other five still read "400-111-2222".
        settings[i].set("400-999-000" + std::to_string(i));
        for (std::size_t j = 0; j < settings.size(); ++j)
            EXPECT_EQ(settings[j].read(), i == j ? "400-999-000" + std::to_string(i) : "400-111-2222")
                << settings[i].name << " set, " << settings[j].name << " read";
        // Cleared before the next round, since that round expects this page to show the shared
        // number.
        settings[i].set("");
        EXPECT_EQ(settings[i].read(), "400-111-2222") << settings[i].name;
    }
}

} // namespace
