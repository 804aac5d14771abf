#include "Src/Assets/View/PLMCustomSegment.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <cstdlib>

using namespace platform;

namespace {
double screenWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}
} // namespace

std::shared_ptr<PLMCustomSegment> PLMCustomSegment::create()
{
    std::shared_ptr<PLMCustomSegment> segment(new PLMCustomSegment({ { 0, 0 }, { screenWidth(), 40 } }));
    segment->setBackgroundColor(gfx::Color::clearColor());
    segment->hasCenterLine_ = true;
    segment->commonSetup();
    return segment;
}

std::shared_ptr<PLMCustomSegment> PLMCustomSegment::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<PLMCustomSegment> segment(new PLMCustomSegment(frame));
    segment->commonSetup();
    return segment;
}

PLMCustomSegment::PLMCustomSegment(const gfx::Rect& frame)
    : View(frame)
{
}

void PLMCustomSegment::commonSetup()
{
    if (setupFinished_)
        return;
    setupFinished_ = true;
    setBackgroundColor(gfx::Color::whiteColor());
}

void PLMCustomSegment::setItems(std::vector<std::string> items)
{
    if (hasItems_ && items == items_)
        return;
    items_ = std::move(items);
    hasItems_ = true;
    setButtons();
    installBottomLine();
}

double PLMCustomSegment::getBtnFontAtIndex(long index) const
{
    return index == currentIndex_ ? selectedFont_ : 13;
}

gfx::Color PLMCustomSegment::getBtnColorAtIndex(long) const
{
    return gfx::Color::fromHex(0x353D44);
}

void PLMCustomSegment::setButtons()
{
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    const long n = static_cast<long>(items_.size());
    const double width = n > 0 ? screenWidth() / n - 1 : 0;
    const double height = bounds().size.height;
    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::vector<std::shared_ptr<ui::ImageView>> lines;
    std::weak_ptr<PLMCustomSegment> weak = std::static_pointer_cast<PLMCustomSegment>(shared_from_this());
    for (long i = 0; i < n; ++i) {
        auto button = ui::Button::create({ { width * i, 0 }, { width, height } });
        button->setTag(i);
        button->setTitle(items_[i]);
        button->setTitleColor(getBtnColorAtIndex(i));
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(getBtnFontAtIndex(i)));
        button->addAction(
            [weak](ui::Control& control) {
                if (auto self = weak.lock())
                    self->buttonTapped(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
        buttons.push_back(button);
        if (i > 0) {
            auto separator = ui::ImageView::create({ { button->frame().origin.x, 12 }, { 0.5, 15 } });
            separator->setBackgroundColor(gfx::Color::fromHex(0xDCDCDC));
            separator->setHidden(!hasCenterLine_);
            lines.push_back(separator);
        }
    }
    if (!lineView_) {
        lineView_ = ui::View::create({ { 0, 40.5 }, { screenWidth(), 0.5 } });
        lineView_->setBackgroundColor(gfx::Color::fromHex(0xDCDCDC));
    }
    addSubview(lineView_);
    buttons_ = std::move(buttons);
    lines_ = std::move(lines);
}

void PLMCustomSegment::installBottomLine()
{
    const long n = static_cast<long>(items_.size());
    if (n == 0)
        return;
    if (!bottomLine_) {
        bottomLine_ = ui::ImageView::create({ { 0, bounds().size.height - 3 }, { screenWidth() / n, 3 } });
        bottomLine_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
        bottomLine_->setUserInteractionEnabled(true);
    }
    if (currentIndex_ >= 0 && currentIndex_ < static_cast<long>(buttons_.size()))
        bringSubviewToFront(buttons_[currentIndex_]);
    addSubview(bottomLine_);
}

void PLMCustomSegment::restyleButtons()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i])
            continue;
        buttons_[i]->setTitleColor(getBtnColorAtIndex(static_cast<long>(i)));
        buttons_[i]->titleLabel()->setFont(
            gfx::Font::systemFontOfSize(getBtnFontAtIndex(static_cast<long>(i))));
    }
}

void PLMCustomSegment::setCurrentIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(buttons_.size()))
        return;
    if (index != currentIndex_) {
        currentIndex_ = index;
        restyleButtons();
        const long n = static_cast<long>(items_.size());
        const double x = index == 0 || index - 1 >= static_cast<long>(lines_.size())
            ? 0
            : lines_[index - 1]->frame().origin.x + lines_[index - 1]->frame().size.width;
        const gfx::Rect target { { x, bounds().size.height - 3 }, { bounds().size.width / n - 1, 3 } };
        auto line = bottomLine_;
        if (line)
            ui::View::animateWithDuration(0.4, [line, target] { line->setFrame(target); });
    }
    if (auto delegate = delegate_.lock())
        delegate->segmentDidSelectAtIndex(*this, currentIndex_);
}

void PLMCustomSegment::buttonTapped(ui::Button& button)
{
    setCurrentIndex(button.tag());
}

void PLMCustomSegment::setinitCurrentIndex()
{
    if (!items_.empty())
        restyleButtons();
}

void PLMCustomSegment::setButtonsEnable(long count, bool enable)
{
    if (items_.empty() || static_cast<long>(items_.size()) < count)
        return;
    for (const auto& button : buttons_)
        button->setEnabled(false);
    for (long i = 0; i < count && i < static_cast<long>(buttons_.size()); ++i)
        buttons_[i]->setEnabled(enable);
}

void PLMCustomSegment::setButtonTitle(long index, const std::string& title)
{
    if (items_.empty() || index < 0 || index >= static_cast<long>(items_.size())
        || index >= static_cast<long>(buttons_.size()))
        return;
    buttons_[index]->setTitle(title);
}

void PLMCustomSegment::setBottomLineColor(const std::string& hex)
{
    bottomLineColor_ = hex;
    if (bottomLine_)
        bottomLine_->setBackgroundColor(plm_colorWithHexString(hex));
}

void PLMCustomSegment::setSettingColorStr(const std::string& hex)
{
    settingColorStr_ = hex;
    settingColor_ = plm_colorWithHexString(hex);
}

std::optional<gfx::Color> PLMCustomSegment::plm_colorWithHexString(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const unsigned long value = std::strtoul(start, &end, 16);
    if (end == start)
        return std::nullopt;
    return plm_colorWithRGBHex(static_cast<unsigned>(value));
}

gfx::Color PLMCustomSegment::plm_colorWithRGBHex(unsigned hex)
{
    return gfx::Color::colorWithRed(
        ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0);
}
