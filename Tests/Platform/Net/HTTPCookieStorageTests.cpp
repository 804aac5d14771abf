#include "Platform/Net/HTTPCookieStorage.h"

#include "Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::net;

namespace {

URL url(const char* text)
{
    return URL::parse(text).value();
}

class HTTPCookieStorageTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::install(clock_); }
    void TearDown() override { Clock::install(nullptr); }
    Date now() const { return Date::fromTimeIntervalSince1970(clock_->now()); }
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(1'800'000'000.0);
    HTTPCookieStorage storage_;
};

TEST_F(HTTPCookieStorageTest, ParsesAttributesAndRefusesForeignDomains)
{
    auto cookie = HTTPCookie::fromSetCookieHeader(
        "sid=abc; Domain=.Example.com; Path=/pay; Secure; HttpOnly; Max-Age=60",
        url("https://www.example.com/pay/x"), now());
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->name(), "sid");
    EXPECT_EQ(cookie->value(), "abc");
    EXPECT_EQ(cookie->domain(), "example.com");
    EXPECT_EQ(cookie->path(), "/pay");
    EXPECT_TRUE(cookie->isSecure());
    EXPECT_TRUE(cookie->isHTTPOnly());
    EXPECT_FALSE(cookie->isHostOnly());
    EXPECT_DOUBLE_EQ(cookie->expiresDate()->timeIntervalSince1970(), clock_->now() + 60);

    auto dated = HTTPCookie::fromSetCookieHeader(
        "d=1; Expires=Wed, 21 Oct 2015 07:28:00 GMT", url("http://h/a/b"), now());
    ASSERT_TRUE(dated);
    EXPECT_DOUBLE_EQ(dated->expiresDate()->timeIntervalSince1970(), 1445412480.0);
    EXPECT_EQ(dated->path(), "/a") << "without a Path the request's folder is taken";
    EXPECT_TRUE(dated->isHostOnly());

    EXPECT_FALSE(
        HTTPCookie::fromSetCookieHeader("x=1; Domain=other.com", url("http://www.example.com/"), now()));
    EXPECT_FALSE(HTTPCookie::fromSetCookieHeader("x=1; Domain=0.1", url("http://127.0.0.1/"), now()));
    EXPECT_FALSE(HTTPCookie::fromSetCookieHeader("novalue", url("http://h/"), now()));
    EXPECT_FALSE(HTTPCookie::fromSetCookieHeader("=v", url("http://h/"), now()));
}

TEST_F(HTTPCookieStorageTest, NoCookieForAPublicSuffixOrATopLevelDomain)
{
    struct Case {
        const char* header;
        const char* url;
        const char* domain; // nullptr: refused
        bool hostOnly;
    };
    const Case cases[] = {
        { "x=1; Domain=com", "https://www.example.com/", nullptr, false },
        { "x=1; Domain=.com", "https://www.example.com/", nullptr, false },
        { "x=1; Domain=co.uk", "https://shop.example.co.uk/", nullptr, false },
        { "x=1; Domain=github.io", "https://someone.github.io/", nullptr, false },
        { "x=1; Domain=example.co.uk", "https://shop.example.co.uk/", "example.co.uk", false },
        { "x=1; Domain=example.com", "https://www.example.com/", "example.com", false },
        { "x=1; Domain=other.com", "https://www.example.com/", nullptr, false },
        // A host that is itself a listed suffix may name itself; the cookie stays with that host.
        { "x=1; Domain=github.io", "https://github.io/", "github.io", true },
        { "x=1; Domain=localhost", "http://localhost/", "localhost", true },
        { "x=1; Domain=127.0.0.1", "http://127.0.0.1/", "127.0.0.1", false },
        { "x=1", "http://localhost/", "localhost", true },
        // One leading dot is dropped; a second one is part of a name no host has.
        { "x=1; Domain=.home.example.org", "https://home.example.org/", "home.example.org", false },
        { "x=1; Domain=..home.example.org", "https://home.example.org/", nullptr, false },
        // An empty Domain is ignored: an earlier one stays in force, and alone it leaves a host cookie.
        { "foo=bar; domain=foo.example.org; domain=", "https://home.example.org/", nullptr, false },
        { "foo=bar; domain=foo.example.org; domain=", "https://foo.example.org/", "foo.example.org", false },
        { "foo=bar; domain=", "https://home.example.org/", "home.example.org", true },
    };
    for (const auto& c : cases) {
        auto cookie = HTTPCookie::fromSetCookieHeader(c.header, url(c.url), now());
        if (!c.domain) {
            EXPECT_FALSE(cookie) << c.header << " from " << c.url;
            continue;
        }
        ASSERT_TRUE(cookie) << c.header << " from " << c.url;
        EXPECT_EQ(cookie->domain(), c.domain) << c.header;
        EXPECT_EQ(cookie->isHostOnly(), c.hostOnly) << c.header << " from " << c.url;
    }
    storage_.setCookiesFromHeaders(
        { "wide=1; Domain=co.uk", "mine=2; Domain=example.co.uk" }, url("https://shop.example.co.uk/"));
    EXPECT_EQ(storage_.cookieHeaderForURL(url("https://other.co.uk/")).value_or(""), "");
    EXPECT_EQ(storage_.cookieHeaderForURL(url("https://www.example.co.uk/")).value_or(""), "mine=2");
}

