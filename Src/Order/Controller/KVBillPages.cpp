/*
 * Registers the two bill page classes once per process and gives BillListEntries a maker, so other
 * features can ask for a bill list by kind.
 */
#include "Src/Order/Controller/KVBillPages.h"

#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/Order/Model/BillListEntries.h"

#include <mutex>

void KVBillPages::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVBillManageRootViewController::registerClass();
        KVBillDetailViewController::registerClass();
        BillListEntries::setBillListPage([](std::int64_t kind) {
            auto bills = KVBillManageRootViewController::create();
            // The kind is set before the page is handed out.
            bills->setCurrentIndex(kind);
            return std::static_pointer_cast<platform::ui::ViewController>(bills);
        });
    });
}
