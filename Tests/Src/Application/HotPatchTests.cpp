#include "Tests/Src/Application/AppSandboxSupport.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Text.h"
#include "Sandbox/Backend/HotPatch/HotPatchRole.h"
#include "Src/Application/HotPatch/KVHotPatch.h"
#include "Src/Application/HotPatch/KVHotPatchSettings.h"

namespace {

using apptest::appServer;
using sandbox::HostRole;
using sandbox::HotPatchRole;

constexpr const char* kPatchScript = "hotPatch.log('patched as ' + hotPatch.version);";

class HotPatchTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        KVHotPatchSettings::reset();
        HotPatchRole::install(appServer());
    }
    void TearDown() override
    {
        KVHotPatchSettings::reset();
        AppSandboxTest::TearDown();
    }

    static platform::Data package(const std::string& script = kPatchScript)
    {
        return *HotPatchRole::makePackage(
            script, KVHotPatchSettings::password(), KVCryptoSettings::pbeSalt());
    }
    static HotPatchRole::Patch patch(
        std::string status, std::string version, std::optional<platform::Data> bytes)
    {
        HotPatchRole::Patch made;
        made.appVersion = apptest::bundleVersion();
        made.status = std::move(status);
        made.version = std::move(version);
        made.package = std::move(bytes);
        return made;
    }
    // One process: launch, let the check and a download finish, and answer what the patch logged.
    std::vector<std::string> launchOnce()
    {
        endProcess();
        EXPECT_TRUE(launch());
        runMainUntilIdle();
        auto hotPatch = delegate_->hotPatch();
        EXPECT_TRUE(hotPatch);
        return hotPatch ? hotPatch->loggedLines() : std::vector<std::string> {};
    }
    std::string lastSentVersion() const
    {
        auto request = appServer().lastRequest(HostRole::BackEnd, HotPatchRole::kCheckPath);
        return request ? request->field("patchversion") : std::string("<none>");
    }
    static bool packageStored() { return platform::FileManager::fileExists(KVHotPatch::packagePath()); }
    std::size_t downloads() const
    {
        return appServer()
            .receivedRequests(HostRole::StaticResources,
                std::string(HotPatchRole::kPackagePrefix) + apptest::bundleVersion() + ".pkg")
            .size();
    }
};

TEST_F(HotPatchTest, ADownloadedPackageRunsAndKeepsRunningUntilWithdrawn)
{
    using Lines = std::vector<std::string>;
    // The first launch ever has no package.
    EXPECT_EQ(launchOnce(), Lines {});
    EXPECT_EQ(lastSentVersion(), "0");
    auto request = appServer().lastRequest(HostRole::BackEnd, HotPatchRole::kCheckPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("platform"), "00");
    EXPECT_EQ(request->field("channel"), "1");
    EXPECT_EQ(request->field("appversion"), apptest::bundleVersion());

    // A package comes: downloaded over HTTPS, checked, recorded and run at once.
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "7", package())));
    EXPECT_EQ(launchOnce(), Lines { "patched as 7" });
    EXPECT_EQ(downloads(), 1u);
    EXPECT_EQ(KVHotPatch::recordedVersion(), "7");
    EXPECT_TRUE(packageStored());

    // Still current, no address: the stored one runs again, without a download.
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "7", std::nullopt)));
    EXPECT_EQ(launchOnce(), Lines { "patched as 7" });
    EXPECT_EQ(lastSentVersion(), "7");
    EXPECT_EQ(downloads(), 1u);

    // The back end cannot be reached: the stored one runs.
    appServer().setFault(
        HostRole::BackEnd, HotPatchRole::kCheckPath, { sandbox::SandboxServer::Fault::Kind::DropConnection });
    EXPECT_EQ(launchOnce(), Lines { "patched as 7" });
    appServer().clearFaults();

    // "2": nothing runs, the package stays.
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("2", "7", std::nullopt)));
    EXPECT_EQ(launchOnce(), Lines {});
    EXPECT_TRUE(packageStored());
    EXPECT_EQ(KVHotPatch::recordedVersion(), "7");

    // "3" withdraws it.
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("3", "", std::nullopt)));
    EXPECT_EQ(launchOnce(), Lines {});
    EXPECT_FALSE(packageStored());
    EXPECT_EQ(KVHotPatch::recordedVersion(), "0");
    // Nothing runs afterwards, even when the back end is away.
    appServer().setFault(
        HostRole::BackEnd, HotPatchRole::kCheckPath, { sandbox::SandboxServer::Fault::Kind::DropConnection });
    EXPECT_EQ(launchOnce(), Lines {});
    EXPECT_EQ(lastSentVersion(), "0");
}

