/*
 * Builds a photo card from a fixed set of subviews, fills it from a model and passes taps on to a
 * weakly held delegate. create() assembles the subviews first, since binding and layout
 * dereference them, and binds last. A bind copies the model's pictures and texts into the
 * subviews, lets subviewHide() choose which ones show, then forces a layout. The model's type
 * steers all three steps and is read anew in each, so the model must keep one type throughout a
 * bind.
 */
#include "Src/Global/CertificatePhoto/PersonalFilePreviewView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"

using namespace platform;

namespace {

// Icons start hidden, so a card without a model shows none of them. The named picture serves until
// a bind brings one from the model.
std::shared_ptr<ui::ImageView> slotIcon(const char* name)
{
    auto view = ui::ImageView::create();
    view->setImage(gfx::Image::imageNamed(name));
    view->setHidden(true);
    return view;
}

// A view without a picture measures as a default size, so the layout needs no null checks of its
// own.
gfx::Size imageSizeOf(const ui::ImageView& view)
{
    return view.image() ? view.image()->size() : gfx::Size {};
}

} // namespace

std::shared_ptr<PersonalFilePreviewView> PersonalFilePreviewView::create(
    const gfx::Rect& frame, std::shared_ptr<PersonalFilePreViewModel> model)
{
    auto view = std::shared_ptr<PersonalFilePreviewView>(new PersonalFilePreviewView(frame));
    view->setupContentView();
    // The recogniser is handed to the view itself, so a strong pointer in its block could keep the
    // view alive through its own gesture.
    std::weak_ptr<PersonalFilePreviewView> weak = view;
    view->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->handleTapGesture();
    }));
    if (model)
        view->bindDataWithViewModel(std::move(model));
    return view;
}

PersonalFilePreviewView::PersonalFilePreviewView(const gfx::Rect& frame)
    : View(frame)
{
}

void PersonalFilePreviewView::setupContentView()
{
    backImgview_ = ui::ImageView::create();
    blurView_ = ui::View::create();
    addImgview_ = slotIcon("add_unfreeze");
    addAgainImgview_ = slotIcon("addAgain_unfreeze");
    promptLabel_ = ui::Label::create();
    promptLabel_->setNumberOfLines(0);
    promptLabel_->setFont(gfx::Font::systemFontOfSize(14));
    promptLabel_->setTextAlignment(gfx::TextAlignment::Center);
    promptLabel_->setTextColor(gfx::Color::whiteColor());
    promptLabel_->setBackgroundColor(gfx::Color::clearColor());
    promptLabel_->setHidden(true);
    replaceImgview_ = slotIcon("replace_unfreeze");
    denyImgview_ = slotIcon("defy_unfreeze");
    denyLabel_ = ui::Label::create();
    denyLabel_->setNumberOfLines(1);
    denyLabel_->setFont(gfx::Font::systemFontOfSize(14));
    denyLabel_->setTextAlignment(gfx::TextAlignment::Center);
    denyLabel_->setTextColor(gfx::Color::whiteColor());
    denyLabel_->setBackgroundColor(gfx::Color::clearColor());
    denyLabel_->setText(std::string(kDenyText));
    denyLabel_->setHidden(true);
    // Later subviews lie above earlier ones: the picture goes in first, the tint over it, and the
    // icons and texts on top so that the tint does not dim them.
    for (const std::shared_ptr<ui::View>& part :
        std::initializer_list<std::shared_ptr<ui::View>> { backImgview_, blurView_, addImgview_,
            addAgainImgview_, promptLabel_, replaceImgview_, denyImgview_, denyLabel_ })
        addSubview(part);
}

