/*
 * Switches one text area between two agreements by tabs, without holding the texts itself. A tap
 * restyles both tabs, records the new item and then tells the delegate, which can put the matching
 * text in through protocolTextView and loadProtocolText. Item 0 is current from the start and
 * build does not announce it, so the owner has to load the first text unasked.
 */
#include "Src/Fund/View/ProtocolItemsView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<PurchaseFunProtocolTextView> PurchaseFunProtocolTextView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<PurchaseFunProtocolTextView>(new PurchaseFunProtocolTextView(frame));
    view->install();
    view->setBackgroundColor(gfx::Color::clearColor());
    view->setFont(gfx::Font::systemFontOfSize(15));
    view->setEditable(false);
    // The title sits at -20 to 0, inside this inset of 30, which leaves 10 free above it.
    view->setContentInset({ 30, 0, 0, 0 });
    // In the inset above the text, so it scrolls away with it.
    auto title = ui::Label::create({ { 0, -20 }, { frame.size.width, 20 } });
    title->setFont(gfx::Font::systemFontOfSize(15));
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setBackgroundColor(gfx::Color::clearColor());
    title->setAccessibilityIdentifier("purchaseProtocol.title");
    view->addSubview(title);
    view->protocolTitleLabel_ = std::move(title);
    return view;
}

PurchaseFunProtocolTextView::PurchaseFunProtocolTextView(const gfx::Rect& frame)
    : ui::TextView(frame)
{
}

// Must follow create, which makes the title label.
void PurchaseFunProtocolTextView::loadProtocolText(const std::string& text, const std::string& title)
{
    protocolTitleLabel_->setText(title);
    setText(text);
    // The resting position is minus the inset, here -30. An offset of 0 would start at the text
    // and leave the title scrolled out of sight; it also undoes the scroll position of the
    // previous agreement.
    setContentOffset({ 0, -contentInset().top });
}

std::shared_ptr<ProtocolItemsView> ProtocolItemsView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<ProtocolItemsView>(new ProtocolItemsView(frame));
    view->build();
    return view;
}

ProtocolItemsView::ProtocolItemsView(const gfx::Rect& frame)
    : ui::View(frame)
{
}

void ProtocolItemsView::build()
{
    const auto size = bounds().size;
    std::weak_ptr<ProtocolItemsView> weak = std::static_pointer_cast<ProtocolItemsView>(shared_from_this());
    // Both tabs share this code and differ in the member function they call. The weak pointer
    // keeps the button's action from holding the view that owns the button.
    auto tab = [&](const std::string& title, double x, unsigned color, void (ProtocolItemsView::*select)()) {
        auto button = ui::Button::create({ { x, 5 }, { 160, 30 } });
        button->setTitle(title);
        button->setTitleColor(gfx::Color::fromHex(color));
        button->addAction(
            [weak, select](ui::Control&) {
                if (auto self = weak.lock())
                    ((*self).*select)();
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    firstBtn_ = tab("澄苑", 0, 0x000000, &ProtocolItemsView::selectCashItem);
    secondBtn_ = tab("天弘基金", 160, 0x999999, &ProtocolItemsView::selectFundItem);
    // The images are 166 wide at 0 and 154, so their frames overlap by 12. The substitute lines
    // start 6 inside and are 154 long, covering 6 to 160 and 160 to 314, so they meet at the tab
    // border.
    auto underline = [&](double x) {
        auto image = ui::ImageView::create({ { x, 30 }, { 166, 8 } });
        if (auto picture = gfx::Image::imageNamed("protocolItem")) {
            image->setImage(picture);
        } else {
            // Without the picture the tab still shows which one is current: a plain line.
            auto line = ui::View::create({ { 6, 3 }, { 154, 2 } });
            line->setBackgroundColor(gfx::Color::fromHex(0x3599ff));
            image->addSubview(line);
        }
        addSubview(image);
        return image;
    };
    firstImageView_ = underline(0);
    secondImageView_ = underline(154);
    // Matches the initial currentItemType_ of 0 and the grey title of the second tab.
    secondImageView_->setHidden(true);
    protocolTextView_ = PurchaseFunProtocolTextView::create({ { 0, 38 }, { size.width, size.height - 38 } });
    protocolTextView_->setAccessibilityIdentifier("purchaseProtocol.text");
    addSubview(protocolTextView_);
}

void ProtocolItemsView::selectCashItem()
{
    // Without this check a tap on the current tab would tell the delegate again.
    if (currentItemType_ == 0)
        return;
    firstBtn_->setTitleColor(gfx::Color::blackColor());
    firstImageView_->setHidden(false);
    secondBtn_->setTitleColor(gfx::Color::fromHex(0x999999));
    secondImageView_->setHidden(true);
    selectItem(0);
}

void ProtocolItemsView::selectFundItem()
{
    if (currentItemType_ == 1)
        return;
    secondBtn_->setTitleColor(gfx::Color::blackColor());
    secondImageView_->setHidden(false);
    firstBtn_->setTitleColor(gfx::Color::fromHex(0x999999));
    firstImageView_->setHidden(true);
    selectItem(1);
}

// The item is stored before the call, so a delegate that reads currentItemType sees the new one.
// If the delegate is gone, the tabs still switch but nobody is told.
void ProtocolItemsView::selectItem(unsigned long type)
{
    currentItemType_ = type;
    if (auto delegate = delegate_.lock())
        delegate->tapProtocolItemType(type);
}
