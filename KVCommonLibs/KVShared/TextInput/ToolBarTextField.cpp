#include "KVCommonLibs/KVShared/TextInput/ToolBarTextField.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Toolbar.h"

using namespace platform;

std::shared_ptr<ToolBarTextField> ToolBarTextField::create(const gfx::Rect& frame)
{
    auto field = std::shared_ptr<ToolBarTextField>(new ToolBarTextField(frame));
    field->setInputAccessoryView(field->keyboardDoneButtonBar());
    return field;
}

const std::shared_ptr<ui::Toolbar>& ToolBarTextField::keyboardDoneButtonBar()
{
    if (!bar_) {
        bar_ = ui::Toolbar::create();
        bar_->sizeToFit();
        std::weak_ptr<View> weakSelf = sharedView();
        auto cancel = ui::BarButtonItem::create(Bundle::main().localizedString("Cancel"),
            ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem& item) {
                if (auto self = std::static_pointer_cast<ToolBarTextField>(weakSelf.lock()))
                    self->CancelClicked(item);
            });
        auto ok = ui::BarButtonItem::create(Bundle::main().localizedString("Ok"),
            ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem& item) {
                if (auto self = std::static_pointer_cast<ToolBarTextField>(weakSelf.lock()))
                    self->DoneClicked(item);
            });
        bar_->setItems(
            { cancel, ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), ok });
    }
    return bar_;
}

void ToolBarTextField::DoneClicked(ui::BarButtonItem& item)
{
    auto d = toolBarDelegate_.lock();
    if (d && d->respondsToDoneButtonClicked()) {
        d->doneButtonClicked(item);
        return;
    }
    resignFirstResponder();
}

void ToolBarTextField::CancelClicked(ui::BarButtonItem& item)
{
    auto d = toolBarDelegate_.lock();
    if (d && d->respondsToCancelButtonClicked())
        d->cancelButtonClicked(item);
    resignFirstResponder();
}
