#include "Platform/Net/URL.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Net/HeaderText.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cctype>
#include <memory>

namespace platform::net {

namespace {

struct CurlURLDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlURL = std::unique_ptr<CURLU, CurlURLDeleter>;

constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

std::optional<std::string> part(CURLU* handle, CURLUPart which, unsigned flags = 0)
{
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, flags) != CURLUE_OK || text == nullptr)
        return std::nullopt;
    std::string result(text);
    curl_free(text);
    return result;
}

using KeepTable = std::array<bool, 256>;

constexpr KeepTable makeKeepTable(std::string_view allowed)
{
    KeepTable keep {};
    for (char c : allowed)
        keep[static_cast<unsigned char>(c)] = true;
    return keep;
}

} // namespace

namespace {

const KeepTable* knownKeepTable(std::string_view allowed)
{
    static constexpr KeepTable kUnreservedTable = makeKeepTable(URL::kUnreserved);
    static constexpr KeepTable kQueryTable = makeKeepTable(URL::kQueryAllowed);
    static constexpr KeepTable kPathTable = makeKeepTable(URL::kPathAllowed);
    static constexpr KeepTable kURLTable = makeKeepTable(URL::kURLAllowed);
    static constexpr KeepTable kFormValueTable = makeKeepTable(URL::kFormValueAllowed);
    // The callers pass the sets themselves: the same text at the same place is the set, no compare.
    if (allowed.data() == URL::kFormValueAllowed.data())
        return &kFormValueTable;
    if (allowed == URL::kFormValueAllowed)
        return &kFormValueTable;
    if (allowed == URL::kUnreserved)
        return &kUnreservedTable;
    if (allowed == URL::kQueryAllowed)
        return &kQueryTable;
    if (allowed == URL::kPathAllowed)
        return &kPathTable;
    if (allowed == URL::kURLAllowed)
        return &kURLTable;
    return nullptr;
}

} // namespace

const URL::Parts& URL::emptyParts()
{
    static const Parts empty;
    return empty;
}

namespace {

bool isLoopbackHostName(const std::string& written)
{
    const std::string host = lowercaseASCII(written);
    if (host == "localhost")
        return true;
    unsigned char address[16];
    if (inet_pton(AF_INET, host.c_str(), address) == 1)
        return address[0] == 127;
    in6_addr address6 {};
    return inet_pton(AF_INET6, host.c_str(), &address6) == 1 && IN6_IS_ADDR_LOOPBACK(&address6);
}

} // namespace

bool URL::hasLoopbackHost() const
{
    const Parts& own = parts();
    signed char known = own.loopback.load(std::memory_order_relaxed);
    if (known < 0) {
        known = isLoopbackHostName(own.host) ? 1 : 0;
        own.loopback.store(known, std::memory_order_relaxed);
    }
    return known == 1;
}

std::optional<URL> URL::fromCurl(void* opaque, std::string absolute)
{
    auto* handle = static_cast<CURLU*>(opaque);
    auto parts = std::make_shared<Parts>();
    parts->scheme = lowercaseASCII(part(handle, CURLUPART_SCHEME).value_or(""));
    if (parts->scheme.empty())
        return std::nullopt;
    std::string host = part(handle, CURLUPART_HOST).value_or("");
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    parts->host = std::move(host);
    if (auto port = part(handle, CURLUPART_PORT)) {
        try {
            parts->port = std::stoi(*port);
        } catch (...) {
            return std::nullopt;
        }
    }
    parts->encodedPath = part(handle, CURLUPART_PATH).value_or("");
    // A file URL names an absolute path; libcurl reads "file:p/a" but writes it as "file://p/a", which
    // it then refuses, so such a URL could not be kept as its text.
    if (parts->scheme == "file" && !parts->encodedPath.starts_with('/'))
        return std::nullopt;
    parts->path = percentDecode(parts->encodedPath);
    parts->query = part(handle, CURLUPART_QUERY);
    parts->fragment = part(handle, CURLUPART_FRAGMENT);
    parts->user = part(handle, CURLUPART_USER, CURLU_URLDECODE).value_or("");
    parts->password = part(handle, CURLUPART_PASSWORD, CURLU_URLDECODE).value_or("");
    parts->absoluteString = std::move(absolute);
    URL url;
    url.parts_ = std::move(parts);
    return url;
}

std::optional<URL> URL::parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // The same text is often parsed again right away (checked, then made into a request, or the next
    // request to the same address): the last success of this thread answers that without a second
    // round through curl's parser, or through the check below, which it passed.
    struct LastParse {
        std::string text;
        URL url;
    };
    thread_local std::optional<LastParse> last;
    if (last && last->text == text)
        return last->url;
    for (char c : text) {
        // The platform refuses URL text with blanks or control characters instead of guessing.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return std::nullopt;
    }
    CurlURL handle(curl_url());
    std::string owned(text);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), kParseFlags) != CURLUE_OK)
        return std::nullopt;
    auto url = fromCurl(handle.get(), owned);
    if (url)
        last = LastParse { std::move(owned), *url }; // shares the parts
    return url;
}

