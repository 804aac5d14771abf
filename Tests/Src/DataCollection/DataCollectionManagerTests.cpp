/*
 * Checks what the reporter files with the performance watch and how it names hosts. A report call
 * ends up as a custom record in the watch manager's queue, where the tests pick it up, split its
 * value text into entries and compare them one by one. The reporter, the watch manager, the report
 * list and the business host table are shared by the process, so the fixture starts the watch and
 * empties the list before a test, then stops the watch and restores the hosts after it.
 */
#include "Src/DataCollection/DataCollectionManager.h"

#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Tests/VQX_IOS/MonitoringTest.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The entries of a module report's value text ("k:v:S" joined by "#$#").
std::map<std::string, std::string> moduleReportEntries(const std::string& text)
{
    std::map<std::string, std::string> entries;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find("#$#", start);
        std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto colon = entry.find(':');
        entries[entry.substr(0, colon)] = entry.substr(colon + 1);
        if (end == std::string::npos)
            return entries;
        // Skips the three characters of the separator.
        start = end + 3;
    }
}

class DataCollectionManagerTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        // The collection hosts are closed: the sampling reply never comes, custom sampling stays off.
        qxPfWatchManager::shareInstance().startPfWatch();
        DataCollectionManager::clearReports();
    }
    void TearDown() override
    {
        // The watch stops before the queue of the main thread is drained, so what it still had
        // pending is done before the base is torn down.
        qxPfWatchManager::shareInstance().stopPfWatch();
        runMainUntilIdle();
        DataCollectionManager::setBusinessHosts(DataCollectionManager::defaultBusinessHosts());
        MonitoringTest::TearDown();
    }
    static std::vector<std::shared_ptr<Qx_Pf_CustomInfo>> filed()
    {
        auto& manager = qxPfWatchManager::shareInstance();
        // Filing is not finished when a report call returns, so the queue is read only after this
        // wait. The newest record comes first, which is why the tests take front() for the last
        // report.
        manager.waitUntilFiled();
        std::vector<std::shared_ptr<Qx_Pf_CustomInfo>> records;
        for (const auto& record : manager.dmcustomWatchRecordsQueue())
            records.push_back(std::dynamic_pointer_cast<Qx_Pf_CustomInfo>(record));
        return records;
    }
};

TEST_F(DataCollectionManagerTest, ModuleReportsGoOutWhateverTheSampling)
{
    // This has to hold first, or the reports below would not show that they ignore the sampling.
    ASSERT_FALSE(qxPfWatchManager::shareInstance().isCustomSampling());
    auto& reporter = DataCollectionManager::sharedInstance();
    EXPECT_EQ(&reporter, &DataCollectionManager::sharedInstance());

    reporter.startWithModule("");
    reporter.successWithModule("", 3);
    EXPECT_TRUE(filed().empty()) << "no module, no report";

    reporter.startWithModule("手动登录");
    auto records = filed();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->key(), "KVmobile4");
    EXPECT_EQ(records[0]->valueType(), "ipcc");
    auto start = moduleReportEntries(records[0]->value());
    EXPECT_EQ(start["estatus"], "1:S");
    EXPECT_EQ(start["ecost"], "0:D");
    EXPECT_EQ(start["emodule"], "手动登录:S");
    // Looking up a missing key with [] would add it, so the count stands for the report itself
    // only while the three checks above pass.
    EXPECT_EQ(start.size(), 7u);

    reporter.successWithModule("手动登录", 1.5);
    auto success = moduleReportEntries(filed().front()->value());
    EXPECT_EQ(success["ecost"], "1.5:D");
    EXPECT_EQ(success["estatus"], "2:S");
    EXPECT_EQ(success["eif"], ":S");

    // A failure always goes out, with empty texts for what is unusable.
    reporter.failedWithModule("", "", "", "");
    // Unlike start and success, a failure without a module is filed.
    auto empty = moduleReportEntries(filed().front()->value());
    EXPECT_EQ(empty["estatus"], "3:S");
    EXPECT_EQ(empty["eif"], ":S");
    EXPECT_EQ(empty["erouterip"], ":S");
    EXPECT_EQ(empty["emodule"], ":S");

    // The address of the URL's host, not of the whole text.
    reporter.failedWithModule("手动登录", "https://127.0.0.1:8443/passport/login.do", "E1", "timed out");
    auto failure = moduleReportEntries(filed().front()->value());
    EXPECT_EQ(failure["eif"], "https://127.0.0.1:8443/passport/login.do:S");
    // The scheme, the port 8443 and the path are all left out of the address.
    EXPECT_EQ(failure["erouterip"], "127.0.0.1:S");
    EXPECT_EQ(failure["eerrcode"], "E1:S");
    EXPECT_EQ(failure["eerrdetail"], "timed out:S");
    // One start, one success and two failures; the two calls without a module added nothing.
    EXPECT_EQ(filed().size(), 4u);
    EXPECT_EQ(DataCollectionManager::reports().size(), 4u);
}

TEST_F(DataCollectionManagerTest, AddressLookUp)
{
    auto& reporter = DataCollectionManager::sharedInstance();
    EXPECT_EQ(reporter.getIPWithHostName("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(reporter.getIPWithHostName(""), "");
    // The .invalid domain is reserved and never resolves, so this failure does not depend on the
    // network.
    EXPECT_EQ(reporter.getIPWithHostName("no-such-host.invalid"), "");
}

TEST_F(DataCollectionManagerTest, BusinessNamesByTheConfiguredHosts)
{
    // The host fund.wallet.test stands under two names, and the earlier one must win.
    DataCollectionManager::setBusinessHosts({
        { "理财", { "lc.wallet.test", "fund.wallet.test" } },
        { "促销", { "promo.wallet.test" } },
        { "二号理财", { "fund.wallet.test" } },
    });
    auto& reporter = DataCollectionManager::sharedInstance();
    struct Case {
        const char* url;
        const char* title;
    };
    const Case cases[] = {
        { "no slashes", "二级域名" },
        { "https://", "二级域名" },
        { "https://fund.wallet.test/buy?id=1", "理财" },
        { "http://promo.wallet.test", "促销" },
        { "https://other.wallet.test:8443/x", "other.wallet.test:8443" },
        { "https:///path", "" },
        { "https://FUND.wallet.test/", "FUND.wallet.test" },
        { "https://fund.wallet.test:443/", "fund.wallet.test:443" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(reporter.secondH5TitleFor(c.url), c.title) << c.url;
}

} // namespace
