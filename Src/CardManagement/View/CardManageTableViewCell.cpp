/*
 * Shows one bank card as a coloured panel with logo, bank name, kind and masked number, plus
 * either a quick-pay badge or a button to open quick pay. The factory builds the subviews once;
 * setCardInfoDict then fills them from a record and may be called again when the cell is reused,
 * so it sets each record-dependent part every time. The record is read through BankCardRecord. A
 * tap on the button goes to the weak CardManageDelegate, which receives the button itself.
 */
#include "Src/CardManagement/View/CardManageTableViewCell.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/CardManagement/Module/BankCardRecord.h"

using namespace platform;

std::shared_ptr<CardManageTableViewCell> CardManageTableViewCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    auto cell = std::shared_ptr<CardManageTableViewCell>(
        new CardManageTableViewCell(style, std::move(reuseIdentifier)));
    // Runs outside the constructor because build needs shared_from_this, which works only once a
    // shared_ptr holds the cell.
    cell->install();
    cell->build();
    return cell;
}

CardManageTableViewCell::CardManageTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

void CardManageTableViewCell::build()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    setBackgroundColor(gfx::Color::clearColor());
    contentView()->setBackgroundColor(gfx::Color::clearColor());
    backgroudImageView_ = ui::ImageView::create({ { 14, 0 }, { W - 28, 108 } });
    backgroudImageView_->setImage(gfx::Image::imageNamed("haveCard_bg"));
    backgroudImageView_->setBackgroundColor(gfx::Color::clearColor());
    backgroudImageView_->layer().setCornerRadius(10);
    contentView()->addSubview(backgroudImageView_);

    // A white disc behind the logo. Both squares share the centre (38, 39), as 20 + 18 = 26 + 12,
    // and each corner radius is half the side, which makes them circles.
    bankLogoImageViewBackGroud_ = EGOImageViewEx::create({ { 20, 21 }, { 36, 36 } });
    bankLogoImageViewBackGroud_->setBackgroundColor(gfx::Color::whiteColor());
    bankLogoImageViewBackGroud_->layer().setCornerRadius(18);
    backgroudImageView_->addSubview(bankLogoImageViewBackGroud_);
    bankLogoImageView_ = EGOImageViewEx::create({ { 26, 27 }, { 24, 24 } });
    bankLogoImageView_->setBackgroundColor(gfx::Color::whiteColor());
    bankLogoImageView_->layer().setCornerRadius(12);
    bankLogoImageView_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    backgroudImageView_->addSubview(bankLogoImageView_);

    // Makes a white label and adds it to the panel, so the label frames are relative to the panel
    // and not to the cell, whose left edge is 14 points further out.
    auto label = [&](const gfx::Rect& frame, double size) {
        auto made = ui::Label::create(frame);
        made->setBackgroundColor(gfx::Color::clearColor());
        made->setTextColor(gfx::Color::fromHex(0xffffff));
        made->setFont(gfx::Font::systemFontOfSize(size));
        backgroudImageView_->addSubview(made);
        return made;
    };
    // The labels are a little taller than their fonts so the glyphs are not cut.
    bankNameLabel_ = label({ { 64, 18 }, { W - 92 - 90, 20 } }, 16);
    cardTypeLabel_ = label({ { 64, 18 + 20 + 6 }, { W - 92, 18 } }, 14);
    cardNumLabel_ = label({ { 64, 18 + 20 + 6 + 18 + 9 }, { W - 106, 24 } }, 20);
    // A long number shrinks to fit its width, down to half size, which is 10 points.
    cardNumLabel_->setAdjustsFontSizeToFitWidth(true);
    cardNumLabel_->setMinimumScaleFactor(0.5);

    // The badge and the button are placed in the content view, so their x values count from the
    // cell's edge. They take the same corner, and setCardInfoDict shows one of them at a time.
    auto badge = ui::ImageView::create({ { W - 74, 21 }, { 46, 12 } });
    badge->setImage(gfx::Image::imageNamed("cm_quickPayIcon"));
    if (!badge->image()) {
        // Without the artwork the badge is its word on a light strip.
        badge->setBackgroundColor(gfx::Color::colorWithWhite(1.0, 0.25));
        badge->layer().setCornerRadius(3);
        auto word = ui::Label::create({ { 0, 0 }, { 46, 12 } });
        word->setText(std::string("快捷支付"));
        word->setFont(gfx::Font::systemFontOfSize(9));
        word->setTextColor(gfx::Color::whiteColor());
        word->setTextAlignment(gfx::TextAlignment::Center);
        badge->addSubview(word);
    }
    fastPayImageView_ = badge;
    contentView()->addSubview(fastPayImageView_);

    fastPayBtn_ = ui::Button::create({ { W - 110, 20 }, { 90, 24 } }, ui::ButtonType::Custom);
    fastPayBtn_->setTitle(std::string("开通快捷支付"));
    fastPayBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    fastPayBtn_->setTitleColor(gfx::Color::whiteColor());
    fastPayBtn_->setTitleColor(gfx::Color::redColor(), ui::ControlStateHighlighted);
    fastPayBtn_->setBackgroundColor(gfx::Color::colorWithWhite(1.0, 0.1));
    fastPayBtn_->layer().setCornerRadius(5);
    fastPayBtn_->setClipsToBounds(true);
    fastPayBtn_->layer().setBorderWidth(0.5);
    fastPayBtn_->layer().setBorderColor(gfx::Color::whiteColor());
    // The action is owned by a button that this cell owns, so it holds the cell weakly; a strong
    // capture would keep both alive for good.
    std::weak_ptr<CardManageTableViewCell> weak
        = std::static_pointer_cast<CardManageTableViewCell>(shared_from_this());
    fastPayBtn_->addAction(
        [weak](ui::Control& control) {
            if (auto cell = weak.lock())
                cell->FastPayBtnClicked(static_cast<ui::Button&>(control));
        },
        ui::ControlEventTouchUpInside);
    contentView()->addSubview(fastPayBtn_);
}

