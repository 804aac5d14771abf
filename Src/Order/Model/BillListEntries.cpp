#include "Src/Order/Model/BillListEntries.h"

#include "Src/Global/PageClass/KVBillListPage.h"

// One maker serves the features that may include the bills' model and those below the bills.
void BillListEntries::setBillListPage(BillListPage page)
{
    KVBillListPage::setMaker(std::move(page));
}

std::shared_ptr<platform::ui::ViewController> BillListEntries::billListPage(std::int64_t kind)
{
    return KVBillListPage::make(kind);
}
