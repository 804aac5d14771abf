/*
 * Checks a response's content type and status code, describing a failure in an URLError that
 * carries the response and its data, and hands the body back as a Value.
 */
#include "Platform/Net/ResponseSerializer.h"

#include "Platform/Net/HTTPURLResponse.h"

namespace platform::net {

ResponseSerializer::ResponseSerializer()
{
    for (int code = 200; code < 300; ++code)
        statusCodes_.insert(code);
}

bool ResponseSerializer::validateResponse(const std::shared_ptr<const URLResponse>& response,
    const Data& data, std::optional<URLError>& error) const
{
    auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response);
    // Responses that are not HTTP have no status to check and pass.
    if (!http)
        return true;
    // An empty body skips this check, so a 204 without a type can pass. It runs before the status
    // check: a 500 with an unaccepted type is reported as a content-type failure.
    if (contentTypes_ && !data.empty() && !contentTypes_->count(http->mimeType())) {
        std::string type = http->mimeType().empty() ? std::string("(none)") : http->mimeType();
        error = URLError(URLError::CannotDecodeContentData,
            "Request failed: unacceptable content-type: " + type, http->url(),
            URLError::kResponseSerializationDomain);
        error->withResponse(http, data);
        return false;
    }
    if (!statusCodes_.count(http->statusCode())) {
        error = URLError(URLError::BadServerResponse,
            "Request failed: " + HTTPURLResponse::localizedStringForStatusCode(http->statusCode()) + " ("
                + std::to_string(http->statusCode()) + ")",
            http->url(), URLError::kResponseSerializationDomain);
        error->withResponse(http, data);
        return false;
    }
    return true;
}

Value ResponseSerializer::responseObjectForResponse(const std::shared_ptr<const URLResponse>& response,
    const Data& data, std::optional<URLError>& error) const
{
    // The data is returned even when validation fails, so callers must look at `error`.
    validateResponse(response, data, error);
    return Value(data);
}

} // namespace platform::net
