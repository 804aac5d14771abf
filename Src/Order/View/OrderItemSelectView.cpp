#include "Src/Order/View/OrderItemSelectView.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ApplicationWindow.h"

using platform::gfx::Color;

std::shared_ptr<OrderItemSelectView> OrderItemSelectView::initWithFrame(
    const platform::gfx::Rect&, long typeCode)
{
    using namespace platform;
    auto view = std::shared_ptr<OrderItemSelectView>(new OrderItemSelectView());
    const double width = ui::Screen::mainScreen().bounds().size.width;
    view->btnWidth_ = width / 4;
    view->btnHeignt_ = width / 4;
    view->setFrame({ 0, 0, width, 3 * view->btnHeignt_ });
    view->bgView_ = ui::View::create({ 0, -3 * view->btnHeignt_, width, 3 * view->btnHeignt_ });
    view->bgView_->setBackgroundColor(Color::fromHex(0xDDDDDD));
    view->selectedImageview_ = ui::ImageView::create();
    view->selectedImageview_->setImage(gfx::Image::imageNamed(kTickImage));
    view->selectedImageview_->setHidden(true);

    // The dimming layer covers the window below the status and navigation bars.
    gfx::Rect window = ui::Screen::mainScreen().bounds();
    if (auto key = ui::Application::shared().keyWindow())
        window = key->bounds();
    view->bgViewBtn_ = ui::Button::create({ 0, 64, window.size.width, window.size.height });
    view->bgViewBtn_->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.7));
    view->bgViewBtn_->setAlpha(0);
    std::weak_ptr<OrderItemSelectView> weak = view;
    view->bgViewBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->touchbakcGroudEvent();
        },
        ui::ControlEventTouchUpInside);
    view->initItemLayout(typeCode);
    return view;
}

OrderItemSelectView::OrderItemSelectView()
    : CommonView({})
{
}

OrderItemSelectView::~OrderItemSelectView()
{
    PLATFORM_LOG_VERBOSE("OrderItemSelectView dead");
}

void OrderItemSelectView::initItemLayout(long typeCode)
{
    using namespace platform;
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(bgView_->subviews()))
        subview->removeFromSuperview();
    currentBtn_.reset();
    selectedImageview_->setHidden(true);
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    double top = 19;
    if (mode.width == 750 && mode.height == 1334)
        top = 23;
    else if (mode.width == 1242 && mode.height == 2208)
        top = 28;
    std::weak_ptr<OrderItemSelectView> weak = std::static_pointer_cast<OrderItemSelectView>(sharedView());
    for (std::size_t i = 0; i < orderItemDataArr_.size(); ++i) {
        const auto& item = orderItemDataArr_[i];
        const double x = static_cast<double>(i % 4) * btnWidth_;
        const double y = static_cast<double>(i / 4) * btnHeignt_;
        auto button = ui::Button::create({ x, y, btnWidth_ - 0.5, btnHeignt_ - 0.5 });
        button->setBackgroundColor(Color::whiteColor());
        button->setContentMode(ui::ContentMode::ScaleAspectFit);
        button->setTag(200 + static_cast<long>(i));
        button->addAction(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock())
                    self->buttonPressed(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        if (Text::hasPrefix(item->iconnormal, "http")) {
            auto icon = EGOImageView::create({ (btnWidth_ - 25) / 2, top, 25, 25 });
            icon->setImageURL(item->iconnormal);
            button->addSubview(icon);
        } else {
            // The built-in image of that name; one the bundle lacks shows nothing.
            auto icon = ui::ImageView::create({ (btnWidth_ - 25) / 2, top, 25, 25 });
            icon->setImage(gfx::Image::imageNamed(item->iconnormal));
            icon->setTag(3000 + static_cast<long>(i));
            button->addSubview(icon);
        }
        auto label = ui::Label::create({ 0, top + 25 + 6, btnWidth_, 13 });
        label->setText(item->title);
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTextColor(Color::fromHex(0x333333));
        label->setFont(gfx::Font::systemFontOfSize(13));
        label->setBackgroundColor(Color::clearColor());
        label->setTag(1000 + static_cast<long>(i));
        button->addSubview(label);
        bgView_->addSubview(button);
        if (item->typecode == std::to_string(typeCode)) {
            button->setSelected(true);
            currentBtn_ = button;
            placeTick(*button);
        }
    }
    bgView_->addSubview(selectedImageview_);
}

void OrderItemSelectView::placeTick(const platform::ui::Button& button)
{
    const auto image = selectedImageview_->image();
    const double w = image ? image->size().width : 16;
    const double h = image ? image->size().height : 16;
    const auto frame = button.frame();
    selectedImageview_->setFrame({ frame.origin.x + frame.size.width - 10 - w, frame.origin.y + 10, w, h });
    selectedImageview_->setHidden(false);
    // The chosen kind's icon takes the "%@_selected" picture of its stem, when it has one.
    const long index = button.tag() - 200;
    if (index >= 0 && static_cast<std::size_t>(index) < orderItemDataArr_.size()) {
        const auto& item = orderItemDataArr_[static_cast<std::size_t>(index)];
        if (!platform::Text::hasPrefix(item->iconnormal, "http") && !item->iconselct.empty())
            if (auto icon = std::dynamic_pointer_cast<platform::ui::ImageView>(
                    const_cast<platform::ui::Button&>(button).viewWithTag(3000 + index)))
                if (auto selected = platform::gfx::Image::imageNamed(item->iconselct + "_selected"))
                    icon->setImage(selected);
    }
}

