/*
 * Covers two buttons with a white face and moves that face sideways from pan events. A pan goes
 * from panThisCell to panBegan, panChanged and panEnded, which move the face directly or settle it
 * through setConstraintsToShowAllButtons and resetConstraintContstantsToZero. These steps share
 * isOpen_, xOffset_ (0 when closed, negative when slid left) and isScrollEnable_, which keeps the
 * delegate from being told of a block twice in one slide. The two DTO setters write to the same
 * labels and picture, so the last one called decides what the row shows.
 */
#include "Src/Transfer/View/KVCustomSubTitleCell.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/Screen.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

using namespace platform;

namespace {

// "(null)" and "<null>" are what a missing value prints as, so they count as empty. The match is
// exact: "NULL" passes through unchanged.
std::string subTitleShown(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)" || text == "<null>" ? std::string() : text;
}

} // namespace

std::shared_ptr<KVCustomSubTitleCell> KVCustomSubTitleCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<KVCustomSubTitleCell> cell(new KVCustomSubTitleCell(style, std::move(reuseIdentifier)));
    cell->install();
    // Runs after construction because it calls shared_from_this, which needs a shared_ptr to own
    // the cell already.
    cell->build();
    return cell;
}

KVCustomSubTitleCell::KVCustomSubTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

KVCustomSubTitleCell::~KVCustomSubTitleCell()
{
    if (toggleObserver_)
        NotificationCenter::defaultCenter().removeObserver(toggleObserver_);
}

void KVCustomSubTitleCell::build()
{
    // Kept in single precision, as the row's width always was.
    const double W = static_cast<float>(ui::Screen::mainScreen().bounds().size.width - 10);
    setBackgroundColor(gfx::Color::clearColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    std::weak_ptr<KVCustomSubTitleCell> weak
        = std::static_pointer_cast<KVCustomSubTitleCell>(shared_from_this());
    auto button = [&](const gfx::Rect& frame, const char* title, gfx::Color color, bool right) {
        auto b = ui::Button::create(frame);
        b->setTitle(std::string(title));
        b->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
        b->setTitleColor(gfx::Color::whiteColor());
        b->setBackgroundColor(color);
        // The cell owns the button, so the action holds the cell weakly; a strong capture would
        // keep both alive. The delegate is looked up at each tap, so one set after build is still
        // reached.
        b->addAction(
            [weak, right](ui::Control&) {
                auto cell = weak.lock();
                auto delegate = cell ? cell->delegate_.lock() : nullptr;
                if (!delegate)
                    return;
                if (right)
                    delegate->rightButtonAction();
                else
                    delegate->leftButtonAction();
            },
            ui::ControlEventTouchUpInside);
        contentView()->addSubview(b);
        return b;
    };
    rightButton_
        = button({ W - 65, 0, 65, 64 }, "移除", gfx::Color::colorWithRed(1, 53 / 255.0, 53 / 255.0), true);
    leftButton_ = button({ W - 65 - 85, 0, 85, 64 }, "转账历史",
        gfx::Color::colorWithRed(204 / 255.0, 204 / 255.0, 204 / 255.0), false);
    auto line = ui::ImageView::create(gfx::Image::imageNamed("transfer_line.png"));
    line->setFrame({ 0, 64.5, W, 0.5 });
    line->setBackgroundColor(gfx::Color::fromHex(0xE0E0E0));
    contentView()->addSubview(line);

    myContentView_ = ui::View::create({ 0, 0, W, 64 });
    myContentView_->setBackgroundColor(gfx::Color::whiteColor());
    bgImageview_ = ui::ImageView::create(gfx::Rect { 0, 0, W, 64 });
    myContentView_->addSubview(bgImageview_);
    bankBgImageview_ = ui::ImageView::create(gfx::Image::imageNamed("transfer_bank_bg.png"));
    bankBgImageview_->setFrame({ 20, 12.5, 40, 40 });
    myContentView_->addSubview(bankBgImageview_);
    myImageview_ = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    // Centred on the 40-point backing at (20, 12.5): the spare 15 points leave 7.5 on each side,
    // giving 27.5 and 20.
    myImageview_->setFrame({ 27.5, 20, 25, 25 });
    myContentView_->addSubview(myImageview_);
    titleLabel_ = ui::Label::create({ 75, 15, W - 80, 21 });
    titleLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(gfx::Color::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0));
    myContentView_->addSubview(titleLabel_);
    detailTitleLabel_ = ui::Label::create({ 75, 36, W - 80, 21 });
    detailTitleLabel_->setFont(gfx::Font::boldSystemFontOfSize(12));
    detailTitleLabel_->setTextColor(gfx::Color::colorWithRed(153 / 255.0, 153 / 255.0, 153 / 255.0));
    myContentView_->addSubview(detailTitleLabel_);
    // Added after the buttons, so at x = 0 the face hides them and a slide to the left uncovers
    // the right button first.
    contentView()->addSubview(myContentView_);

    panRecognizer_ = ui::PanGestureRecognizer::create();
    panRecognizer_->addAction([weak](ui::GestureRecognizer& recognizer) {
        if (auto cell = weak.lock())
            cell->panThisCell(recognizer);
    });
    // As its delegate the cell allows simultaneous recognition, so another recognizer can run
    // beside this pan; cellWillPan is how a slide asks the owner to hold scrolling meanwhile.
    panRecognizer_->setDelegate(weak);
    myContentView_->addGestureRecognizer(panRecognizer_);

    toggleObserver_ = NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<void>(weak.lock()), kToggleNotification, nullptr, [weak](const Notification& note) {
            auto cell = weak.lock();
            // A notification without an object gives a null flag and changes nothing.
            auto flag = std::static_pointer_cast<bool>(note.object);
            if (cell && flag)
                cell->panRecognizer_->setEnabled(*flag);
        });
}

