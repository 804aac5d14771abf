#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// An absolute URL, parsed once. The text given is kept as the absolute text (as the platform's URL
// object keeps the string it was made from); components are read from the parse. A URL resolved
// against a base takes the resolved text. Parsing follows RFC 3986 as libcurl's URL API does, with
// schemes of any name (the app's own schemes included). A URL never changes once made, so copies share
// its parsed parts: a request that goes through many hands costs no copy of its text.
class URL {
public:
    URL() = default;

    // nullopt when the text is no valid absolute URL (empty, spaces, no scheme, bad port ...).
    static std::optional<URL> parse(std::string_view text);
    // Resolves a reference (absolute, or relative such as "a/b?c", "/x", "../y") against `base`.
    static std::optional<URL> parse(std::string_view reference, const URL& base);
    // A file URL for a local path ("file:///tmp/a b" with the path percent-encoded).
    static URL fileURL(std::string_view path);

    bool isValid() const { return parts_ != nullptr; }
    const std::string& absoluteString() const { return parts().absoluteString; }
    // Lower-case scheme, "http".
    const std::string& scheme() const { return parts().scheme; }
    // The host as written, without brackets for IPv6; empty for a URL without one.
    const std::string& host() const { return parts().host; }
    // The explicit port, or nullopt.
    std::optional<int> port() const { return parts().port; }
    // The explicit port, or the scheme's default (80, 443, 21), or 0 when the scheme has none.
    int effectivePort() const;
    // The path, percent-decoded ("/a b"); "/" for an http URL without a path.
    const std::string& path() const { return parts().path; }
    // The path as written, percent-encoded.
    const std::string& percentEncodedPath() const { return parts().encodedPath; }
    // The query without "?", percent-encoded as written; nullopt when there is none.
    const std::optional<std::string>& query() const { return parts().query; }
    const std::optional<std::string>& fragment() const { return parts().fragment; }
    const std::string& user() const { return parts().user; }
    const std::string& password() const { return parts().password; }
    // The path's last component, decoded ("c.txt" of "/a/c.txt"); empty for "/".
    std::string lastPathComponent() const;
    // What follows the last "." of the last component, empty when none.
    std::string pathExtension() const;
    bool isFileURL() const { return parts().scheme == "file"; }
    // Whether the host is this machine's loopback: "localhost", an IPv4 address 127.x.x.x or "::1"
    // (a name that merely starts with "127." is not).
    bool hasLoopbackHost() const;

    // A copy with `component` (not encoded yet) appended to the path with one "/".
    URL appendingPathComponent(std::string_view component) const;
    // A copy whose query is `query` (already encoded); an empty optional removes it.
    URL withQuery(std::optional<std::string> query) const;

    bool operator==(const URL& other) const
    {
        return parts_ == other.parts_ || absoluteString() == other.absoluteString();
    }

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
    // The same, appended to `out`.
    static void appendPercentEncoded(
        std::string& out, std::string_view text, std::string_view allowed = kUnreserved);
    // %XX sequences become bytes; with `plusAsSpace` a "+" becomes a space (form bodies). A bad
    // sequence is kept as written.
    static std::string percentDecode(std::string_view text, bool plusAsSpace = false);

private:
    struct Parts {
        std::string absoluteString;
        std::string scheme;
        std::string host;
        std::optional<int> port;
        std::string path;
        std::string encodedPath;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
        std::string user;
        std::string password;
        // hasLoopbackHost's answer once asked (-1 before): parts stay shared by every request made from
        // the same text, so the host is looked at once for all of them.
        mutable std::atomic<signed char> loopback { -1 };
    };
    static std::optional<URL> fromCurl(void* handle, std::string absolute);
    static const Parts& emptyParts();
    const Parts& parts() const { return parts_ ? *parts_ : emptyParts(); }

    // Null for the empty (invalid) URL.
    std::shared_ptr<const Parts> parts_;
};

} // namespace platform::net
