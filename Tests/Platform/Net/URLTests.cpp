#include "Platform/Net/URL.h"

#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace platform::net;

TEST(URLTest, ParsesComponentsAndKeepsTheTextGiven)
{
    auto url = URL::parse("HTTPS://User:pw@Wallet.Example.com:8443/ridozaze/a%20b/c.do?x=1&y=%E4%B8%AD#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(),
        "HTTPS://User:pw@Wallet.Example.com:8443/ridozaze/a%20b/c.do?x=1&y=%E4%B8%AD#top");
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "Wallet.Example.com");
    EXPECT_EQ(url->port().value_or(0), 8443);
    EXPECT_EQ(url->path(), "/ridozaze/a b/c.do");
    EXPECT_EQ(url->percentEncodedPath(), "/ridozaze/a%20b/c.do");
    EXPECT_EQ(url->query().value_or(""), "x=1&y=%E4%B8%AD");
    EXPECT_EQ(url->fragment().value_or(""), "top");
    EXPECT_EQ(url->user(), "User");
    EXPECT_EQ(url->lastPathComponent(), "c.do");
    EXPECT_EQ(url->pathExtension(), "do");

    auto plain = URL::parse("http://[::1]/");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->host(), "::1");
    EXPECT_FALSE(plain->port());
    EXPECT_EQ(plain->effectivePort(), 80);
    EXPECT_FALSE(plain->query());
    auto app = URL::parse("kvmpaypwd://pay?key=1");
    ASSERT_TRUE(app) << "the app's own schemes parse too";
    EXPECT_EQ(app->host(), "pay");
}

TEST(URLTest, RefusesWhatIsNoURL)
{
    for (const char* text : { "", "no scheme", "http://a b/", "/relative/only", "http://host:99999999/",
             "http://host/\n", "file:p/a~t" })
        EXPECT_FALSE(URL::parse(text)) << text;
}

TEST(URLTest, ResolvesReferencesAgainstABase)
{
    auto base = URL::parse("http://h/ridozaze/user/");
    ASSERT_TRUE(base);
    struct Case {
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        { "login.do", "http://h/ridozaze/user/login.do" },
        { "../pay/a.do?x=1", "http://h/ridozaze/pay/a.do?x=1" },
        { "/root", "http://h/root" },
        { "https://other/z", "https://other/z" },
        { "?q=2", "http://h/ridozaze/user/?q=2" },
    };
    for (const auto& c : cases) {
        auto resolved = URL::parse(c.reference, *base);
        ASSERT_TRUE(resolved) << c.reference;
        EXPECT_EQ(resolved->absoluteString(), c.expected) << c.reference;
    }
}

TEST(URLTest, AResolvedURLReadsBackFromItsTextWithTheSameComponents)
{
    auto base = URL::parse("https://m.example.com/wallet/pay/index.html?from=app#top");
    ASSERT_TRUE(base);
    struct Case {
        const char* reference;
        const char* expected;
        const char* host;
    };
    const Case cases[] = {
        // libcurl answers "%25" for this host once the whole URL was asked for; the text reads "%".
        { "//%", "https://%25/", "%" },
        { "file:/p/a~t", "file:///p/a~t", "" },
        { "//Other.Example.com:8443/a/./b/../c?x#f", "https://Other.Example.com:8443/a/c?x#f",
            "Other.Example.com" },
        { "../x%20y", "https://m.example.com/wallet/x%20y", "m.example.com" },
    };
    for (const auto& c : cases) {
        auto resolved = URL::parse(c.reference, *base);
        ASSERT_TRUE(resolved) << c.reference;
        EXPECT_EQ(resolved->absoluteString(), c.expected) << c.reference;
        EXPECT_EQ(resolved->host(), c.host) << c.reference;
        auto again = URL::parse(resolved->absoluteString());
        ASSERT_TRUE(again) << c.reference;
        EXPECT_EQ(again->absoluteString(), resolved->absoluteString()) << c.reference;
        EXPECT_EQ(again->host(), resolved->host()) << c.reference;
        EXPECT_EQ(again->percentEncodedPath(), resolved->percentEncodedPath()) << c.reference;
        EXPECT_EQ(again->query(), resolved->query()) << c.reference;
        EXPECT_EQ(again->effectivePort(), resolved->effectivePort()) << c.reference;
    }
    // A file URL with a relative path names no file; libcurl would resolve it to "file://p/a~t".
    EXPECT_FALSE(URL::parse("file:p/a~t", *base));
}

