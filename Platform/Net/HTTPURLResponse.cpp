#include "Platform/Net/HTTPURLResponse.h"

#include "Platform/Net/HeaderText.h"

#include <cctype>
#include <cstdlib>

namespace platform::net {

namespace {

std::int64_t contentLengthOf(const HTTPHeaderFields& fields)
{
    const std::string* value = fields.find("Content-Length");
    if (!value || value->empty())
        return -1;
    char* end = nullptr;
    long long length = std::strtoll(value->c_str(), &end, 10);
    return (end && *end == '\0' && length >= 0) ? length : -1;
}

} // namespace

void HTTPURLResponse::parseContentType(
    std::string_view contentType, std::string& mimeType, std::optional<std::string>& charset)
{
    // Read in place: only the two results are texts of their own.
    auto semicolon = contentType.find(';');
    mimeType.assign(trimmedASCIIView(contentType.substr(0, semicolon)));
    for (char& c : mimeType)
        c = lowercaseASCIIChar(c);
    charset.reset();
    while (semicolon != std::string_view::npos) {
        std::string_view rest = contentType.substr(semicolon + 1);
        semicolon = rest.find(';');
        const std::string_view parameter = trimmedASCIIView(rest.substr(0, semicolon));
        contentType = rest;
        auto equals = parameter.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (!HTTPHeaderFields::namesEqual(trimmedASCIIView(parameter.substr(0, equals)), "charset"))
            continue;
        std::string_view value = trimmedASCIIView(parameter.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (!value.empty()) {
            charset.emplace(value);
            for (char& c : *charset)
                c = lowercaseASCIIChar(c);
        }
    }
}

HTTPURLResponse::HTTPURLResponse(
    URL url, int statusCode, std::string httpVersion, HTTPHeaderFields headerFields)
    : URLResponse(std::move(url), {}, contentLengthOf(headerFields), std::nullopt)
    , statusCode_(statusCode)
    , httpVersion_(std::move(httpVersion))
    , headerFields_(std::move(headerFields))
{
    if (const std::string* contentType = headerFields_.find("Content-Type"))
        parseContentType(*contentType, mimeType_, textEncodingName_);
}

std::string HTTPURLResponse::localizedStringForStatusCode(int statusCode)
{
    switch (statusCode) {
    case 200:
        return "no error";
    case 201:
        return "created";
    case 204:
        return "no content";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 303:
        return "see other";
    case 304:
        return "not modified";
    case 307:
        return "temporarily redirected";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 500:
        return "internal server error";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    default:
        break;
    }
    if (statusCode >= 200 && statusCode < 300)
        return "success";
    if (statusCode >= 300 && statusCode < 400)
        return "redirected";
    if (statusCode >= 400 && statusCode < 500)
        return "client error";
    if (statusCode >= 500 && statusCode < 600)
        return "server error";
    return "informational";
}

} // namespace platform::net
