#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The bill-type filter list of the bill pages, until the bills feature is built: records the request
// and answers nothing (the tab bar ignores the result).
class OrderSelectItemService {
public:
    static void getOrderItemRequset(std::function<void(const platform::Value&)> success,
        std::function<void(long, const std::string&)> failure);
};