void PersonalFilePreviewView::bindDataWithViewModel(std::shared_ptr<PersonalFilePreViewModel> model)
{
    if (!model)
        return;
    viewModel_ = std::move(model);
    const auto& m = *viewModel_;
    backImgview_->setImage(m.backgroundImage);
    // A model without a colour of its own gets black at 60 percent opacity.
    blurView_->setBackgroundColor(m.blurColor.value_or(gfx::Color::colorWithWhite(0, 0.6)));
    // Each case fills just the parts its type shows. An icon absent from the model keeps the
    // picture already in place, either the default from slotIcon() or one from an earlier bind.
    switch (m.type) {
    case 1:
        if (m.addIcon)
            addImgview_->setImage(m.addIcon);
        promptLabel_->setText(m.promptText);
        break;
    case 2:
        if (m.replaceIcon)
            replaceImgview_->setImage(m.replaceIcon);
        break;
    case 3:
        if (m.addAgainIcon)
            addAgainImgview_->setImage(m.addAgainIcon);
        if (m.denyIcon)
            denyImgview_->setImage(m.denyIcon);
        promptLabel_->setText(m.promptText);
        break;
    default:
        break;
    }
    // Visibility and frames follow the content: the icon sizes and the measured texts used by the
    // layout come from what was set above. layoutIfNeeded() runs that layout now instead of
    // waiting for the next pass.
    subviewHide();
    setNeedsLayout();
    layoutIfNeeded();
    setNeedsDisplay();
}

void PersonalFilePreviewView::subviewHide()
{
    if (!viewModel_)
        return;
    const long type = viewModel_->type;
    if (type < 1 || type > 3)
        return;
    // Type 2 drops the tint and the prompt, leaving the replace icon on the clear picture; types 1
    // and 3 show both.
    blurView_->setHidden(type == 2);
    addImgview_->setHidden(type != 1);
    addAgainImgview_->setHidden(type != 3);
    replaceImgview_->setHidden(type != 2);
    denyImgview_->setHidden(type != 3);
    denyLabel_->setHidden(type != 3);
    promptLabel_->setHidden(type == 2);
}

void PersonalFilePreviewView::layoutSubviews()
{
    View::layoutSubviews();
    const auto bounds = this->bounds();
    const double W = bounds.size.width;
    backImgview_->setFrame(bounds);
    blurView_->setFrame(bounds);
    // Without a model just the picture and the tint are fitted to the card.
    if (!viewModel_)
        return;
    // Centres horizontally at a given height. Something wider than the card gets a negative x and
    // overhangs both sides equally.
    auto centred = [W](ui::View& view, double y, gfx::Size size) {
        view.setFrame({ { (W - size.width) / 2, y }, size });
    };
    switch (viewModel_->type) {
    case 1: {
        const auto icon = imageSizeOf(*addImgview_);
        centred(*addImgview_, 24, icon);
        const auto text = promptLabel_->sizeThatFits({ W, 2000 });
        // The prompt hangs 10 below the icon: an icon 40 high puts it at 24 + 40 + 10 = 74.
        centred(*promptLabel_, 24 + icon.height + 10, text);
        break;
    }
    case 2: {
        const auto icon = imageSizeOf(*replaceImgview_);
        // Flush with the top right corner: on a card 300 wide, an icon 30 wide starts at x = 270.
        replaceImgview_->setFrame({ { W - icon.width, 0 }, icon });
        break;
    }
    case 3: {
        const auto icon = imageSizeOf(*addAgainImgview_);
        centred(*addAgainImgview_, 24, icon);
        const auto mark = imageSizeOf(*denyImgview_);
        const double rowY = 24 + icon.height + 5;
        // The text may take what the mark and the gap of 5 leave, so that the pair fits the card's
        // width.
        const auto label = denyLabel_->sizeThatFits({ W - mark.width - 5, 2000 });
        // Mark, gap and text are centred as one group. With W = 300, a mark 20 wide and a text 75
        // wide, markX is (300 - 75 - 20 - 5) / 2 = 100; the text starts at 125 and ends at 200,
        // leaving 100 on both sides.
        const double markX = (W - label.width - mark.width - 5) / 2;
        denyImgview_->setFrame({ { markX, rowY }, mark });
        denyLabel_->setFrame({ { markX + mark.width + 5, rowY }, label });
        const auto text = promptLabel_->sizeThatFits({ W - mark.width - 5, 2000 });
        centred(*promptLabel_, rowY + label.height + 2, text);
        break;
    }
    default:
        break;
    }
}

void PersonalFilePreviewView::handleTapGesture()
{
    // The delegate is not kept alive by the card; once it is gone, a tap does nothing.
    if (auto delegate = delegate_.lock())
        delegate->beginChooseFileForView(*this);
}
