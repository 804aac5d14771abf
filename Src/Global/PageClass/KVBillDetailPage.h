#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// How a feature opens the bill detail of one of its own orders without depending on the bills
// feature, which itself depends on the features whose orders it lists: the bills feature sets the
// maker when its detail page's class registers at start; without a maker there is no page. Main
// thread.
class KVBillDetailPage {
public:
    // What the opener knows of the order; which numbers the detail asks with depends on the bill mode
    // (3 and 4 a card transfer with its three numbers, 5 an account transfer with its payer).
    struct Order {
        long billMode = 0;
        std::string orderNo;
        std::string orderId;
        std::string outOrderNo;
        std::string payerUserNo;
        // The bills' type code whose icon the detail shows (an empty code has the bills' default icon).
        std::string iconTypeCode;
        // "2.0" for an order of the order centre, which the detail asks by its order number alone.
        std::string srcDataVersion;
        // False for a detail without an icon of its own (the campus card's orders show none).
        bool showsIcon = true;
    };
    using Maker = std::function<std::shared_ptr<platform::ui::ViewController>(const Order& order)>;

    static void setMaker(Maker maker);
    // A new detail page of the order, or none while no maker is set.
    static std::shared_ptr<platform::ui::ViewController> make(const Order& order);
};