void OrderItemSelectView::buttonPressed(platform::ui::Button& button)
{
    auto pressed = std::static_pointer_cast<platform::ui::Button>(button.sharedView());
    if (currentBtn_ && currentBtn_ != pressed) {
        currentBtn_->setSelected(false);
        const long old = currentBtn_->tag() - 200;
        if (old >= 0 && static_cast<std::size_t>(old) < orderItemDataArr_.size())
            if (auto icon
                = std::dynamic_pointer_cast<platform::ui::ImageView>(currentBtn_->viewWithTag(3000 + old)))
                icon->setImage(platform::gfx::Image::imageNamed(
                    orderItemDataArr_[static_cast<std::size_t>(old)]->iconnormal));
    }
    pressed->setSelected(true);
    currentBtn_ = pressed;
    placeTick(*pressed);
    const long index = pressed->tag() - 200;
    const std::string title = titileNameFromIndex(index);
    if (auto delegate = delegate_.lock())
        delegate->changeThemeTitle(title, index);
    if (iABlock_)
        iABlock_(title);
}

void OrderItemSelectView::itermAction(std::function<void(const std::string&)> block)
{
    if (block)
        iABlock_ = std::move(block);
}

void OrderItemSelectView::displayAllItemView()
{
    using namespace platform;
    const bool wasOpen = isShowAllItem_;
    if (!wasOpen && !bgViewBtn_->superview()) {
        if (auto parent = superview())
            parent->addSubview(bgViewBtn_);
        bgViewBtn_->addSubview(bgView_);
        setHidden(false);
    }
    std::weak_ptr<OrderItemSelectView> weak = std::static_pointer_cast<OrderItemSelectView>(sharedView());
    ui::View::animateWithDuration(
        kAnimation,
        [weak, wasOpen] {
            auto self = weak.lock();
            if (!self)
                return;
            auto frame = self->bgView_->frame();
            frame.origin.y = wasOpen ? -frame.size.height : 0;
            self->bgView_->setFrame(frame);
            self->bgViewBtn_->setAlpha(wasOpen ? 0.1 : 1);
        },
        [weak, wasOpen](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            if (wasOpen)
                self->bgViewBtn_->removeFromSuperview();
            self->isShowAllItem_ = !wasOpen;
        });
}

void OrderItemSelectView::touchbakcGroudEvent()
{
    if (auto delegate = delegate_.lock())
        delegate->orderItemSelectViewbgButtonTapAction();
    isShowAllItem_ = true;
    displayAllItemView();
}

void OrderItemSelectView::refreshItemWithTypeCode(const std::string& typeCode)
{
    for (std::size_t i = 0; i < orderItemDataArr_.size(); ++i) {
        if (orderItemDataArr_[i]->typecode != typeCode)
            continue;
        refreshItemWith(static_cast<long>(i));
        return;
    }
}

void OrderItemSelectView::refreshItemWith(long index)
{
    if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(bgView_->viewWithTag(200 + index))) {
        if (currentBtn_ && currentBtn_ != button)
            currentBtn_->setSelected(false);
        button->setSelected(true);
        currentBtn_ = button;
        placeTick(*button);
    }
    if (auto delegate = delegate_.lock())
        delegate->changeThemeTitle(titileNameFromIndex(index), index);
}

std::string OrderItemSelectView::titileNameFromIndex(long index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= orderItemDataArr_.size())
        return {};
    return orderItemDataArr_[static_cast<std::size_t>(index)]->title;
}

std::string OrderItemSelectView::imageNameFromIndex(long index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= orderItemDataArr_.size())
        return {};
    return orderItemDataArr_[static_cast<std::size_t>(index)]->iconnormal;
}

std::string OrderItemSelectView::imageHightLightNameFromIndex(long index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= orderItemDataArr_.size())
        return {};
    return orderItemDataArr_[static_cast<std::size_t>(index)]->iconselct;
}

std::string OrderItemSelectView::typecodeNameFromIndex(long index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= orderItemDataArr_.size())
        return "0";
    return orderItemDataArr_[static_cast<std::size_t>(index)]->typecode;
}

std::string OrderItemSelectView::imageNameFromTypeCode(const std::string& typeCode) const
{
    if (orderItemDataArr_.empty())
        return {};
    for (const auto& item : orderItemDataArr_)
        if (item->typecode == typeCode)
            return item->iconnormal;
    return orderItemDataArr_.front()->iconnormal;
}

std::string OrderItemSelectView::titleNameFromTypeCode(const std::string& typeCode) const
{
    for (const auto& item : orderItemDataArr_)
        if (item->typecode == typeCode)
            return item->title;
    return {};
}
