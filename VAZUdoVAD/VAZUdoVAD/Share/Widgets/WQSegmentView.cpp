#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQSegmentView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <algorithm>

using namespace platform;

namespace {

std::shared_ptr<gfx::Image> wqSegmentImage(const std::string& name)
{
    auto image = kvmpImageForName(name);
    if (!image)
        return nullptr;
    // 20-point caps, each no more than the image leaves for it, so a tab lower than two caps still
    // draws whole.
    const auto size = image->size();
    const double v = std::min(20.0, std::max(0.0, size.height / 2 - 1));
    const double h = std::min(20.0, std::max(0.0, size.width / 2 - 1));
    return image->resizableImageWithCapInsets(gfx::EdgeInsets { v, h, v, h });
}

} // namespace

std::shared_ptr<WQSegmentView> WQSegmentView::initWithTitles(std::vector<std::string> titles)
{
    auto view = std::shared_ptr<WQSegmentView>(new WQSegmentView());
    view->setTitles(std::move(titles));
    return view;
}

WQSegmentView::WQSegmentView()
    : View(gfx::Rect())
{
}

void WQSegmentView::setTitles(std::vector<std::string> titles)
{
    if (hasTitles_ && titles == titles_)
        return;
    hasTitles_ = true;
    titles_ = std::move(titles);
    for (auto& subview : std::vector<std::shared_ptr<ui::View>>(subviews()))
        subview->removeFromSuperview();
    current_.reset();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const double n = static_cast<double>(titles_.size());
    if (titles_.size() < 2) {
        auto button = ui::Button::create(gfx::Rect(0, 0, w * 0.96875, 35), ui::ButtonType::Custom);
        button->setBackgroundImage(kvmpImageForName("segmented_one"), ui::ControlStateNormal);
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
        if (!titles_.empty())
            button->setTitle(titles_.front(), ui::ControlStateNormal);
        addSubview(button);
        setBounds(gfx::Rect(0, 0, n * w * 0.96875, 35));
        return;
    }
    std::weak_ptr<WQSegmentView> weak = std::static_pointer_cast<WQSegmentView>(sharedView());
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        const double segment = w * 0.484375;
        auto button = ui::Button::create(gfx::Rect(i * segment, 0, segment, 35), ui::ButtonType::Custom);
        button->setTag(static_cast<long>(i));
        const std::string kind = i == 0 ? "segmented_left_btn"
            : i + 1 == titles_.size()   ? "segmented_right_btn"
                                        : "segmented_btn";
        auto normal = wqSegmentImage(kind + "_normal");
        button->setBackgroundImage(normal, ui::ControlStateNormal);
        button->setBackgroundImage(normal, ui::ControlStateHighlighted);
        button->setBackgroundImage(wqSegmentImage(kind + "_selected"), ui::ControlStateSelected);
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        button->setTitle(titles_[i], ui::ControlStateNormal);
        button->setTitleColor(gfx::Color(0.17, 0.513, 0.998, 1), ui::ControlStateNormal);
        button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateSelected);
        std::weak_ptr<ui::Button> weakButton = button;
        button->addAction(
            [weak, weakButton](ui::Control&) {
                auto view = weak.lock();
                auto tapped = weakButton.lock();
                if (view && tapped)
                    view->btnDown(tapped);
            },
            ui::ControlEventTouchUpInside);
        if (i == 0)
            btnDown(button);
        addSubview(button);
    }
    setBounds(gfx::Rect(0, 0, n * w * 0.484375, 35));
}

void WQSegmentView::btnDown(const std::shared_ptr<ui::Button>& button)
{
    if (current_)
        current_->setSelected(false);
    button->setSelected(true);
    current_ = button;
    if (auto delegate = delegate_.lock())
        delegate->didSelectedSegmentAtIndex(*this, button->tag());
}
