#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

using namespace platform;

std::shared_ptr<WQTTInputTitleView> WQTTInputTitleView::initWithTitle(const std::string& title)
{
    auto view = std::shared_ptr<WQTTInputTitleView>(new WQTTInputTitleView());
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    view->setFrame(gfx::Rect(w * 0.03125, 0, w * 0.9375, 44));
    view->setBackgroundColor(gfx::Color::whiteColor());
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(gfx::Color(0.902, 0.902, 0.902, 1));
    auto field = ui::TextField::create(gfx::Rect(10, 0, w * 0.9375 - 20, 44));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->setBackgroundColor(gfx::Color::clearColor());
    field->setFont(gfx::Font::systemFontOfSize(15));
    field->setPlaceholder(title);
    field->setDelegate(std::static_pointer_cast<WQTTInputTitleView>(view->sharedView()));
    view->inputField_ = field;
    field->setInputAccessoryView(view->keyboadDoneView());
    view->addSubview(field);
    return view;
}

WQTTInputTitleView::WQTTInputTitleView()
    : View(gfx::Rect())
{
}

std::shared_ptr<ui::View> WQTTInputTitleView::keyboadDoneView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto bar = ui::View::create(gfx::Rect(0, 0, w, 44));
    bar->setBackgroundColor(gfx::Color::clearColor());
    auto image = ui::ImageView::create(gfx::Rect(0, 0, w, 44));
    image->setImage(kvmpImageForName("keyboard_top"));
    bar->addSubview(image);
    auto done = ui::Button::create(gfx::Rect(w - 60, 0, 60, 44), ui::ButtonType::System);
    done->setTitle(kDoneTitle, ui::ControlStateNormal);
    done->setAccessibilityIdentifier("WQTTInputTitleView_done");
    std::weak_ptr<WQTTInputTitleView> weakSelf = std::static_pointer_cast<WQTTInputTitleView>(sharedView());
    done->addAction(
        [weakSelf](ui::Control&) {
            if (auto self = weakSelf.lock())
                self->doneButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(done);
    return bar;
}

void WQTTInputTitleView::doneButtonPressed()
{
    if (inputField_)
        inputField_->resignFirstResponder();
}

bool WQTTInputTitleView::textFieldShouldReturn(ui::TextField& textField)
{
    textField.resignFirstResponder();
    return false;
}

void WQTTInputTitleView::layoutSubviews()
{
    View::layoutSubviews();
    if (inputField_)
        inputField_->setFrame(gfx::Rect(10, 0, bounds().size.width - 20, 44));
}
