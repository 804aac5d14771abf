#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// How the web container opens the fund's transfer-in without depending on the fund pages (which sit
// above it): the fund feature sets the handler when it registers its pages. Without one nothing opens.
// Main thread.
namespace FundEntries {

using TransferIntoHandler = std::function<void(const std::shared_ptr<platform::ui::ViewController>& source,
    const std::string& productId, const std::string& openStatus)>;

void setTransferIntoHandler(TransferIntoHandler handler);
void chengYuanTransferInto(const std::shared_ptr<platform::ui::ViewController>& source,
    const std::string& productId, const std::string& openStatus);

} // namespace FundEntries
