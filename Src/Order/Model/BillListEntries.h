#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}

// How other features (the "我的" tab's bill button, the life-pay history) open the bill list on one
// kind of bill without depending on the bill pages: the list is set when the bill pages are registered;
// without it there is no list. Main thread.
namespace BillListEntries {

using BillListPage = std::function<std::shared_ptr<platform::ui::ViewController>(std::int64_t kind)>;

void setBillListPage(BillListPage page);
// A new bill list showing the kind's bills (0 all).
std::shared_ptr<platform::ui::ViewController> billListPage(std::int64_t kind);

} // namespace BillListEntries
