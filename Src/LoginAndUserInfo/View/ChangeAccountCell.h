#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class ChangeAccountCell;

// Told when a row's delete button was pressed.
class deleteUserNameDelegate {
public:
    virtual ~deleteUserNameDelegate() = default;
    virtual void deleteUserNameIndex(ChangeAccountCell& cell) = 0;
};

// One row of the stored-names list: the (masked) name and a delete button whose tag the list sets to
// the row. Main thread.
class ChangeAccountCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<ChangeAccountCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::Label>& NameLbl();
    const std::shared_ptr<platform::ui::Button>& deleteBtn();
    std::shared_ptr<deleteUserNameDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<deleteUserNameDelegate> delegate) { delegate_ = std::move(delegate); }
    // The delete button's action.
    void deleteUserName();

protected:
    ChangeAccountCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    std::shared_ptr<platform::ui::Label> nameLbl_;
    std::shared_ptr<platform::ui::Button> deleteBtn_;
    std::weak_ptr<deleteUserNameDelegate> delegate_;
};
