/*
 * Feeds made-up environments to ProxyEnvironment::read and compares the proxies it picks with the
 * expected ones. Each row holds a map of variables, and the lookup function passed to read answers
 * from that map. The loop then checks that forScheme leads back to the matching field of the same
 * result.
 */
#include "Platform/Net/ProxyEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using platform::net::ProxyEnvironment;

namespace {

// The environment's proxies, by curl's rules: which variable counts for each scheme, in what order,
// and that one set to nothing stops the search.
TEST(ProxyEnvironmentTest, EachSchemeTakesTheFirstVariableCurlWouldRead)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string http;
        std::string https;
        std::string noProxy;
    };
    // HTTP_PROXY in capitals is ignored because a CGI server puts a request's Proxy header under
    // that name. An empty http_proxy still counts as found, so http stays "" while https goes on
    // to all_proxy.
    const Case cases[] = {
        { "nothing set", {}, "", "", "" },
        { "http only from its lower-case name", { { "HTTP_PROXY", "http://upper:1" } }, "", "", "" },
        { "http", { { "http_proxy", "http://p:1" } }, "http://p:1", "", "" },
        { "https from either case", { { "HTTPS_PROXY", "http://s:2" } }, "", "http://s:2", "" },
        { "https lower case first", { { "https_proxy", "http://a:1" }, { "HTTPS_PROXY", "http://b:2" } }, "",
            "http://a:1", "" },
        { "all_proxy for both",
            { { "all_proxy", "socks5://all:3" }, { "ALL_PROXY", "socks5://ALL:4" } }, "socks5://all:3",
            "socks5://all:3", "" },
        { "ALL_PROXY when all_proxy is not set", { { "ALL_PROXY", "socks5://ALL:4" } }, "socks5://ALL:4",
            "socks5://ALL:4", "" },
        { "a scheme's own before all_proxy",
            { { "http_proxy", "http://p:1" }, { "all_proxy", "socks5://all:3" } }, "http://p:1",
            "socks5://all:3", "" },
        { "set to nothing stops the search",
            { { "http_proxy", "" }, { "all_proxy", "socks5://all:3" } }, "", "socks5://all:3", "" },
        { "no_proxy before NO_PROXY", { { "no_proxy", "a.example" }, { "NO_PROXY", "b.example" } }, "", "",
            "a.example" },
        { "NO_PROXY", { { "NO_PROXY", "localhost,127.0.0.1" } }, "", "", "localhost,127.0.0.1" },
    };
    for (const Case& c : cases) {
        // Null means not set and a pointer to "" means set to nothing; without that difference the
        // search could not stop at an empty variable.
        auto environment = ProxyEnvironment::read([&](const char* name) -> const char* {
            auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(environment.http, c.http) << c.what;
        EXPECT_EQ(environment.https, c.https) << c.what;
        EXPECT_EQ(environment.noProxy, c.noProxy) << c.what;
        // Addresses are compared because equal texts, such as two empty ones, would not show which
        // field came back.
        EXPECT_EQ(&environment.forScheme("http"), &environment.http) << c.what;
        EXPECT_EQ(&environment.forScheme("https"), &environment.https) << c.what;
    }
}

} // namespace
