#include "Platform/Net/URLRequest.h"

// URLRequest is a plain value; its operations are inline. This file keeps the class's pair complete.
namespace platform::net {
} // namespace platform::net
