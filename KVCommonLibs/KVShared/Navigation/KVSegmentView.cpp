/*
 * Turns a list of titles into a row of buttons and keeps one of them selected. A tap and the
 * initial selection both go through btnDown, which moves the selected state and then tells the
 * delegate. New titles discard the old buttons and start again at the first one.
 */
#include "KVCommonLibs/KVShared/Navigation/KVSegmentView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

std::shared_ptr<gfx::Image> capped(const std::string& name)
{
    // The 20-point caps keep the image's edges unstretched when it fills a wider button; a missing
    // image gives null.
    auto image = kvCommonImage(name);
    return image ? image->resizableImageWithCapInsets({ 20, 20, 20, 20 }) : nullptr;
}

} // namespace

gfx::Color KVSegmentView::normalTitleColor()
{
    return gfx::Color::colorWithRed(0.17, 0.513, 0.998, 1);
}

std::shared_ptr<KVSegmentView> KVSegmentView::initWithTitles(const std::vector<std::string>& titles)
{
    auto view = std::shared_ptr<KVSegmentView>(new KVSegmentView());
    view->setTitles(titles);
    return view;
}

void KVSegmentView::setTitles(const std::vector<std::string>& titles)
{
    // hasTitles_ lets a first call with an empty list through, although it equals the initial
    // titles_.
    if (hasTitles_ && titles == titles_)
        return;
    hasTitles_ = true;
    titles_ = titles;
    removeAllSubviews(*this);
    // Dropped with the old row, so btnDown below does not deselect a button that is no longer
    // shown.
    currentBtn_.reset();
    double w = ui::Screen::mainScreen().bounds().size.width;
    double count = static_cast<double>(titles.size());
    if (titles.size() < 2) {
        auto button = ui::Button::create({ 0, 0, w * 0.96875, 35 }, ui::ButtonType::Custom);
        button->setBackgroundImage(kvCommonImage("segmented_one"), ui::ControlStateNormal);
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        if (!titles.empty())
            button->setTitle(titles.front(), ui::ControlStateNormal);
        button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
        addSubview(button);
        setBounds({ 0, 0, count * w * 0.96875, 35 });
        return;
    }
    // On a 320-point screen each button is 155 wide, so two of them span 310, the same as the
    // single banner.
    double buttonWidth = w * 0.484375;
    std::weak_ptr<View> weakSelf = sharedView();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto button = ui::Button::create(
            { static_cast<double>(i) * buttonWidth, 0, buttonWidth, 35 }, ui::ButtonType::Custom);
        button->setTag(static_cast<long>(i));
        // Three titles give left, middle and right images; two give left and right only.
        std::string kind = i == 0    ? "segmented_left_btn"
            : i + 1 == titles.size() ? "segmented_right_btn"
                                     : "segmented_btn";
        auto normal = capped(kind + "_normal");
        button->setBackgroundImage(normal, ui::ControlStateNormal);
        button->setBackgroundImage(normal, ui::ControlStateHighlighted);
        button->setBackgroundImage(capped(kind + "_selected"), ui::ControlStateSelected);
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        button->setTitle(titles[i], ui::ControlStateNormal);
        button->setTitleColor(normalTitleColor(), ui::ControlStateNormal);
        button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateSelected);
        button->addAction(
            [weakSelf](ui::Control& sender) {
                // The view owns the button and the button owns this action, so a strong capture
                // would keep the view alive for good.
                if (auto self = std::static_pointer_cast<KVSegmentView>(weakSelf.lock()))
                    self->btnDown(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
        // A delegate already set hears of index 0 here, before the later buttons and the final
        // bounds exist; initWithTitles has none to tell yet.
        if (i == 0)
            btnDown(*button);
    }
    setBounds({ 0, 0, count * buttonWidth, 35 });
}

void KVSegmentView::btnDown(ui::Button& sender)
{
    // Deselecting first means a second tap on the current button leaves it selected; the delegate
    // is told again.
    if (currentBtn_)
        currentBtn_->setSelected(false);
    sender.setSelected(true);
    currentBtn_ = std::static_pointer_cast<ui::Button>(sender.sharedView());
    if (auto d = delegate_.lock())
        d->segmentView(*this, sender.tag());
}
