#include "Tests/Fuzz/FuzzTargets.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Net/URL.h"

#include <string>
#include <string_view>

namespace {

// A URL is kept as the text it was read from, so reading that text again gives the same URL.
void fuzzURLCheckReread(const platform::net::URL& url)
{
    using platform::net::URL;
    const auto again = URL::parse(url.absoluteString());
    FUZZ_CHECK(again.has_value());
    if (!again)
        return;
    FUZZ_CHECK(again->absoluteString() == url.absoluteString());
    FUZZ_CHECK(again->host() == url.host());
    FUZZ_CHECK(again->effectivePort() == url.effectivePort());
    (void)url.lastPathComponent();
    (void)url.pathExtension();
}

} // namespace

// An address from a server reply, a page route or a push message: read on its own, resolved as a
// reference against a page's address, and its query taken apart the way the routes read it. The
// first line is the address, the rest a path component and a query
// given to it.
int fuzzURLQuery(const std::uint8_t* data, std::size_t size)
{
    using platform::net::URL;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view text = input.substr(0, lineEnd);
    const std::string_view component = lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1);

    if (const auto url = URL::parse(text)) {
        fuzzURLCheckReread(*url);
        fuzzURLCheckReread(url->appendingPathComponent(component));
        if (url->query())
            (void)queryDictionaryUsingEncoding(*url->query());
        fuzzURLCheckReread(url->withQuery(URL::percentEncode(component, URL::kQueryAllowed)));
    }
    static const URL base = *URL::parse("https://m.example.com/wallet/pay/index.html?from=app#top");
    if (const auto resolved = URL::parse(text, base))
        fuzzURLCheckReread(*resolved);

    FUZZ_CHECK(URL::percentDecode(URL::percentEncode(text)) == text);
    FUZZ_CHECK(URL::percentDecode(URL::percentEncode(text, URL::kFormValueAllowed), true) == text);
    (void)URL::percentDecode(text, true);
    (void)queryDictionaryUsingEncoding(text);
    return 0;
}