TEST(URLTest, ACopyWithAnotherPathOrQueryReadsBackFromItsText)
{
    // libcurl answers "%25" for a host "%" once the whole URL was asked for; the copy's text reads "%".
    for (const char* text : { "https://%25/a", "app:///a%xb/c", "https://h/x?y=1" }) {
        auto url = URL::parse(text);
        ASSERT_TRUE(url) << text;
        for (const URL& copy : { url->appendingPathComponent("c d"), url->withQuery(std::string("q=1")) }) {
            auto again = URL::parse(copy.absoluteString());
            ASSERT_TRUE(again) << copy.absoluteString();
            EXPECT_EQ(copy.host(), url->host()) << copy.absoluteString();
            EXPECT_EQ(again->host(), copy.host()) << copy.absoluteString();
            EXPECT_EQ(again->percentEncodedPath(), copy.percentEncodedPath()) << copy.absoluteString();
            EXPECT_EQ(again->query(), copy.query()) << copy.absoluteString();
        }
    }
}

TEST(URLTest, PercentEncodingRoundTripsAndKeepsBadSequences)
{
    EXPECT_EQ(URL::percentEncode("a b&c=d/中", URL::kFormValueAllowed), "a%20b%26c%3Dd/%E4%B8%AD");
    EXPECT_EQ(URL::percentDecode("a%20b%26c%3Dd/%E4%B8%AD"), "a b&c=d/中");
    EXPECT_EQ(URL::percentDecode("a+b%2"), "a+b%2");
    EXPECT_EQ(URL::percentDecode("a+b%zz", true), "a b%zz");
    EXPECT_EQ(URL::fileURL("/tmp/a b.zip").absoluteString(), "file:///tmp/a%20b.zip");
    auto url = URL::parse("http://h/x?old=1");
    EXPECT_EQ(url->withQuery("a=2").absoluteString(), "http://h/x?a=2");
    EXPECT_EQ(url->appendingPathComponent("y z").absoluteString(), "http://h/x/y%20z?old=1");
}

TEST(URLTest, ParsingTheSameTextAgainAnswersTheSameURL)
{
    // A text parsed right after itself, after another one, or after a refused one keeps its own parts.
    const char* texts[] = { "http://a.example/x?q=1", "http://a.example/x?q=1", "https://b.example:8443/y",
        "no scheme", "http://a.example/x?q=1", "https://b.example:8443/y" };
    for (const char* text : texts) {
        auto url = URL::parse(text);
        if (std::string_view(text) == "no scheme") {
            EXPECT_FALSE(url);
            continue;
        }
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->absoluteString(), text);
        const bool first = std::string_view(text).find("a.example") != std::string_view::npos;
        EXPECT_EQ(url->host(), first ? "a.example" : "b.example") << text;
        EXPECT_EQ(url->port().value_or(0), first ? 0 : 8443) << text;
        EXPECT_EQ(url->query().value_or(""), first ? "q=1" : "") << text;
    }
}

// Whether a host is this machine's, for each URL on its own: the answer is kept with the parsed URL,
// and URLs parsed from the same text share it; asked in turns and twice, no URL takes another's.
TEST(URLTest, TellsALoopbackHostForEachURL)
{
    struct Case {
        const char* text;
        bool loopback;
    };
    const Case cases[] = {
        { "http://localhost/a", true },
        { "http://example.com/a", false },
        { "http://LocalHost:8080/", true },
        { "http://127.0.0.1:9000/p.do", true },
        { "http://10.0.0.1/", false },
        { "http://127.5.6.7/", true },
        { "http://127.0.0.1.example.com/", false },
        { "http://[::1]:80/", true },
        { "http://[::2]/", false },
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            auto url = URL::parse(c.text);
            ASSERT_TRUE(url) << c.text;
            EXPECT_EQ(url->hasLoopbackHost(), c.loopback) << c.text << " in round " << round;
            EXPECT_EQ(URL::parse(c.text)->hasLoopbackHost(), c.loopback) << c.text << " parsed again";
        }
    }
}