// The width uses the same single-precision cast as build, so the subtraction yields the two button
// widths: on a 320-point screen 310 - 160 = 150, which is 65 + 85.
double KVCustomSubTitleCell::buttonTotalWidth() const
{
    return static_cast<float>(ui::Screen::mainScreen().bounds().size.width - 10)
        - leftButton_->frame().origin.x;
}

std::string KVCustomSubTitleCell::cardDetail(const std::string& bankName, const std::string& cardNumber)
{
    const std::string number = subTitleShown(cardNumber);
    // Up to four characters are shown whole, and a longer number gives its last four: "6222021234"
    // has length 10, is cut from index 6 and shows "1234".
    const long length = Text::length(number);
    return ValueStringUnit::formatString(subTitleShown(bankName), 14) + "  尾号"
        + (length < 5 ? number : Text::substringFrom(number, length - 4));
}

// A null card is stored, but the labels and picture keep what they showed before.
void KVCustomSubTitleCell::setTransferHistoryDTO(std::shared_ptr<KVTransferHistoryDTO> card)
{
    transferHistoryDTO_ = std::move(card);
    if (!transferHistoryDTO_)
        return;
    titleLabel_->setText(transferHistoryDTO_->cardHoldName);
    if (auto remote = std::dynamic_pointer_cast<EGOImageView>(myImageview_)) {
        const std::string icon = subTitleShown(transferHistoryDTO_->bankIconUrl);
        remote->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    }
    detailTitleLabel_->setText(cardDetail(transferHistoryDTO_->bankName, transferHistoryDTO_->cardNumberStr));
}

void KVCustomSubTitleCell::setTransferAccountDTO(std::shared_ptr<KVTansferAccountDTO> account)
{
    transferAccountDTO_ = std::move(account);
    if (!transferAccountDTO_)
        return;
    const std::string name = subTitleShown(transferAccountDTO_->contactName);
    titleLabel_->setText(name.empty() ? std::string("--") : name);
    if (auto remote = std::dynamic_pointer_cast<EGOImageView>(myImageview_))
        remote->setImageURL(std::nullopt);
    // Set after the URL is cleared, so the local picture is the last one assigned. It takes the
    // full 40-point square instead of the 25-point bank icon's place.
    myImageview_->setImage(gfx::Image::imageNamed("transfer_user_header_defult.png"));
    myImageview_->setFrame({ 20, 12.5, 40, 40 });
    const std::string& user = transferAccountDTO_->contactUserName;
    detailTitleLabel_->setText(
        InsureValidate::isValidateEmail(user) ? InsureValidate::email(user) : InsureValidate::phonenum(user));
}

void KVCustomSubTitleCell::panThisCell(ui::GestureRecognizer& recognizer)
{
    const double x = panRecognizer_->translationInView(myContentView_.get()).x;
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        panBegan(x);
        break;
    case ui::GestureRecognizerState::Changed:
        panChanged(x);
        break;
    case ui::GestureRecognizerState::Ended:
        panEnded();
        break;
    default:
        break;
    }
}

