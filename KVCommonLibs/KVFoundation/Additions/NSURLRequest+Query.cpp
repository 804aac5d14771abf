#include "KVCommonLibs/KVFoundation/Additions/NSURLRequest+Query.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Net/URLRequest.h"

namespace {

void logInvalidQuery()
{
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "IllegalArgumentException, the query string is invalid");
}

} // namespace

std::optional<platform::Value> parameterMapFromQuery(std::string_view query)
{
    if (query.empty())
        return std::nullopt;
    platform::Value map = platform::Value::dictionary();
    std::size_t start = 0;
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view component = query.substr(start, end - start);
        const auto equals = component.find('=');
        if (equals == std::string_view::npos) {
            logInvalidQuery();
            break;
        }
        auto name = URLDecoding(component.substr(0, equals));
        auto value = URLDecoding(component.substr(equals + 1));
        if (!name || !value) {
            logInvalidQuery();
            break;
        }
        auto& entries = map.mutableDictionary();
        if (platform::Value* values = entries.find(*name))
            values->append(platform::Value(std::move(*value)));
        else
            entries.set(std::move(*name), platform::Value::array({ platform::Value(std::move(*value)) }));
        if (end == query.size())
            break;
        start = end + 1;
    }
    return map;
}

std::optional<platform::Value> getParameterMap(const platform::net::URLRequest& request)
{
    const auto& query = request.url().query();
    if (!query)
        return std::nullopt;
    return parameterMapFromQuery(*query);
}

std::optional<std::string> getParameterWithName(
    const platform::net::URLRequest& request, std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    auto map = getParameterMap(request);
    if (!map || !map->contains(name))
        return std::nullopt;
    const auto& values = (*map)[name];
    if (values.size() == 0)
        return std::nullopt;
    return values[std::size_t { 0 }].string();
}

std::optional<std::vector<std::string>> getParameterNames(const platform::net::URLRequest& request)
{
    auto map = getParameterMap(request);
    if (!map)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : map->dictionaryItems())
        names.push_back(entry.first);
    return names;
}
