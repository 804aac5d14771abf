#include "Src/Fund/Model/FundEntries.h"

namespace {

FundEntries::TransferIntoHandler& fundTransferIntoHandler()
{
    static FundEntries::TransferIntoHandler handler;
    return handler;
}

} // namespace

void FundEntries::setTransferIntoHandler(TransferIntoHandler handler)
{
    fundTransferIntoHandler() = std::move(handler);
}

void FundEntries::chengYuanTransferInto(const std::shared_ptr<platform::ui::ViewController>& source,
    const std::string& productId, const std::string& openStatus)
{
    if (auto& handler = fundTransferIntoHandler())
        handler(source, productId, openStatus);
}