std::optional<URL> URL::parse(std::string_view reference, const URL& base)
{
    if (!base.isValid())
        return parse(reference);
    for (char c : reference) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return std::nullopt;
    }
    CurlURL handle(curl_url());
    if (!handle
        || curl_url_set(handle.get(), CURLUPART_URL, base.absoluteString().c_str(), kParseFlags) != CURLUE_OK)
        return std::nullopt;
    std::string owned(reference);
    if (!owned.empty() && curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), kParseFlags) != CURLUE_OK)
        return std::nullopt;
    auto absolute = part(handle.get(), CURLUPART_URL);
    if (!absolute)
        return std::nullopt;
    // The resolved URL is kept as its text, so its components are those that text reads as: the
    // handle's own can differ (a host "%" comes back as "%25" once the whole URL has been asked for).
    return parse(*absolute);
}

URL URL::fileURL(std::string_view path)
{
    std::string text = "file://" + percentEncode(path, kPathAllowed);
    return parse(text).value_or(URL());
}

int URL::effectivePort() const
{
    const Parts& p = parts();
    if (p.port)
        return *p.port;
    if (p.scheme == "http" || p.scheme == "ws")
        return 80;
    if (p.scheme == "https" || p.scheme == "wss")
        return 443;
    if (p.scheme == "ftp")
        return 21;
    return 0;
}

std::string URL::lastPathComponent() const
{
    std::string p = parts().path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    auto slash = p.rfind('/');
    std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
    return last;
}

std::string URL::pathExtension() const
{
    std::string last = lastPathComponent();
    auto dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return last.substr(dot + 1);
}

URL URL::appendingPathComponent(std::string_view component) const
{
    CurlURL handle(curl_url());
    if (!handle
        || curl_url_set(handle.get(), CURLUPART_URL, absoluteString().c_str(), kParseFlags) != CURLUE_OK)
        return *this;
    std::string newPath = parts().encodedPath;
    if (newPath.empty() || newPath.back() != '/')
        newPath += '/';
    std::string_view rest = component;
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    newPath += percentEncode(rest, kPathAllowed);
    curl_url_set(handle.get(), CURLUPART_PATH, newPath.c_str(), 0);
    auto absolute = part(handle.get(), CURLUPART_URL);
    if (!absolute)
        return *this;
    return parse(*absolute).value_or(*this);
}

URL URL::withQuery(std::optional<std::string> query) const
{
    CurlURL handle(curl_url());
    if (!handle
        || curl_url_set(handle.get(), CURLUPART_URL, absoluteString().c_str(), kParseFlags) != CURLUE_OK)
        return *this;
    curl_url_set(handle.get(), CURLUPART_QUERY, query ? query->c_str() : nullptr, 0);
    auto absolute = part(handle.get(), CURLUPART_URL);
    if (!absolute)
        return *this;
    return parse(*absolute).value_or(*this);
}

std::string URL::percentEncode(std::string_view text, std::string_view allowed)
{
    std::string out;
    appendPercentEncoded(out, text, allowed);
    return out;
}

void URL::appendPercentEncoded(std::string& out, std::string_view text, std::string_view allowed)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // One look-up per byte instead of a search through the allowed set; the tables of the usual sets
    // are made once.
    const KeepTable* table = knownKeepTable(allowed);
    KeepTable own; // filled only for a set of the caller's own
    if (!table) {
        own = makeKeepTable(allowed);
        table = &own;
    }
    const KeepTable& keep = *table;
    out.reserve(out.size() + text.size());
    const char* at = text.data();
    const char* const end = at + text.size();
    auto kept
        = [&keep](const char* c) { return static_cast<unsigned>(keep[static_cast<unsigned char>(*c)]); };
    while (at != end) {
        // The run of kept bytes, four at a time while it lasts (a form value is mostly such a run).
        const char* run = at;
        while (end - at >= 4 && (kept(at) & kept(at + 1) & kept(at + 2) & kept(at + 3)))
            at += 4;
        while (at != end && kept(at))
            ++at;
        out.append(run, static_cast<std::size_t>(at - run));
        if (at == end)
            break;
        const auto byte = static_cast<unsigned char>(*at++);
        const char escaped[3] = { '%', kHex[byte >> 4], kHex[byte & 0x0f] };
        out.append(escaped, 3);
    }
}

std::string URL::percentDecode(std::string_view text, bool plusAsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            int hi = DataEncoding::hexDigitValue(text[i + 1]);
            int lo = DataEncoding::hexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusAsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

} // namespace platform::net
