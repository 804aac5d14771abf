/*
 * Checks the vendor identifier, a UUID kept in a file below the home's library folder, and the
 * settable interface idiom. Asking for the identifier creates the file, or replaces one whose
 * contents are no identifier. An identifier set by hand is returned in place of the stored one.
 * That setting and the idiom live on the shared device, so the fixture puts them back after each
 * test.
 */
#include "Platform/Device/Device.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>

using platform::device::Device;

namespace {

class VendorIdentifierTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        Device::current().setIdentifierForVendor("");
        Device::current().setUserInterfaceIdiom(platform::device::UserInterfaceIdiom::Phone);
        PlatformTest::TearDown();
    }
};

TEST_F(VendorIdentifierTest, OneUpperCaseUUIDPerInstallationKeptOwnerOnly)
{
    const std::string identifier = Device::current().identifierForVendor();
    EXPECT_TRUE(std::regex_match(
        identifier, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << "not a UUID";
    EXPECT_EQ(Device::current().identifierForVendor(), identifier);

    const std::string path = Device::identifierForVendorPath();
    EXPECT_EQ(path, platform::Home::library() + "/Device/identifierForVendor");
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits. 0600 lets only the owner read and write the file, and
    // 0700 below lets only the owner into its folder.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(platform::FileManager::directoryOf(path).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A new installation (another home) has another identifier; the old one is still there.
    const std::string firstHome = platform::Home::root();
    const std::string secondHome = home() + "/second-install";
    std::filesystem::create_directories(secondHome);
    // The identifier belongs to the home in force at the time of the call, so a value remembered
    // from the first home must not be returned after this change.
    platform::Home::setRoot(secondHome);
    const std::string other = Device::current().identifierForVendor();
    EXPECT_NE(other, identifier);
    platform::Home::setRoot(firstHome);
    EXPECT_EQ(Device::current().identifierForVendor(), identifier);
}

TEST_F(VendorIdentifierTest, AFileThatIsNoIdentifierIsReplaced)
{
    const std::string path = Device::identifierForVendorPath();
    ASSERT_TRUE(platform::FileManager::createDirectory(platform::FileManager::directoryOf(path)).ok);
    ASSERT_TRUE(platform::FileManager::writeAtomically(path, std::string_view("garbage"), 0600).ok);
    const std::string identifier = Device::current().identifierForVendor();
    // A UUID in text form is 32 hex digits and 4 hyphens, 36 characters.
    EXPECT_EQ(identifier.size(), 36u);
    // The file must now hold the very identifier that was returned, or a later start would read a
    // different one.
    EXPECT_EQ(platform::stringFromData(*platform::FileManager::contentsAtPath(path)), identifier);
}

TEST_F(VendorIdentifierTest, StableForTheProcessWhenItCannotBeStored)
{
    const std::string folder = platform::FileManager::directoryOf(Device::identifierForVendorPath());
    std::filesystem::remove_all(folder);
    // A plain file where the folder belongs keeps the identifier from being saved. It then has to
    // be remembered in memory, or the second call below would make up a new one.
    ASSERT_TRUE(platform::FileManager::writeAtomically(folder, std::string_view("a file in the way")).ok);
    const std::string identifier = Device::current().identifierForVendor();
    EXPECT_EQ(identifier.size(), 36u);
    EXPECT_EQ(Device::current().identifierForVendor(), identifier);
}

TEST_F(VendorIdentifierTest, SetIdentifierAndIdiom)
{
    Device::current().setIdentifierForVendor("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Device::current().identifierForVendor(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    Device::current().setIdentifierForVendor("");
    EXPECT_NE(Device::current().identifierForVendor(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

    EXPECT_EQ(Device::current().userInterfaceIdiom(), platform::device::UserInterfaceIdiom::Phone);
    Device::current().setUserInterfaceIdiom(platform::device::UserInterfaceIdiom::Pad);
    EXPECT_EQ(Device::current().userInterfaceIdiom(), platform::device::UserInterfaceIdiom::Pad);
}

} // namespace