TEST_F(HTTPCookieStorageTest, SendsCookiesByDomainPathAndSecureRules)
{
    storage_.setCookiesFromHeaders(
        { "a=1; Path=/", "b=2; Path=/pay", "c=3; Secure", "d=4; Domain=example.com; Path=/" },
        url("https://www.example.com/pay/x"));
    struct Case {
        const char* url;
        const char* header;
    };
    const Case cases[] = {
        { "https://www.example.com/pay/y", "b=2; c=3; a=1; d=4" },
        { "http://www.example.com/pay/y", "b=2; a=1; d=4" },
        { "http://www.example.com/payment", "a=1; d=4" },
        { "http://api.example.com/", "d=4" },
        { "http://example.org/", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(storage_.cookieHeaderForURL(url(c.url)).value_or(""), c.header) << c.url;
}

TEST_F(HTTPCookieStorageTest, ReplacesFindsDeletesAndExpiresOnTheClock)
{
    storage_.setCookiesFromHeaders({ "a=1; Max-Age=10", "b=2" }, url("http://h/"));
    storage_.setCookiesFromHeaders({ "a=new; Max-Age=10" }, url("http://h/"));
    EXPECT_EQ(storage_.cookies().size(), 2u);
    EXPECT_EQ(storage_.cookieNamed("a")->value(), "new");
    clock_->advance(11);
    EXPECT_FALSE(storage_.cookieNamed("a")) << "expired on the clock";
    EXPECT_EQ(storage_.cookies().size(), 1u);
    storage_.setCookiesFromHeaders({ "b=gone; Max-Age=0" }, url("http://h/"));
    EXPECT_FALSE(storage_.cookieNamed("b"));

    storage_.setCookie(HTTPCookie("x", "1", "h"));
    storage_.setCookie(HTTPCookie("y", "2", "h"));
    storage_.deleteCookie(*storage_.cookieNamed("x"));
    EXPECT_FALSE(storage_.cookieNamed("x"));
    EXPECT_TRUE(storage_.cookieNamed("y"));
    storage_.deleteAllCookies();
    EXPECT_TRUE(storage_.cookies().empty());

    storage_.setCookieAcceptPolicy(HTTPCookieStorage::AcceptPolicy::Never);
    storage_.setCookiesFromHeaders({ "z=1" }, url("http://h/"));
    EXPECT_TRUE(storage_.cookies().empty());
}

TEST_F(HTTPCookieStorageTest, OnlyASecureOriginSetsOrReplacesASecureCookie)
{
    struct Case {
        const char* from;
        const char* header;
        const char* stored; // the value of "s" afterwards, "" for none
    };
    const Case cases[] = {
        { "http://www.example.com/", "s=plain; Secure", "" },
        { "http://www.example.com/", "s=1", "1" },
        { "https://www.example.com/", "s=2; Secure", "2" },
        // A plain origin can neither replace nor remove it, with or without the flag.
        { "http://www.example.com/", "s=3", "2" },
        { "http://www.example.com/", "s=3; Secure", "2" },
        { "http://www.example.com/", "s=; Max-Age=0", "2" },
        { "https://www.example.com/", "s=4", "4" },
        { "http://www.example.com/", "s=5", "5" },
    };
    for (const Case& c : cases) {
        storage_.setCookiesFromHeaders({ c.header }, url(c.from));
        auto cookie = storage_.cookieNamed("s");
        EXPECT_EQ(cookie ? cookie->value() : "", c.stored) << c.from << " " << c.header;
    }
}

} // namespace

TEST_F(HTTPCookieStorageTest, AControlCharacterIgnoresTheWholeSetCookieLine)
{
    using namespace std::string_literals;
    const std::string refused[]
        = { "a=1\r\nX-Injected: 1"s, "a=\0\x04"s, "a=b\rc"s, "a=1; Path=/\x7f"s, "a\n=1"s };
    for (const auto& header : refused)
        EXPECT_FALSE(HTTPCookie::fromSetCookieHeader(header, url("https://www.example.com/"), now()))
            << ::testing::PrintToString(header);
    EXPECT_TRUE(HTTPCookie::fromSetCookieHeader("a=1;\tPath=/", url("https://www.example.com/"), now()))
        << "a tab is allowed";
    storage_.setCookiesFromHeaders({ "a=b\rc", "ok=1" }, url("https://www.example.com/"));
    EXPECT_EQ(storage_.cookieHeaderForURL(url("https://www.example.com/")).value_or(""), "ok=1");
}
