#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// An absolute URL, parsed once. The text given is kept as the absolute text (as the platform's URL
// object keeps the string it was made from); components are read from the parse. A URL resolved
// against a base takes the resolved text. Parsing follows RFC 3986 as libcurl's URL API does, with
// schemes of any name (the app's own schemes included).
class URL {
public:
    URL() = default;

    // nullopt when the text is no valid absolute URL (empty, spaces, no scheme, bad port ...).
    static std::optional<URL> parse(std::string_view text);
    // Resolves a reference (absolute, or relative such as "a/b?c", "/x", "../y") against `base`.
    static std::optional<URL> parse(std::string_view reference, const URL& base);
    // A file URL for a local path ("file:///tmp/a b" with the path percent-encoded).
    static URL fileURL(std::string_view path);

    bool isValid() const { return !absoluteString_.empty(); }
    const std::string& absoluteString() const { return absoluteString_; }
    // Lower-case scheme, "http".
    const std::string& scheme() const { return scheme_; }
    // The host as written, without brackets for IPv6; empty for a URL without one.
    const std::string& host() const { return host_; }
    // The explicit port, or nullopt.
    std::optional<int> port() const { return port_; }
    // The explicit port, or the scheme's default (80, 443, 21), or 0 when the scheme has none.
    int effectivePort() const;
    // The path, percent-decoded ("/a b"); "/" for an http URL without a path.
    const std::string& path() const { return path_; }
    // The path as written, percent-encoded.
    const std::string& percentEncodedPath() const { return encodedPath_; }
    // The query without "?", percent-encoded as written; nullopt when there is none.
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    // The path's last component, decoded ("c.txt" of "/a/c.txt"); empty for "/".
    std::string lastPathComponent() const;
    // What follows the last "." of the last component, empty when none.
    std::string pathExtension() const;
    bool isFileURL() const { return scheme_ == "file"; }
    // Whether the host is this machine's loopback: "localhost", an IPv4 address 127.x.x.x or "::1"
    // (a name that merely starts with "127." is not).
    bool hasLoopbackHost() const;

    // A copy with `component` (not encoded yet) appended to the path with one "/".
    URL appendingPathComponent(std::string_view component) const;
    // A copy whose query is `query` (already encoded); an empty optional removes it.
    URL withQuery(std::optional<std::string> query) const;

    bool operator==(const URL& other) const { return absoluteString_ == other.absoluteString_; }

    // Character sets of the platform's percent-encoding: every byte outside the set is written %XX.
    static constexpr std::string_view kUnreserved
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    // What may stand in a query unescaped (RFC 3986 query characters).
    static constexpr std::string_view kQueryAllowed
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/?";
    static constexpr std::string_view kPathAllowed
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/";
    // Everything that may stand anywhere in a URL text, "%" included (reserved and unreserved).
    static constexpr std::string_view kURLAllowed
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/?#[]%";
    // A value of a form field: unreserved plus "?" and "/", so "&", "=" and "+" are always escaped.
    static constexpr std::string_view kFormValueAllowed
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~?/";

    // UTF-8 bytes outside `allowed` become %XX (upper-case hex).
    static std::string percentEncode(std::string_view text, std::string_view allowed = kUnreserved);
    // %XX sequences become bytes; with `plusAsSpace` a "+" becomes a space (form bodies). A bad
    // sequence is kept as written.
    static std::string percentDecode(std::string_view text, bool plusAsSpace = false);

private:
    static std::optional<URL> fromCurl(void* handle, std::string absolute);
    std::string absoluteString_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::string encodedPath_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
    std::string user_;
    std::string password_;
};

} // namespace platform::net
