#pragma once

#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/URLResponse.h"

#include <string>

namespace platform::net {

// The head of an HTTP reply: status, header fields (names without regard to case), and the MIME type
// and text encoding read from Content-Type.
class HTTPURLResponse : public URLResponse {
public:
    HTTPURLResponse(URL url, int statusCode, std::string httpVersion, HTTPHeaderFields headerFields);

    int statusCode() const { return statusCode_; }
    const std::string& httpVersion() const { return httpVersion_; }
    const HTTPHeaderFields& allHeaderFields() const { return headerFields_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const
    {
        return headerFields_.value(name);
    }

    // Splits a Content-Type value into a lower-case MIME type and charset.
    static void parseContentType(
        std::string_view contentType, std::string& mimeType, std::optional<std::string>& charset);
    // The platform's short text for a status code ("not found" for 404).
    static std::string localizedStringForStatusCode(int statusCode);

private:
    int statusCode_;
    std::string httpVersion_;
    HTTPHeaderFields headerFields_;
};

} // namespace platform::net
