#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
} // namespace platform::ui

// A contact row of the address-book pickers (the top-up's and the transfer's): the name on the left,
// the number grouped 3-4-4 on the right.
class PLMPhoneAddressBookCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PLMPhoneAddressBookCell";
    static std::shared_ptr<PLMPhoneAddressBookCell> create();
    const std::shared_ptr<platform::ui::Label>& personNameLable() const { return personNameLable_; }
    const std::shared_ptr<platform::ui::Label>& phoneNumberLable() const { return phoneNumberLable_; }
    // Shows a contact: the name as written, the number grouped 3-4-4.
    void setContact(const std::string& name, const std::string& mobileNum);

private:
    PLMPhoneAddressBookCell();
    std::shared_ptr<platform::ui::Label> personNameLable_;
    std::shared_ptr<platform::ui::Label> phoneNumberLable_;
};
