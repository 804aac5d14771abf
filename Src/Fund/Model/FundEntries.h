#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}
class FundHomeDTO;

// How the web container and the other features open the fund's transfer-in without depending on the
// fund pages: the fund feature sets the handlers when it registers its pages. Without one nothing opens.
// Main thread.
namespace FundEntries {

using TransferIntoHandler = std::function<void(const std::shared_ptr<platform::ui::ViewController>& source,
    const std::string& productId, const std::string& openStatus)>;

void setTransferIntoHandler(TransferIntoHandler handler);
void chengYuanTransferInto(const std::shared_ptr<platform::ui::ViewController>& source,
    const std::string& productId, const std::string& openStatus);

// The transfer-in page itself, in its state (0 choose a company, 1 open the record's company, 2 buy into
// the record's fund), pushed on the source's stack; `fromLicai` marks it as opened from the wealth pages.
using ProductSelectHandler = std::function<void(const std::shared_ptr<platform::ui::ViewController>& source,
    int state, const std::shared_ptr<FundHomeDTO>& record, bool fromLicai)>;
void setProductSelectHandler(ProductSelectHandler handler);
void openProductSelectFromLicai(const std::shared_ptr<platform::ui::ViewController>& source, int state,
    const std::shared_ptr<FundHomeDTO>& record);
// The same page opened from another feature (the fund-backed loan).
void openProductSelect(const std::shared_ptr<platform::ui::ViewController>& source, int state,
    const std::shared_ptr<FundHomeDTO>& record);

} // namespace FundEntries