TEST(URLTest, PercentEncodingEscapesAtEveryPlaceOfTheText)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        { "", "" },
        { "abc", "abc" },
        { " ", "%20" },
        { " a", "%20a" },
        { "a ", "a%20" },
        { "a  b", "a%20%20b" },
        { "&=&", "%26%3D%26" },
        { "\xff\x01", "%FF%01" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL::percentEncode(c.text), c.expected) << c.text;
    EXPECT_EQ(URL::percentEncode("a/b?c", URL::kPathAllowed), "a/b%3Fc");
}

TEST(URLTest, EachSetEncodesAlikeWhetherNamedOrSpelledOutAndAppendsToWhatIsThere)
{
    // The usual sets have tables made once; the same set given as another text must encode the same.
    const std::string_view sets[] = { URL::kUnreserved, URL::kQueryAllowed, URL::kPathAllowed,
        URL::kURLAllowed, URL::kFormValueAllowed };
    const std::string text = "a b&c=d/e?f#g%h[i]~j+k;l:m@n!o\x01\xff中";
    for (std::string_view named : sets) {
        const std::string spelledOut(named); // the same characters at another address
        std::string expected;
        for (unsigned char byte : text) {
            if (named.find(static_cast<char>(byte)) != std::string_view::npos) {
                expected += static_cast<char>(byte);
            } else {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
                expected += escaped;
            }
        }
        EXPECT_EQ(URL::percentEncode(text, named), expected) << named;
        EXPECT_EQ(URL::percentEncode(text, spelledOut), expected) << named;
        std::string out = "x=";
        URL::appendPercentEncoded(out, text, named);
        EXPECT_EQ(out, "x=" + expected) << named;
    }
    // A set of its own, unlike any named one.
    EXPECT_EQ(URL::percentEncode("ab-c", "a-"), "a%62-%63");
}

TEST(URLTest, CopiesBehaveAsValues)
{
    auto first = URL::parse("https://a.example:8443/p%20q?x=1#f");
    auto second = URL::parse("http://b.example/other");
    ASSERT_TRUE(first && second);
    URL copy = *first;
    EXPECT_EQ(copy, *first);
    EXPECT_EQ(copy.host(), "a.example");
    EXPECT_EQ(copy.path(), "/p q");
    copy = *second;
    EXPECT_EQ(copy.absoluteString(), "http://b.example/other");
    EXPECT_EQ(first->absoluteString(), "https://a.example:8443/p%20q?x=1#f") << "the original is its own";
    EXPECT_EQ(first->port().value_or(0), 8443);
    EXPECT_EQ(first->fragment().value_or(""), "f");
    EXPECT_FALSE(copy == *first);
    // Two parses of one text are equal even when they do not share their parts (another text parsed
    // between them).
    auto again = URL::parse("https://a.example:8443/p%20q?x=1#f");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
    const URL empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.absoluteString(), "");
    EXPECT_EQ(empty.host(), "");
    EXPECT_FALSE(empty.port());
    EXPECT_FALSE(empty.query());
    EXPECT_EQ(empty.effectivePort(), 0);
    EXPECT_EQ(empty, URL());
}

