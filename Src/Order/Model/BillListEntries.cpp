#include "Src/Order/Model/BillListEntries.h"

namespace {

BillListEntries::BillListPage& installedBillListPage()
{
    static BillListEntries::BillListPage page;
    return page;
}

} // namespace

void BillListEntries::setBillListPage(BillListPage page)
{
    installedBillListPage() = std::move(page);
}

std::shared_ptr<platform::ui::ViewController> BillListEntries::billListPage(std::int64_t kind)
{
    const auto& page = installedBillListPage();
    return page ? page(kind) : nullptr;
}
