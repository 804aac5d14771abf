#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
class Switch;
class TextField;
} // namespace platform::ui

// A row of the launch form: its title, its field, the hall switch, a hint button, the unit and the
// opening-time button; the form shows the parts each row needs.
class MyLaunchTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<MyLaunchTableViewCell> create(double width);

    const std::shared_ptr<platform::ui::Label>& labTitle() const { return labTitle_; }
    const std::shared_ptr<platform::ui::TextField>& textContent() const { return textContent_; }
    const std::shared_ptr<platform::ui::Switch>& switchToAssignment() const { return switchToAssignment_; }
    const std::shared_ptr<platform::ui::Button>& btnaboutToAssignment() const
    {
        return btnaboutToAssignment_;
    }
    const std::shared_ptr<platform::ui::Label>& labunit() const { return labunit_; }
    const std::shared_ptr<platform::ui::Button>& btnTime() const { return btnTime_; }

    static constexpr const char* kReuseIdentifier = "MyLaunchTableViewCell";

protected:
    MyLaunchTableViewCell();

private:
    void build(double width);

    std::shared_ptr<platform::ui::Label> labTitle_;
    std::shared_ptr<platform::ui::TextField> textContent_;
    std::shared_ptr<platform::ui::Switch> switchToAssignment_;
    std::shared_ptr<platform::ui::Button> btnaboutToAssignment_;
    std::shared_ptr<platform::ui::Label> labunit_;
    std::shared_ptr<platform::ui::Button> btnTime_;
};
