#include "Src/Fund/Model/FundEntries.h"

namespace {

FundEntries::TransferIntoHandler& fundTransferIntoHandler()
{
    static FundEntries::TransferIntoHandler handler;
    return handler;
}

FundEntries::ProductSelectHandler& fundProductSelectHandler()
{
    static FundEntries::ProductSelectHandler handler;
    return handler;
}

} // namespace

void FundEntries::setProductSelectHandler(ProductSelectHandler handler)
{
    fundProductSelectHandler() = std::move(handler);
}

void FundEntries::openProductSelectFromLicai(const std::shared_ptr<platform::ui::ViewController>& source,
    int state, const std::shared_ptr<FundHomeDTO>& record)
{
    if (auto& handler = fundProductSelectHandler())
        handler(source, state, record, true);
}

void FundEntries::openProductSelect(const std::shared_ptr<platform::ui::ViewController>& source, int state,
    const std::shared_ptr<FundHomeDTO>& record)
{
    if (auto& handler = fundProductSelectHandler())
        handler(source, state, record, false);
}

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