void CardManageTableViewCell::setBackgroundViewColor(const Value& record)
{
    // The layer is created on first use and kept, since a reused cell would otherwise stack one
    // more layer for each record. Its frame is taken once from the panel, whose size is fixed in
    // build.
    if (!gradientLayer_) {
        gradientLayer_ = ui::GradientLayer::create();
        gradientLayer_->setFrame(backgroudImageView_->bounds());
        gradientLayer_->setCornerRadius(10);
        backgroudImageView_->layer().addSublayer(gradientLayer_);
    }
    // The points are fractions of the layer: the blend runs from the top left corner to the middle
    // of the right edge. With the stops at 0.5 and 1.0 the first colour stays solid for the first
    // half and then passes into the second.
    gradientLayer_->setStartPoint({ 0, 0 });
    gradientLayer_->setEndPoint({ 1, 0.5 });
    gradientLayer_->setLocations({ 0.5, 1.0 });
    // A colour outside the schemes draws no gradient rather than the previous card's.
    const auto scheme = BankCardRecord::colorScheme(record);
    if (!scheme) {
        gradientLayer_->setColors({});
        return;
    }
    gradientLayer_->setColors({ gfx::Color::fromHex(scheme->first), gfx::Color::fromHex(scheme->second) });
}

void CardManageTableViewCell::setCardInfoDict(const Value& record)
{
    setBackgroundViewColor(record);
    const std::string icon = BankCardRecord::text(record, "iconUrl");
    // A record without an icon passes no address instead of skipping the call, so the previous
    // card's address doesn't stay on a reused cell.
    bankLogoImageView_->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    bankNameLabel_->setText(BankCardRecord::text(record, "bankName"));
    // The kind text is set for every card, empty for other kinds, so a reused cell shows no stale kind.
    cardTypeLabel_->setText(BankCardRecord::kindText(BankCardRecord::text(record, "cardType")).value_or(""));
    cardNumLabel_->setText(BankCardRecord::maskedNumber(record));
    // The kind decides between button and badge: 1 shows the button to open quick pay, and other
    // values show the badge. Both flags are set on each call, as the cell may have shown the other
    // kind before.
    cardType_ = BankCardRecord::cardKind(record);
    fastPayBtn_->setHidden(cardType_ != 1);
    fastPayImageView_->setHidden(cardType_ == 1);
    setNeedsDisplay();
}

void CardManageTableViewCell::FastPayBtnClicked(ui::Button& button)
{
    // The delegate is held weakly, so a tap after its page is gone does nothing.
    if (auto target = CardManageDelegate.lock())
        target->ClickBtnToOpenFastPay(button);
}
