#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Net/URLError.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform::net {

class URLResponse;

// The HTTP client package's plain reply serializer: checks the status (200 to 299 by default) and, when
// a set is given, the MIME type, and answers the body as a data value. A failed check is an error of
// the package's serialization domain: -1011 for a status, -1016 for a content type; the error carries
// the reply head and body.
class ResponseSerializer {
public:
    ResponseSerializer();
    virtual ~ResponseSerializer() = default;

    const std::set<int>& acceptableStatusCodes() const { return statusCodes_; }
    void setAcceptableStatusCodes(std::set<int> codes) { statusCodes_ = std::move(codes); }
    // nullopt accepts every content type.
    const std::optional<std::set<std::string>>& acceptableContentTypes() const { return contentTypes_; }
    void setAcceptableContentTypes(std::optional<std::set<std::string>> types)
    {
        contentTypes_ = std::move(types);
    }

    // True when the reply passes; otherwise sets `error`.
    bool validateResponse(const std::shared_ptr<const URLResponse>& response, const Data& data,
        std::optional<URLError>& error) const;
    // The reply object, or the null value; `error` is set when the reply does not pass or parse. A
    // reply object can come with an error (a JSON body with a bad status).
    virtual Value responseObjectForResponse(const std::shared_ptr<const URLResponse>& response,
        const Data& data, std::optional<URLError>& error) const;

private:
    std::set<int> statusCodes_;
    std::optional<std::set<std::string>> contentTypes_;
};

} // namespace platform::net
