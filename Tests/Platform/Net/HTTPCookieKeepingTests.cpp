#include "Platform/Net/HTTPCookieStorage.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace platform;
using namespace platform::net;

namespace {

class HTTPCookieKeepingTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        platform::testing::PlatformTest::SetUp();
        HTTPCookieStorage::shared().deleteAllCookies();
    }
    void TearDown() override
    {
        HTTPCookieStorage::shared().deleteAllCookies();
        platform::testing::PlatformTest::TearDown();
    }
    HTTPCookie keptCookie(const char* name, const char* value, double lifetime)
    {
        return HTTPCookie(name, value, "127.0.0.1", "/",
            Date::fromTimeIntervalSince1970(clock().now() + lifetime), true, true, true);
    }
    static unsigned modeOf(const std::string& path)
    {
        struct stat info { };
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }
};

TEST_F(HTTPCookieKeepingTest, DatedCookiesOutliveARelaunchSessionCookiesDoNot)
{
    auto& storage = HTTPCookieStorage::shared();
    storage.setCookie(keptCookie("rememberMe", "token-1", 3600));
    storage.setCookie(HTTPCookie("JSESSIONID", "s-1", "127.0.0.1"));
    ASSERT_EQ(storage.cookies().size(), 2u);

    const std::string path = HTTPCookieStorage::persistentFilePath();
    EXPECT_EQ(path, Home::library() + "/Cookies/Cookies.json");
    ASSERT_TRUE(FileManager::fileExists(path));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(FileManager::directoryOf(path)), 0700u);
    auto text = FileManager::contentsAtPath(path);
    ASSERT_TRUE(text);
    const std::string contents(text->begin(), text->end());
    EXPECT_EQ(contents.rfind("WCK1", 0), 0u) << "the file is sealed";
    EXPECT_EQ(contents.find("token-1"), std::string::npos) << "no sign-in token in the clear";
    EXPECT_EQ(contents.find("rememberMe"), std::string::npos);

    HTTPCookieStorage::reloadShared();
    auto kept = storage.cookies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name(), "rememberMe");
    EXPECT_EQ(kept[0].value(), "token-1");
    EXPECT_TRUE(kept[0].isSecure());
    EXPECT_TRUE(kept[0].isHTTPOnly());
    EXPECT_TRUE(kept[0].isHostOnly());
    EXPECT_DOUBLE_EQ(kept[0].expiresDate()->timeIntervalSince1970(), clock().now() + 3600);
    EXPECT_EQ(storage.cookieHeaderForURL(URL::parse("https://127.0.0.1/x").value()), "rememberMe=token-1");
}

TEST_F(HTTPCookieKeepingTest, ExpiredAndDeletedCookiesAreNotReadBack)
{
    auto& storage = HTTPCookieStorage::shared();
    storage.setCookie(keptCookie("short", "a", 10));
    storage.setCookie(keptCookie("long", "b", 1000));
    storage.setCookie(keptCookie("gone", "c", 1000));
    storage.deleteCookie(keptCookie("gone", "", 1));
    advance(20);
    HTTPCookieStorage::reloadShared();
    auto kept = storage.cookies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name(), "long");

    // Emptying the jar empties the file too.
    storage.deleteAllCookies();
    HTTPCookieStorage::reloadShared();
    EXPECT_TRUE(storage.cookies().empty());
}

TEST_F(HTTPCookieKeepingTest, FollowsTheHomeFolder)
{
    auto& storage = HTTPCookieStorage::shared();
    storage.setCookie(keptCookie("first", "1", 1000));
    const std::string firstHome = Home::root();
    const std::string otherHome = firstHome + "/other-home";
    Home::setRoot(otherHome);
    EXPECT_TRUE(storage.cookies().empty()) << "another home has cookies of its own";
    storage.setCookie(keptCookie("second", "2", 1000));
    Home::setRoot(firstHome);
    auto kept = storage.cookies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name(), "first");
}

TEST_F(HTTPCookieKeepingTest, ADamagedFileGivesAnEmptyJar)
{
    const std::string path = HTTPCookieStorage::persistentFilePath();
    ASSERT_TRUE(FileManager::createDirectory(FileManager::directoryOf(path), true, 0700));
    ASSERT_TRUE(FileManager::writeAtomically(path, std::string_view("{not json"), 0600));
    HTTPCookieStorage::reloadShared();
    EXPECT_TRUE(HTTPCookieStorage::shared().cookies().empty());
    HTTPCookieStorage::shared().setCookie(keptCookie("fresh", "f", 100));
    HTTPCookieStorage::reloadShared();
    EXPECT_EQ(HTTPCookieStorage::shared().cookies().size(), 1u);
}

TEST_F(HTTPCookieKeepingTest, AnAlteredOrForeignFileGivesAnEmptyJar)
{
    auto& storage = HTTPCookieStorage::shared();
    storage.setCookie(keptCookie("rememberMe", "token-2", 3600));
    const std::string path = HTTPCookieStorage::persistentFilePath();
    auto sealed = FileManager::contentsAtPath(path);
    ASSERT_TRUE(sealed);

    struct Case {
        const char* what;
        Data bytes;
    };
    Data altered = *sealed;
    altered.back() ^= 0x01;
    Data cut(sealed->begin(), sealed->begin() + 10);
    Data plain;
    const std::string json = R"([{"name":"rememberMe","value":"forged","domain":"127.0.0.1","path":"/"}])";
    plain.assign(json.begin(), json.end());
    for (const auto& c :
        { Case { "one bit changed", altered }, Case { "cut short", cut }, Case { "plain JSON", plain } }) {
        ASSERT_TRUE(FileManager::writeAtomically(path, c.bytes, 0600)) << c.what;
        HTTPCookieStorage::reloadShared();
        EXPECT_TRUE(storage.cookies().empty()) << c.what;
    }

    // Another home has another key: the same sealed bytes do not open there.
    const std::string otherHome = Home::root() + "-other";
    std::filesystem::create_directories(otherHome + "/Library/Cookies");
    ASSERT_TRUE(FileManager::writeAtomically(otherHome + "/Library/Cookies/Cookies.json", *sealed, 0600));
    const std::string home = Home::root();
    Home::setRoot(otherHome);
    HTTPCookieStorage::reloadShared();
    EXPECT_TRUE(storage.cookies().empty());
    Home::setRoot(home);
    std::filesystem::remove_all(otherHome);
    HTTPCookieStorage::reloadShared();
}

TEST_F(HTTPCookieKeepingTest, APlainJarNeverWritesAFile)
{
    HTTPCookieStorage own;
    own.setCookie(keptCookie("mine", "m", 1000));
    EXPECT_FALSE(FileManager::fileExists(HTTPCookieStorage::persistentFilePath()));
}

} // namespace
