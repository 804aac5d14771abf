/*
 * Stores the head of a reply and derives a file name from its URL.
 */
#include "Platform/Net/URLResponse.h"

namespace platform::net {

URLResponse::URLResponse(URL url, std::string mimeType, std::int64_t expectedContentLength,
    std::optional<std::string> textEncodingName)
    : url_(std::move(url))
    , mimeType_(std::move(mimeType))
    , expectedContentLength_(expectedContentLength)
    , textEncodingName_(std::move(textEncodingName))
{
}

std::string URLResponse::suggestedFilename() const
{
    std::string name = url_.lastPathComponent();
    // A URL ending in no component, or just "/", has no usable name.
    return name.empty() || name == "/" ? "Unknown" : name;
}

} // namespace platform::net
