#pragma once

#include "KVCommonLibs/KVShared/TextInput/UITextField+SecureEye.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"

#include <memory>

// Fills a password row of the password-change pages. `Cell` is an input row with a title label, a
// text field, a right button, `rightButtonWidth` and `updaterightButton()` (ModifyPasswordCell and
// the login's ResetLoginPasswordCell are); `Page` is the page, the field's delegate. The row gets its
// title and placeholder, the field its tag, a 40-point eye with its tag and start state
// (UITextField+SecureEye). While the page lives, the eye calls `onEye(buttonTag)` on it and every
// edit `onEdit()`.
template <class Cell, class Page>
void setUpPasswordRow(Cell& cell, const std::shared_ptr<Page>& page, const char* title,
    const char* placeholder, long fieldTag, long buttonTag, bool shown, void (Page::*onEye)(long),
    void (Page::*onEdit)())
{
    cell.setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell.titleLabel()->setText(title);
    auto field = cell.detailTextField();
    field->setPlaceholder(placeholder);
    field->setTag(fieldTag);
    field->setDelegate(page);
    cell.rightButtonWidth = 40;
    cell.updaterightButton();
    auto eye = cell.rightButton();
    eye->setTag(buttonTag);
    setUpSecureEye(*field, *eye, shown);
    std::weak_ptr<Page> weak = page;
    eye->addAction(
        [weak, onEye, buttonTag](platform::ui::Control&) {
            if (auto alive = weak.lock())
                ((*alive).*onEye)(buttonTag);
        },
        platform::ui::ControlEventTouchUpInside);
    field->addAction(
        [weak, onEdit](platform::ui::Control&) {
            if (auto alive = weak.lock())
                ((*alive).*onEdit)();
        },
        platform::ui::ControlEventEditingChanged);
}