TEST(URLRequestTest, ACopyKeepsItsFieldsBodyAndMarksWhicheverSideChanges)
{
    auto url = URL::parse("http://h.example/x");
    ASSERT_TRUE(url);
    URLRequest base(*url);
    base.setValueForHTTPHeaderField("1", "X-A");
    base.setHTTPBody({ 'b', 'o', 'd', 'y' });
    base.mutableProperties().set("mark", platform::Value("m"));
    struct Change {
        const char* name;
        std::function<void(URLRequest&)> apply;
        std::function<bool(const URLRequest&)> changed;
    };
    const Change changes[] = {
        { "set a field", [](URLRequest& r) { r.setValueForHTTPHeaderField("2", "X-A"); },
            [](const URLRequest& r) { return r.valueForHTTPHeaderField("X-A") == "2"; } },
        { "add to a field", [](URLRequest& r) { r.addValueForHTTPHeaderField("3", "x-a"); },
            [](const URLRequest& r) { return r.valueForHTTPHeaderField("X-A") == "1, 3"; } },
        { "remove a field", [](URLRequest& r) { r.mutableHTTPHeaderFields().remove("X-A"); },
            [](const URLRequest& r) { return !r.allHTTPHeaderFields().contains("X-A"); } },
        { "replace the body", [](URLRequest& r) { r.setHTTPBody({ 'n' }); },
            [](const URLRequest& r) { return r.httpBody() == platform::Data { 'n' }; } },
        { "set a mark", [](URLRequest& r) { r.mutableProperties().set("mark", platform::Value("other")); },
            [](const URLRequest& r) { return r.properties().get("mark") == platform::Value("other"); } },
    };
    auto unchanged = [](const URLRequest& r) {
        return r.valueForHTTPHeaderField("X-A") == "1"
            && r.httpBody() == platform::Data { 'b', 'o', 'd', 'y' }
        && r.properties().get("mark") == platform::Value("m");
    };
    for (const auto& change : changes) {
        // The copy changes: the original keeps what it had.
        URLRequest original = base;
        URLRequest copy = original;
        change.apply(copy);
        EXPECT_TRUE(change.changed(copy)) << change.name;
        EXPECT_TRUE(unchanged(original)) << change.name;
        // The original changes after a copy was made: the copy keeps what it had.
        URLRequest other = original;
        change.apply(original);
        EXPECT_TRUE(change.changed(original)) << change.name;
        EXPECT_TRUE(unchanged(other)) << change.name;
    }
    EXPECT_TRUE(unchanged(base));
    // A request made empty has none of them.
    URLRequest empty;
    EXPECT_TRUE(empty.allHTTPHeaderFields().empty());
    EXPECT_TRUE(empty.httpBody().empty());
    EXPECT_TRUE(empty.properties().empty());
}

TEST(HTTPHeaderFieldsTest, NamesIgnoreCaseAndKeepTheirFirstSpellingAndPlace)
{
    HTTPHeaderFields fields { { "Content-Type", "text/html" }, { "X-A", "1" } };
    fields.set("content-type", "application/json");
    fields.add("x-a", "2");
    EXPECT_EQ(fields.valueOr("CONTENT-TYPE"), "application/json");
    EXPECT_EQ(fields.valueOr("X-A"), "1, 2");
    EXPECT_EQ(fields.begin()->first, "Content-Type");
    EXPECT_EQ(fields.toValue()["Content-Type"].string(), "application/json");
    EXPECT_TRUE(fields.remove("X-a"));
    EXPECT_FALSE(fields.contains("x-A"));
    EXPECT_EQ(fields.description(), "{\n    \"Content-Type\" = \"application/json\";\n}");
}