// An older signed reply, sent again, cannot roll the applied patch back or withdraw it.
TEST_F(HotPatchTest, ASignedReplyOlderThanTheAppliedPatchIsNeverFollowed)
{
    using Lines = std::vector<std::string>;
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "10", package())));
    EXPECT_EQ(launchOnce(), Lines { "patched as 10" });
    ASSERT_EQ(downloads(), 1u);

    // Version 9 (older than 10, though after it as text), properly signed, with a package of its own.
    ASSERT_TRUE(
        HotPatchRole::setPatch(appServer(), patch("1", "9", package("hotPatch.log('rolled back');"))));
    EXPECT_EQ(launchOnce(), Lines { "patched as 10" }) << "the applied patch keeps running";
    EXPECT_EQ(downloads(), 1u) << "the older package is not even fetched";
    EXPECT_EQ(KVHotPatch::recordedVersion(), "10");

    // An older withdrawal, and a package that names no version, are not followed either.
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("3", "9", std::nullopt)));
    EXPECT_EQ(launchOnce(), Lines { "patched as 10" });
    EXPECT_TRUE(packageStored());
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "", package("hotPatch.log('no version');"))));
    EXPECT_EQ(launchOnce(), Lines { "patched as 10" });
    EXPECT_EQ(KVHotPatch::recordedVersion(), "10");

    // A newer one is taken.
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "10.1", package())));
    EXPECT_EQ(launchOnce(), Lines { "patched as 10.1" });
    EXPECT_EQ(KVHotPatch::recordedVersion(), "10.1");
}

TEST(HotPatchVersionTest, VersionsOrderByTheirNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        { "9", "10", -1 },
        { "10", "9", 1 },
        { "7", "7", 0 },
        { "007", "7", 0 },
        { "1.2", "1.10", -1 },
        { "1.2", "1.2.0", 0 },
        { "1.2.1", "1.2", 1 },
        { "", "0", 0 },
        { "", "1", -1 },
        { "99999999999999999999999", "100000000000000000000000", -1 },
        { "1.a", "1.b", -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KVHotPatch::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(KVHotPatch::compareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST_F(HotPatchTest, WithdrawingWithoutAFileChangesNothing)
{
    platform::UserDefaults::standard().setObject(platform::Value("4"), KVHotPatchSettings::versionKey());
    platform::UserDefaults::standard().synchronize();
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("3", "", std::nullopt)));
    EXPECT_TRUE(launchOnce().empty());
    EXPECT_EQ(lastSentVersion(), "4");
    EXPECT_EQ(KVHotPatch::recordedVersion(), "4");
}

// Each spoiled answer, given when a good package of version 7 is stored.
TEST_F(HotPatchTest, SpoiledAnswersNeverRunDownloadedCode)
{
    struct Case {
        const char* name;
        std::function<void(HotPatchRole::Patch&)> spoil;
        bool keepsStored; // the stored package and version 7 survive
    };
    const std::string goodDigest = platform::DataEncoding::hexString(
        platform::Digest::md5(package("hotPatch.log('new');")), platform::DataEncoding::HexCase::Lower);
    const std::vector<Case> cases = {
        { "wrong digest", [](HotPatchRole::Patch& p) { p.md5Override = std::string(32, 'a'); }, false },
        { "upper-case digest",
            [&](HotPatchRole::Patch& p) { p.md5Override = platform::Text::uppercase(goodDigest); }, false },
        { "cut download", [](HotPatchRole::Patch& p) { p.truncated = true; }, false },
        { "bad signature", [](HotPatchRole::Patch& p) { p.badSignature = true; }, true },
        { "response code", [](HotPatchRole::Patch& p) { p.responseCode = "9999"; }, true },
        { "plain address",
            [](HotPatchRole::Patch& p) {
                p.urlOverride = appServer().baseURL(HostRole::StaticResources, false)
                    + HotPatchRole::kPackagePrefix + apptest::bundleVersion() + ".pkg";
            },
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "7", package())));
        ASSERT_EQ(launchOnce(), std::vector<std::string> { "patched as 7" });

        auto spoiled = patch("1", "8", package("hotPatch.log('new');"));
        c.spoil(spoiled);
        ASSERT_TRUE(HotPatchRole::setPatch(appServer(), spoiled));
        EXPECT_EQ(launchOnce(), std::vector<std::string> {});
        EXPECT_EQ(packageStored(), c.keepsStored);
        EXPECT_EQ(KVHotPatch::recordedVersion(), c.keepsStored ? "7" : "0");
        EXPECT_FALSE(!BBAlertView::alertStack().empty()) << "the user sees nothing";
        // Cleared for the next case.
        (void)platform::FileManager::removeItem(KVHotPatch::packagePath());
    }
}

