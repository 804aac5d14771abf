#pragma once

#include "Platform/UI/TableViewCell.h"
#include "Src/CampusCard/CampusCardServices.h"

#include <memory>
#include <string>

class CampusCardBaseViewController;

// The base of the campus card form cells: the page they report to and a campus card network service
// of their own, made on first use with the cell as its delegate.
class CampusBaseCell : public platform::ui::TableViewCell, public CampusCardServiceDelegate {
public:
    const std::weak_ptr<CampusCardBaseViewController>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CampusCardBaseViewController> delegate)
    {
        delegate_ = std::move(delegate);
    }
    CampusCardNetWorkService& netService();
    // Asks the page to end editing after the current event has been handled.
    void hideKeyboard();

protected:
    explicit CampusBaseCell(std::string reuseIdentifier);

private:
    std::weak_ptr<CampusCardBaseViewController> delegate_;
    std::shared_ptr<CampusCardNetWorkService> netService_;
};
