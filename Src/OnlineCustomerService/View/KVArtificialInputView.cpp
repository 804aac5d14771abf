/*
 * Builds the chat input bar in code and places its parts by arithmetic in layoutSubviews. The
 * factory constructs the bar, adds the subviews, then applies the settings that need them and runs
 * the first layout. After that the bar's own bounds and the stored text height drive each layout,
 * so a change to either moves the parts without rebuilding them.
 */
#include "Src/OnlineCustomerService/View/KVArtificialInputView.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

using platform::gfx::Rect;

namespace {

// The text sits between the two buttons, 7 points under the bar's top.
constexpr double kTextLeft = 46;
constexpr double kTextTop = 7;
constexpr double kButtonInset = 6;

// Dividing by 255.0 rather than 255 keeps the fraction: 248 gives about 0.973, where integer
// division would give 0.
platform::gfx::Color inputBarColor(int red, int green, int blue)
{
    return platform::gfx::Color::colorWithRed(red / 255.0, green / 255.0, blue / 255.0);
}

} // namespace

std::shared_ptr<KVArtificialInputView> KVArtificialInputView::create(const Rect& frame)
{
    // The constructor is protected, so make_shared could not reach it. build must come before
    // awakeFromNib, which uses the text view without a null check.
    auto bar = std::shared_ptr<KVArtificialInputView>(new KVArtificialInputView(frame));
    bar->build();
    bar->awakeFromNib();
    return bar;
}

KVArtificialInputView::KVArtificialInputView(const Rect& frame)
    : View(frame)
{
}

void KVArtificialInputView::build()
{
    setBackgroundColor(inputBarColor(248, 248, 248));
    setAccessibilityIdentifier("chat.inputBar");
    // Added before the text view so that it lies behind it; the text view's clear background lets
    // the picture show through.
    textViewImageView_ = platform::ui::ImageView::create();
    addSubview(textViewImageView_);
    mytextView_ = KVInputTextView::create();
    mytextView_->setFont(platform::gfx::Font::systemFontOfSize(16));
    mytextView_->setBackgroundColor(platform::gfx::Color::clearColor());
    mytextView_->setAccessibilityIdentifier("chat.input");
    addSubview(mytextView_);
    // Buttons start at the origin with only their size set; layoutSubviews gives them their place.
    auto button = [this](const char* identifier) {
        auto made = platform::ui::Button::create(Rect(0, 0, kButtonSide, kButtonSide));
        made->setTitleColor(inputBarColor(120, 120, 120));
        made->setAccessibilityIdentifier(identifier);
        addSubview(made);
        return made;
    };
    emojiBtn_ = button("chat.emojiButton");
    emojiBtn_->setImage(platform::gfx::Image::imageNamed("online_icon_expression"));
    addMoreBtn_ = button("chat.moreButton");
    addMoreBtn_->setImage(platform::gfx::Image::imageNamed("online_icon_add"));
    for (bool top : { true, false }) {
        auto line = platform::ui::View::create();
        line->setBackgroundColor(inputBarColor(220, 220, 220));
        line->setAccessibilityIdentifier(top ? "chat.input.topLine" : "chat.input.bottomLine");
        addSubview(line);
        (top ? topLine_ : bottomLine_) = line;
    }
}

void KVArtificialInputView::awakeFromNib()
{
    // Replaces the initial thickness of 1 before the layout at the end of this method reads it.
    topLineImageHeightConstraint_ = kHairline;
    bottomLineImageHeightConstraint_ = kHairline;
    mytextView_->traits().autocorrectionType = platform::ui::TextAutocorrectionType::No;
    mytextView_->setScrollsToTop(false);
    mytextView_->setPlaceHolder(kPlaceHolder);
    if (auto background = platform::gfx::Image::imageNamed("online_bg_Text"))
        textViewImageView_->setImage(
            background->resizableImageWithCapInsets(platform::gfx::EdgeInsets(15, 7, 15, 7)));
    layoutSubviews();
}

void KVArtificialInputView::setMyTextViewHeightConstraint(double height)
{
    // The height is taken as given, without a clamp, and the bar's own frame stays as it is. A
    // caller growing the text from 36 to 66 has to grow the bar from 50 to 80 as well to keep 7
    // points below the text.
    myTextViewHeightConstraint_ = height;
    layoutSubviews();
}

void KVArtificialInputView::layoutSubviews()
{
    View::layoutSubviews();
    const Rect bounds = this->bounds();
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    if (topLine_)
        topLine_->setFrame(Rect(0, 0, width, topLineImageHeightConstraint_));
    if (bottomLine_)
        bottomLine_->setFrame(
            Rect(0, height - bottomLineImageHeightConstraint_, width, bottomLineImageHeightConstraint_));
    // Measured from the bottom edge, this leaves a constant gap of (50 - 34) / 2 = 8 points under
    // the buttons. A bar 50 high puts them at 8, one 80 high at 38.
    const double buttonTop = height - (kDefaultHeight + kButtonSide) / 2;
    if (emojiBtn_)
        emojiBtn_->setFrame(Rect(kButtonInset, buttonTop, kButtonSide, kButtonSide));
    if (addMoreBtn_)
        addMoreBtn_->setFrame(Rect(width - kButtonInset - kButtonSide, buttonTop, kButtonSide, kButtonSide));
    // The left margin is taken off both sides, so a bar 375 wide gives a text width of 283. The
    // background shares this frame and so grows with the text.
    const Rect text(kTextLeft, kTextTop, width - 2 * kTextLeft, myTextViewHeightConstraint_);
    if (mytextView_)
        mytextView_->setFrame(text);
    if (textViewImageView_)
        textViewImageView_->setFrame(text);
}