TEST_F(HotPatchTest, PackagesThatDoNotOpenRunNothing)
{
    auto otherPassword = *HotPatchRole::makePackage(kPatchScript, "123456789", KVCryptoSettings::pbeSalt());
    auto notUTF8 = *HotPatchRole::makePackageOfBytes(
        platform::Data { 'l', 0xff, 0xfe, 'x' }, KVHotPatchSettings::password(), KVCryptoSettings::pbeSalt());
    auto notGzip = platform::dataFromString("hotPatch.log('plain');");
    for (const auto& bytes : { otherPassword, notUTF8, notGzip }) {
        ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "3", bytes)));
        EXPECT_EQ(launchOnce(), std::vector<std::string> {});
        EXPECT_EQ(delegate_->hotPatch()->evaluations(), 0);
        EXPECT_TRUE(packageStored()) << "its digest matched; it just does not open";
        EXPECT_FALSE(!BBAlertView::alertStack().empty());
    }
}

TEST_F(HotPatchTest, AStoredPackageChangedOnDiskIsRemovedInsteadOfRun)
{
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "7", package())));
    ASSERT_EQ(launchOnce(), std::vector<std::string> { "patched as 7" });
    // Someone swaps the file for another valid package.
    auto other = package("hotPatch.log('swapped');");
    ASSERT_TRUE(platform::FileManager::writeAtomically(KVHotPatch::packagePath(), other));
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "7", std::nullopt)));
    EXPECT_EQ(launchOnce(), std::vector<std::string> {});
    EXPECT_FALSE(packageStored());
    EXPECT_EQ(KVHotPatch::recordedVersion(), "0");
}

TEST(HotPatchSignedTextTest, MembersInOrderAndTheUrlPartAlways)
{
    using platform::Value;
    struct Case {
        Value reply;
        const char* text;
    };
    const std::vector<Case> cases = {
        { Value::dictionary(
              { { "version", "2" }, { "status", "1" }, { "md5", "ab" }, { "url", "https://h/p" },
                  { "responseMsg", "ok" }, { "responseCode", "0000" }, { "singe", "zz" } }),
            "responseCode=0000&responseMsg=ok&url=https://h/p&md5=ab&status=1&version=2" },
        { Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "" }, { "status", "2" } }),
            "responseCode=0000&url=&status=2" },
        { Value::dictionary(
              { { "responseCode", "0000" }, { "url", Value() }, { "status", "3" }, { "version", "" } }),
            "responseCode=0000&url=&status=3" },
        { Value::dictionary(), "url=" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVHotPatch::signedText(c.reply), c.text);
}

TEST_F(HotPatchTest, OnlyTheExactLowerCaseDigestOfANonEmptyFilePasses)
{
    const std::string folder = platform::Home::documents() + "/hotpatch-digest";
    ASSERT_TRUE(platform::FileManager::createDirectory(folder));
    const std::string path = folder + "/p";
    ASSERT_TRUE(platform::FileManager::writeAtomically(path, platform::dataFromString("abc")));
    const std::string md5 = "900150983cd24fb0d6963f7d28e17f72";
    EXPECT_TRUE(KVHotPatch::validateHotPatch(path, md5));
    EXPECT_FALSE(KVHotPatch::validateHotPatch(path, platform::Text::uppercase(md5)));
    EXPECT_FALSE(KVHotPatch::validateHotPatch(path, ""));
    EXPECT_FALSE(KVHotPatch::validateHotPatch("", md5));
    EXPECT_FALSE(KVHotPatch::validateHotPatch(folder + "/missing", md5));
    ASSERT_TRUE(platform::FileManager::writeAtomically(path, platform::Data {}));
    EXPECT_FALSE(KVHotPatch::validateHotPatch(path, "d41d8cd98f00b204e9800998ecf8427e"));
    (void)platform::FileManager::removeItem(folder);
}

// The app's end releases the patch's script context (the app object and its delegate outlive it); a
// patch run after that starts a new one.
TEST_F(HotPatchTest, TheScriptContextGoesWithTheAppsEnd)
{
    ASSERT_TRUE(HotPatchRole::setPatch(appServer(), patch("1", "4", package())));
    EXPECT_EQ(launchOnce(), std::vector<std::string> { "patched as 4" });
    auto hotPatch = delegate_->hotPatch();
    ASSERT_TRUE(hotPatch);
    ASSERT_TRUE(hotPatch->engineStarted());
    platform::ui::Application::shared().terminate();
    EXPECT_FALSE(hotPatch->engineStarted());
    EXPECT_EQ(platform::ui::Application::shared().delegate(), delegate_);

    hotPatch->evaluateHotPatch(KVHotPatch::packagePath(), true);
    EXPECT_TRUE(hotPatch->engineStarted());
    EXPECT_EQ(hotPatch->evaluations(), 2);
    EXPECT_EQ(hotPatch->loggedLines(), (std::vector<std::string> { "patched as 4", "patched as 4" }));
}

} // namespace
