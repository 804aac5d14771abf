/*
 * Gives form cells a lazily made network service and a keyboard dismissal routed through their
 * page, both of which rely on the cell being owned by a shared_ptr.
 */
#include "Src/CampusCard/Controller/CampusBaseCell.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/CampusCard/Controller/CampusCardBaseViewController.h"

CampusBaseCell::CampusBaseCell(std::string reuseIdentifier)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

CampusCardNetWorkService& CampusBaseCell::netService()
{
    if (!netService_) {
        netService_ = std::make_shared<CampusCardNetWorkService>();
        // The cast crosses from the cell's view side to its service delegate side, which needs a
        // runtime cast.
        netService_->setDelegate(std::dynamic_pointer_cast<CampusCardServiceDelegate>(shared_from_this()));
    }
    return *netService_;
}

void CampusBaseCell::hideKeyboard()
{
    // Held weakly, so a page closed before the posted task runs is skipped.
    std::weak_ptr<CampusCardBaseViewController> weak = delegate_;
    platform::RunLoop::main().post([weak] {
        if (auto page = weak.lock())
            page->hideKeyboard();
    });
}
