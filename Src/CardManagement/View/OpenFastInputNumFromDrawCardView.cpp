#include "Src/CardManagement/View/OpenFastInputNumFromDrawCardView.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Module/CardManagementText.h"

using namespace platform;

namespace {

gfx::Color rgb(int r, int g, int b)
{
    return gfx::Color::colorWithRed(r / 255.0, g / 255.0, b / 255.0);
}

// A record text that counts as given: present and not null-like.
bool given(const WithdrawCashDTO::Text& text)
{
    return text && !CardManagementText::isNullLike(*text);
}

} // namespace

OpenFastInputNumFromDrawCardView::OpenFastInputNumFromDrawCardView(const gfx::Rect& frame)
    : ui::View(frame)
{
}

std::shared_ptr<OpenFastInputNumFromDrawCardView> OpenFastInputNumFromDrawCardView::initWithFrame(
    const gfx::Rect& frame, std::function<void()> nextButtonClick, const WithdrawCashDTO& card)
{
    auto view
        = std::shared_ptr<OpenFastInputNumFromDrawCardView>(new OpenFastInputNumFromDrawCardView(frame));
    view->build(std::move(nextButtonClick), card);
    return view;
}

std::string OpenFastInputNumFromDrawCardView::normalNumToBankNum(const std::string& number)
{
    std::string digits;
    for (char c : number)
        if (c != ' ')
            digits.push_back(c);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        if (!grouped.empty())
            grouped.push_back(' ');
        grouped += digits.substr(i, 4);
    }
    return grouped;
}

void OpenFastInputNumFromDrawCardView::build(
    std::function<void()> nextButtonClick, const WithdrawCashDTO& card)
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    const double width = frame().size.width;
    yStart_ = 0;
    backgroudImageView_ = ui::ImageView::create({ { 0, 63 }, { W, H - 20 - 44 - 63 } });
    backgroudImageView_->setBackgroundColor(rgb(237, 237, 237));
    backgroudImageView_->setClipsToBounds(true);
    backgroudImageView_->layer().setBorderWidth(1);
    backgroudImageView_->layer().setBorderColor(rgb(221, 221, 221));
    addSubview(backgroudImageView_);
    nameFieldImageView_ = ui::ImageView::create({ { 0, 77 }, { W, 44 } });
    nameFieldImageView_->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(nameFieldImageView_);
    cardFieldImageView_ = ui::ImageView::create({ { 0, 121 }, { W, 44 } });
    cardFieldImageView_->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(cardFieldImageView_);

    bankLogoImageView_ = EGOImageViewEx::create({ { 14, 19 }, { 35, 35 } });
    bankLogoImageView_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    const std::string icon = WithdrawCashDTO::text(card.iconUrl);
    if (!icon.empty())
        bankLogoImageView_->setImageURL(icon);
    else
        bankLogoImageView_->setImage(gfx::Image::imageNamed("BANK_default.png"));
    addSubview(bankLogoImageView_);
    bankNameLabel_ = ui::Label::create({ { 65, 9 }, { 260, 25 } });
    bankNameLabel_->setText(given(card.bankName) ? *card.bankName : std::string());
    bankNameLabel_->setFont(gfx::Font::systemFontOfSize(16));
    bankNameLabel_->setTextColor(rgb(53, 61, 68));
    bankNameLabel_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(bankNameLabel_);
    bankCardTypeLabel_ = ui::Label::create({ { 65, 34 }, { 45, 25 } });
    bankCardTypeLabel_->setText(std::string("储蓄卡"));
    bankCardTypeLabel_->setFont(gfx::Font::systemFontOfSize(13));
    bankCardTypeLabel_->setTextColor(rgb(144, 144, 144));
    bankCardTypeLabel_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(bankCardTypeLabel_);
    yStart_ = 63;

    auto rowLabel = [&](const gfx::Rect& rect, const std::string& text) {
        auto label = ui::Label::create(rect);
        label->setText(text);
        label->setFont(gfx::Font::systemFontOfSize(16));
        label->setTextColor(rgb(53, 61, 68));
        label->setBackgroundColor(gfx::Color::clearColor());
        addSubview(label);
        return label;
    };
    auto valueLabel = [&](const gfx::Rect& rect, const std::string& text) {
        auto label = ui::Label::create(rect);
        label->setUserInteractionEnabled(false);
        label->setTextAlignment(gfx::TextAlignment::Right);
        label->setFont(gfx::Font::boldSystemFontOfSize(15));
        label->setTextColor(rgb(102, 102, 102));
        label->setText(text);
        addSubview(label);
        return label;
    };
    nameLabel_ = rowLabel({ { 15, 77 }, { 75, 40 } }, "姓名");
    // The holder's name is shown as it comes; only a given one lets the page go on.
    hasName_ = given(card.cardHolderName);
    nameTextLabel_
        = valueLabel({ { 90, 77 }, { width - 105, 40 } }, WithdrawCashDTO::text(card.cardHolderName));
    auto separator = ui::Label::create({ { 15, 120 }, { W - 15, 0.5 } });
    separator->setBackgroundColor(rgb(202, 202, 202));
    addSubview(separator);
    cardLabel_ = rowLabel({ { 15, 122 }, { 75, 40 } }, "银行卡号");
    hasCard_ = given(card.cardNo);
    cardTextLabel_ = valueLabel(
        { { 90, 122 }, { width - 105, 40 } }, card.cardNo ? normalNumToBankNum(*card.cardNo) : std::string());

    nextButton_ = CardManagementPages::actionButton({ { 15, 203 }, { W - 30, 41 } }, "下一步");
    CardManagementPages::setActionEnabled(*nextButton_, false);
    nextButton_->addAction(
        [nextButtonClick](ui::Control&) {
            if (nextButtonClick)
                nextButtonClick();
        },
        ui::ControlEventTouchUpInside);
    addSubview(nextButton_);
}
