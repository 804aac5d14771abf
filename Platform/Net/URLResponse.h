#pragma once

#include "Platform/Net/URL.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::net {

// The head of a reply that is not necessarily HTTP (a protocol serving a local file answers with one).
class URLResponse {
public:
    URLResponse(URL url, std::string mimeType, std::int64_t expectedContentLength,
        std::optional<std::string> textEncodingName);
    virtual ~URLResponse() = default;

    const URL& url() const { return url_; }
    // Lower-case MIME type without parameters ("application/json"); empty when unknown.
    const std::string& mimeType() const { return mimeType_; }
    // -1 when the length is not known.
    std::int64_t expectedContentLength() const { return expectedContentLength_; }
    // The charset parameter in lower case ("utf-8"), or nullopt.
    const std::optional<std::string>& textEncodingName() const { return textEncodingName_; }
    // The last path component of the URL, or "Unknown" as the platform answers.
    std::string suggestedFilename() const;

protected:
    URL url_;
    std::string mimeType_;
    std::int64_t expectedContentLength_ = -1;
    std::optional<std::string> textEncodingName_;
};

} // namespace platform::net
