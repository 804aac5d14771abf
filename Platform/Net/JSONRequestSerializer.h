#pragma once

#include "Platform/Net/RequestSerializer.h"

namespace platform::net {

// Like the form serializer, but a body carries the parameters as JSON ("application/json").
class JSONRequestSerializer : public RequestSerializer {
protected:
    bool serializeBody(URLRequest& request, const Value& parameters, URLError* error) const override;
};

} // namespace platform::net
