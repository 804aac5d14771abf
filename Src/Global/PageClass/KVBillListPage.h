#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}

// How a feature below the bills (the transfer home's records) opens the bill list on one kind of bill
// without depending on the bills feature, which depends on it: the bills feature sets the maker when its
// pages register at start; without a maker there is no page. Main thread.
class KVBillListPage {
public:
    using Maker = std::function<std::shared_ptr<platform::ui::ViewController>(std::int64_t kind)>;

    static void setMaker(Maker maker);
    // A new bill list showing the kind's bills (0 all), or none while no maker is set.
    static std::shared_ptr<platform::ui::ViewController> make(std::int64_t kind);
};
