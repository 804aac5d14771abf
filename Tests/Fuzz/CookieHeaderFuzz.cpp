#include "Tests/Fuzz/FuzzTargets.h"

#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/HTTPCookieStorage.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

bool fuzzCookieHasLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// The Set-Cookie values of a reply, one a line, received over HTTPS from the app's host and over plain
// HTTP from another. A cookie that is kept belongs to the host it came from, and the Cookie header
// made from the jar stays one header line.
int fuzzCookieHeader(const std::uint8_t* data, std::size_t size)
{
    using platform::net::HTTPCookie;
    using platform::net::URL;
    static const URL secureOrigin = *URL::parse("https://mobile.wallet.example.com.cn/kv/app/login.do");
    static const URL plainOrigin = *URL::parse("http://news.example.org:8080/a/b/c.html");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }

    const platform::Date now = platform::Date::fromTimeIntervalSince1970(1.7e9);
    for (const URL* origin : { &secureOrigin, &plainOrigin }) {
        for (const auto& line : lines) {
            const auto cookie = HTTPCookie::fromSetCookieHeader(line, *origin, now);
            if (!cookie)
                continue;
            FUZZ_CHECK(HTTPCookie::domainMatches(origin->host(), cookie->domain()));
            FUZZ_CHECK(!cookie->name().empty());
        }
        platform::net::HTTPCookieStorage jar;
        jar.setCookiesFromHeaders(lines, *origin);
        for (const URL* target : { &secureOrigin, &plainOrigin }) {
            if (const auto header = jar.cookieHeaderForURL(*target))
                FUZZ_CHECK(!fuzzCookieHasLineBreakOrNul(*header));
        }
    }
    return 0;
}
