#include "Platform/Net/JSONResponseSerializer.h"

#include "Platform/Net/HTTPURLResponse.h"

namespace platform::net {

namespace {

Value withoutNulls(const Value& value)
{
    if (value.isDictionary()) {
        Value::Dictionary out;
        for (const auto& [key, item] : value.dictionaryItems()) {
            if (!item.isNull())
                out.set(key, withoutNulls(item));
        }
        return Value(std::move(out));
    }
    if (value.isArray()) {
        Value::Array out;
        for (const auto& item : value.arrayItems())
            out.push_back(withoutNulls(item));
        return Value(std::move(out));
    }
    return value;
}

} // namespace

JSONResponseSerializer::JSONResponseSerializer()
{
    setAcceptableContentTypes(std::set<std::string> { "application/json", "text/json", "text/javascript" });
}

Value JSONResponseSerializer::responseObjectForResponse(const std::shared_ptr<const URLResponse>& response,
    const Data& data, std::optional<URLError>& error) const
{
    if (!validateResponse(response, data, error) && error
        && error->code() == URLError::CannotDecodeContentData)
        return Value();
    if (data.empty() || (data.size() == 1 && data[0] == ' '))
        return Value();
    std::string reason;
    auto parsed = Value::fromJSON(data, &reason);
    if (!parsed) {
        URLError parseError(URLError::PropertyListReadCorrupt, {},
            response ? std::optional<URL>(response->url()) : std::nullopt, URLError::kCocoaDomain);
        if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response))
            parseError.withResponse(http, data);
        error = parseError;
        return Value();
    }
    return removesNulls_ ? withoutNulls(*parsed) : *parsed;
}

} // namespace platform::net