TEST(HTTPHeaderFieldsTest, CopiesShareNothingThatEitherSideChanges)
{
    const HTTPHeaderFields base { { "Accept", "*/*" }, { "X-A", "1" } };
    struct Change {
        const char* name;
        std::function<void(HTTPHeaderFields&)> apply;
    };
    const Change changes[] = {
        { "set a field", [](HTTPHeaderFields& f) { f.set("x-a", "2"); } },
        { "set a new field", [](HTTPHeaderFields& f) { f.set("X-B", "3"); } },
        { "add to a field", [](HTTPHeaderFields& f) { f.add("X-A", "4"); } },
        { "remove a field", [](HTTPHeaderFields& f) { f.remove("Accept"); } },
        { "clear", [](HTTPHeaderFields& f) { f.clear(); } },
    };
    auto unchanged = [](const HTTPHeaderFields& f) {
        return f.size() == 2 && f.valueOr("Accept") == "*/*" && f.valueOr("X-A") == "1";
    };
    for (const auto& change : changes) {
        HTTPHeaderFields original = base;
        HTTPHeaderFields copy = original;
        EXPECT_TRUE(copy == original) << change.name;
        change.apply(copy);
        EXPECT_FALSE(copy == original) << change.name;
        EXPECT_TRUE(unchanged(original)) << change.name;
        HTTPHeaderFields other = original;
        change.apply(original);
        EXPECT_FALSE(other == original) << change.name;
        EXPECT_TRUE(unchanged(other)) << change.name;
    }
    EXPECT_TRUE(unchanged(base));
    // Setting the value a field has, or removing one it lacks, changes nothing.
    HTTPHeaderFields same = base;
    same.set("X-A", "1");
    EXPECT_FALSE(same.remove("X-C"));
    EXPECT_TRUE(same == base);
    // Equal fields made apart compare equal.
    EXPECT_TRUE(HTTPHeaderFields({ { "Accept", "*/*" }, { "X-A", "1" } }) == base);
}

TEST(HTTPHeaderFieldsTest, NamesAreHTTPTokensAndValuesHoldNoLineBreakOrNUL)
{
    for (const char* name : { "X-A", "qavUserAgent", "a1!#$%&'*+-.^_`|~" })
        EXPECT_TRUE(HTTPHeaderFields::isValidName(name)) << name;
    for (const char* name : { "", "X A", "X:A", "X\r", "X(", "\xe4\xb8\xad" })
        EXPECT_FALSE(HTTPHeaderFields::isValidName(name)) << name;
    EXPECT_TRUE(HTTPHeaderFields::isValidValue("WalletHost/0.1 (iPhone; \t x)"));
    for (std::string_view value : { std::string_view("a\rb"), std::string_view("a\n"),
             std::string_view("\0", 1), std::string_view("a\0b", 3) })
        EXPECT_FALSE(HTTPHeaderFields::isValidValue(value));
    HTTPHeaderFields fields { { "Good", "1" }, { "Bad", "x\r\nInjected: 1" }, { "Bad Name", "2" } };
    EXPECT_EQ(fields.firstInvalidField().value_or(""), "Bad");
    EXPECT_FALSE(HTTPHeaderFields({ { "A", "1" } }).firstInvalidField());
}

TEST(HTTPURLResponseTest, ReadsMIMETypeCharsetAndLengthFromTheHead)
{
    HTTPURLResponse response(*URL::parse("http://h/f"), 404, "HTTP/1.1",
        { { "content-type", " Text/HTML ; Charset=\"GBK\"" }, { "Content-Length", "12" } });
    EXPECT_EQ(response.statusCode(), 404);
    EXPECT_EQ(response.mimeType(), "text/html");
    EXPECT_EQ(response.textEncodingName().value_or(""), "gbk");
    EXPECT_EQ(response.expectedContentLength(), 12);
    EXPECT_EQ(response.suggestedFilename(), "f");
    EXPECT_EQ(HTTPURLResponse::localizedStringForStatusCode(404), "not found");
    HTTPURLResponse bare(*URL::parse("http://h/"), 200, "HTTP/1.1", {});
    EXPECT_EQ(bare.mimeType(), "");
    EXPECT_EQ(bare.expectedContentLength(), -1);
}

TEST(URLErrorTest, CarriesCodeDomainStandardMessageAndFailingURL)
{
    URLError error(URLError::TimedOut, {}, URL::parse("http://h/x"));
    EXPECT_EQ(error.code(), -1001);
    EXPECT_EQ(error.domain(), "NSURLErrorDomain");
    EXPECT_EQ(error.message(), "The request timed out.");
    EXPECT_EQ(error.failingURLString(), "http://h/x");
    EXPECT_FALSE(error.isCancelled());
    EXPECT_TRUE(URLError(URLError::Cancelled).isCancelled());
    EXPECT_EQ(URLError(-1009, "custom").message(), "custom");
}
