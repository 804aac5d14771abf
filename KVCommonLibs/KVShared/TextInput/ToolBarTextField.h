#pragma once

#include "Platform/UI/TextField.h"

#include <memory>

namespace platform::ui {
class BarButtonItem;
class Toolbar;
} // namespace platform::ui

// Told of the two buttons of a ToolBarTextField's bar. OK closes the keyboard only when no delegate
// answers; cancel always closes it.
class ToolBarTextFieldDelegate : public platform::ui::TextFieldDelegate {
public:
    virtual bool respondsToDoneButtonClicked() const { return true; }
    virtual bool respondsToCancelButtonClicked() const { return true; }
    virtual void doneButtonClicked(platform::ui::BarButtonItem& item) { (void)item; }
    virtual void cancelButtonClicked(platform::ui::BarButtonItem& item) { (void)item; }
};

// A text field whose keyboard carries a bar with the localised "Cancel" on the left and "Ok" on the right.
class ToolBarTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<ToolBarTextField> create(const platform::gfx::Rect& frame = {});

    const std::shared_ptr<platform::ui::Toolbar>& keyboardDoneButtonBar();
    void setToolBarDelegate(std::weak_ptr<ToolBarTextFieldDelegate> delegate)
    {
        toolBarDelegate_ = std::move(delegate);
    }
    std::shared_ptr<ToolBarTextFieldDelegate> toolBarDelegate() const { return toolBarDelegate_.lock(); }

    void DoneClicked(platform::ui::BarButtonItem& item);
    void CancelClicked(platform::ui::BarButtonItem& item);

protected:
    explicit ToolBarTextField(const platform::gfx::Rect& frame)
        : TextField(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Toolbar> bar_;
    std::weak_ptr<ToolBarTextFieldDelegate> toolBarDelegate_;
};
