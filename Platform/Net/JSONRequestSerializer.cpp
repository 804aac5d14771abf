#include "Platform/Net/JSONRequestSerializer.h"

namespace platform::net {

bool JSONRequestSerializer::serializeBody(URLRequest& request, const Value& parameters, URLError*) const
{
    if (parameters.isNull())
        return true;
    if (!request.allHTTPHeaderFields().contains("Content-Type"))
        request.setValueForHTTPHeaderField("application/json", "Content-Type");
    request.setHTTPBody(dataFromString(parameters.toJSON()));
    return true;
}

} // namespace platform::net