void KVCustomSubTitleCell::setScrollEnable(bool enable)
{
    isScrollEnable_ = enable;
    if (auto delegate = delegate_.lock())
        delegate->cellWillPan(enable);
}

// Only the flag is reset, without telling the delegate; the first real movement in panChanged then
// reports the block once.
void KVCustomSubTitleCell::panBegan(double translationX)
{
    isScrollEnable_ = true;
    panStartX_ = translationX;
}

// In a closed row only movement left of the start counts, and xOffset_ follows the finger.
// Reaching the full button width opens the row in mid-slide, after which further changes take the
// open branch.
void KVCustomSubTitleCell::panChanged(double translationX)
{
    const double delta = translationX - panStartX_;
    if (!isOpen_) {
        if (translationX >= panStartX_)
            return;
        if (isScrollEnable_)
            setScrollEnable(false);
        xOffset_ = delta;
        if (-delta >= buttonTotalWidth())
            setConstraintsToShowAllButtons(true, true);
        else
            setMyContentViewFrame(false, delta);
        return;
    }
    if (translationX < panStartX_)
        return;
    if (isScrollEnable_)
        setScrollEnable(false);
    // While the row is open xOffset_ stays at its resting value, so each change is measured from
    // there: -150 with a delta of 40 puts the face at -110. At 0 or beyond the row closes at once.
    const double p = xOffset_ + delta;
    if (p < 0)
        setMyContentViewFrame(false, p);
    else
        resetConstraintContstantsToZero(true, true);
}

void KVCustomSubTitleCell::panEnded()
{
    const bool wasOpen = isOpen_;
    // Read back from the face because an open slide leaves xOffset_ at rest. Without this the
    // settling methods would take the face to be in place already and not move it.
    xOffset_ = myContentView_->frame().origin.x;
    const double R = rightButton_->frame().size.width;
    const double L = leftButton_->frame().size.width;
    if (wasOpen) {
        // With widths of 65 and 85 the limit is 107.5: released at -110 the row stays open, at
        // -100 it closes. A closed row needs only 32.5 to open.
        if (-xOffset_ >= R + L / 2)
            setConstraintsToShowAllButtons(true, false);
        else
            resetConstraintContstantsToZero(true, true);
    } else {
        if (-xOffset_ >= R / 2)
            setConstraintsToShowAllButtons(true, true);
        else
            resetConstraintContstantsToZero(true, false);
    }
    // When the release itself opens or closes the row, the delegate hears cellDidOpen or
    // cellDidClose instead. A row that switched in mid-slide counts as unchanged here, since
    // wasOpen was read at release.
    if (isOpen_ == wasOpen && !isScrollEnable_)
        setScrollEnable(true);
}

// The delegate is told before isOpen_ changes, so inside cellDidOpen a closed row still reports
// itself closed. The face moves only if xOffset_ differs from the target.
void KVCustomSubTitleCell::setConstraintsToShowAllButtons(bool animated, bool notifyDelegateDidOpen)
{
    if (notifyDelegateDidOpen)
        if (auto delegate = delegate_.lock())
            delegate->cellDidOpen(*this);
    isOpen_ = true;
    if (xOffset_ != -buttonTotalWidth()) {
        xOffset_ = -buttonTotalWidth();
        setMyContentViewFrame(animated, xOffset_);
    }
}

void KVCustomSubTitleCell::resetConstraintContstantsToZero(bool animated, bool notifyDelegateDidClose)
{
    if (notifyDelegateDidClose)
        if (auto delegate = delegate_.lock())
            delegate->cellDidClose(*this);
    isOpen_ = false;
    if (xOffset_ != 0) {
        xOffset_ = 0;
        setMyContentViewFrame(animated, 0);
    }
}

// The closure shares ownership of the face and changes only x, so it does not depend on the cell.
// Finger tracking passes false to follow without lag; settling takes 0.2 seconds.
void KVCustomSubTitleCell::setMyContentViewFrame(bool animated, double x)
{
    auto face = myContentView_;
    auto move = [face, x] {
        auto frame = face->frame();
        frame.origin.x = x;
        face->setFrame(frame);
    };
    if (!animated) {
        move();
        return;
    }
    ui::View::animateWithDuration(0.2, 0, ui::AnimationOptionCurveEaseOut, move);
}
