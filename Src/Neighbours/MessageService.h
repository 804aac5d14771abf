#pragma once

#include <functional>
#include <string>

// Push messages of the signed-in account, until the messages feature is built: the unbinding of this
// device is recorded and answers success at once (both outcomes are ignored by its callers).
class MessageService {
public:
    static void unbindAccountWithSuccess(
        std::function<void()> success, std::function<void(long, const std::string&)> failure);
};
