/*
 * Checks where the application's folders lie, that setting a root creates them for the owner
 * alone, and that the root can be read while another thread changes it. The root is shared by the
 * whole process, so the tests of a chosen root set it first. The tests of the default root need a
 * process in which it was never set, and therefore do their work in a child that reports through
 * its exit code.
 */
#include "Platform/Foundation/Home.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/PlatformTest.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

using HomeTest = testing::PlatformTest;

TEST_F(HomeTest, SettingTheRootMakesTheStandardFolders)
{
    std::string root = home() + "/app";
    Home::setRoot(root + "/"); // a trailing slash is not part of the root

    EXPECT_EQ(Home::root(), root);
    EXPECT_EQ(Home::documents(), root + "/Documents");
    EXPECT_EQ(Home::library(), root + "/Library");
    EXPECT_EQ(Home::caches(), root + "/Library/Caches");
    EXPECT_EQ(Home::preferences(), root + "/Library/Preferences");
    EXPECT_EQ(Home::tmp(), root + "/tmp");
    // The library folder needs no check of its own, because the caches and preferences folders lie
    // inside it.
    for (const std::string& folder : { Home::documents(), Home::caches(), Home::preferences(), Home::tmp() })
        EXPECT_TRUE(FileManager::isDirectory(folder)) << folder;
}

TEST_F(HomeTest, TheAppsFoldersAreOwnerOnlyWhateverTheUmask)
{
    namespace fs = std::filesystem;
    // With the mask 022 a folder asked for with 0777 would end up as 0755, so 0700 can only come
    // from a mode chosen by the code. The mask belongs to the whole process and is put back right
    // after use.
    const mode_t previous = ::umask(022);
    const std::string root = home() + "/open";
    // An older version's folder, made readable by all.
    fs::create_directories(root + "/Documents");
    fs::permissions(root + "/Documents", fs::perms(0755), fs::perm_options::replace);
    Home::setRoot(root);
    ::umask(previous);
    for (const std::string& folder :
        { Home::documents(), Home::library(), Home::caches(), Home::preferences(), Home::tmp() }) {
        auto attributes = FileManager::attributesOfItem(folder);
        ASSERT_TRUE(attributes) << folder;
        // The mask drops the set-id and sticky bits, which a new folder can inherit from its
        // parent on some file systems.
        EXPECT_EQ(attributes->posixPermissions & 0777, 0700u) << folder;
    }
}

TEST_F(HomeTest, AnEarlierRootReferenceStaysValidAfterANewRoot)
{
    Home::setRoot(home() + "/first");
    // Held as a reference and not a copy: the text of the first root must stay alive and unchanged
    // after a second one is set.
    const std::string& first = Home::root();
    Home::setRoot(home() + "/second");
    EXPECT_EQ(first, home() + "/first");
    EXPECT_EQ(Home::root(), home() + "/second");
}

TEST_F(HomeTest, ReadersSeeOnlyWholeRootsWhileAnotherThreadSetsThem)
{
    const std::set<std::string> roots { home() + "/a", home() + "/b" };
    // Set before the reader starts, so the thread cannot meet a root from before this test and
    // count it as strange.
    Home::setRoot(home() + "/a");
    std::atomic<bool> stop { false };
    std::atomic<int> strange { 0 };
    std::thread reader([&] {
        while (!stop.load()) {
            if (!roots.count(Home::root()))
                ++strange;
        }
    });
    for (int i = 0; i < 200; ++i)
        Home::setRoot(i % 2 ? home() + "/a" : home() + "/b");
    stop = true;
    // The reader uses locals of this test, so it has to end before they go out of scope.
    reader.join();
    EXPECT_EQ(strange.load(), 0);
}

// A root that was never set comes from the environment. These run in a fresh process (the
// "threadsafe" death-test style re-executes the test binary) so no earlier test set a root.
class HomeDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The same name in the re-executed child, so the parent's tear-down removes what the child used.
        folder_ = ::testing::TempDir() + "wallet-home-default-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(FileManager::createDirectory(folder_));
    }
    void TearDown() override { (void)FileManager::removeItem(folder_); }
    std::string folder_;
};

TEST_F(HomeDefaultTest, WalletHomeVariableIsTheDefaultRoot)
{
    // The block runs in the child, so the variable it sets does not reach other tests. The parent
    // sees only the exit code: 0 when both the root and its folders are right.
    EXPECT_EXIT(
        {
            ::setenv("WALLET_HOME", folder_.c_str(), 1);
            bool ok = Home::root() == folder_ && FileManager::isDirectory(folder_ + "/Library/Preferences");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HomeDefaultTest, WithoutWalletHomeTheRootIsUnderTheUsersDataFolder)
{
    // The variable is removed first, as an inherited value would win over HOME; pointing HOME at
    // the test's folder keeps the user's real one untouched.
    EXPECT_EXIT(
        {
            ::unsetenv("WALLET_HOME");
            ::setenv("HOME", folder_.c_str(), 1);
            std::string expected = folder_ + "/.local/share/wallet-client";
            bool ok = Home::root() == expected && FileManager::isDirectory(expected + "/Documents");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace platform
