/*
 * Lays out one label per letter and turns a touch's height into a section number for the delegate.
 * setIndexs triggers the layout that fixes the band height, and sectionForY later divides by that
 * height. Touch-down and move share one reporting path, so a finger sliding within a band reports
 * the same section repeatedly.
 */
#include "KVCommonLibs/KVShared/Navigation/KVTableViewIndexBar.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

using namespace platform;

std::shared_ptr<KVTableViewIndexBar> KVTableViewIndexBar::create(const gfx::Rect& frame)
{
    return std::shared_ptr<KVTableViewIndexBar>(new KVTableViewIndexBar(frame));
}

void KVTableViewIndexBar::setIndexs(std::vector<std::string> indexs)
{
    indexs_ = std::move(indexs);
    isLayedOut_ = false;
    setNeedsLayout();
    // Laying out at once makes letterHeight and letterLayers current by the time this returns.
    layoutIfNeeded();
}

std::shared_ptr<ui::Label> KVTableViewIndexBar::textLayerWithSize(
    double size, const std::string& string, const gfx::Rect& frame) const
{
    auto layer = ui::Label::create(frame);
    layer->setFont(gfx::Font::fontWithName("ArialMT", size).value_or(gfx::Font::systemFontOfSize(size)));
    layer->setTextAlignment(gfx::TextAlignment::Center);
    layer->setTextColor(UIColorKVAdditions::colorWithHexString("00a1e6").value_or(gfx::Color::blueColor()));
    layer->setText(string);
    // The labels take no touches, so these go to the bar itself.
    layer->setUserInteractionEnabled(false);
    return layer;
}

void KVTableViewIndexBar::layoutSubviews()
{
    View::layoutSubviews();
    // Later layout passes keep the existing bands until setIndexs clears the flag.
    if (isLayedOut_)
        return;
    for (auto& layer : letterLayers_)
        layer->removeFromSuperview();
    letterLayers_.clear();
    double count = static_cast<double>(letters_.size());
    // 26 letters in a bar 260 high get 10 points each and the 11-point font; at 364 high they get
    // 14 and the 12-point font. No letters would otherwise mean dividing by zero.
    letterHeight_ = count > 0 ? frame().size.height / count : 0;
    double fontSize = letterHeight_ < 14 ? 11 : 12;
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        auto layer = textLayerWithSize(fontSize, letters_[i],
            { 0, static_cast<double>(i) * letterHeight_, frame().size.width, letterHeight_ });
        addSubview(layer);
        letterLayers_.push_back(layer);
    }
    isLayedOut_ = true;
}

std::optional<long> KVTableViewIndexBar::sectionForY(double y) const
{
    // No band to touch, no section to name: a bar without letters reports nothing.
    if (letters_.empty())
        return std::nullopt;
    long count = static_cast<long>(letters_.size());
    // With 10-point bands, y = 25 and y = -25 both give 2. A zero band height picks the last
    // letter.
    long r = letterHeight_ > 0
        ? static_cast<long>(std::floor(static_cast<float>(std::fabs(y)) / static_cast<float>(letterHeight_)))
        : count - 1;
    if (r >= count || r < 0)
        r = count - 1;
    // With letters A, B, C and sections A, C, a touch on B falls back to A and returns 0, while C
    // returns 1.
    for (long i = r; i >= 0; --i) {
        auto found = std::find(indexs_.begin(), indexs_.end(), letters_[static_cast<std::size_t>(i)]);
        if (found != indexs_.end())
            return static_cast<long>(found - indexs_.begin());
    }
    return notFound;
}

void KVTableViewIndexBar::sendEventToDelegate(const ui::TouchSet& touches)
{
    if (touches.empty())
        return;
    auto section = sectionForY(touches.front()->locationInView(this).y);
    // Only the empty result stops here; notFound is passed on, so a delegate must check for it
    // before using the value as an index.
    if (!section)
        return;
    if (auto d = delegate_.lock())
        d->tableViewIndexBar(*this, *section);
}

void KVTableViewIndexBar::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    View::touchesBegan(touches, event);
    sendEventToDelegate(touches);
}

void KVTableViewIndexBar::touchesMoved(const ui::TouchSet& touches, const ui::Event& event)
{
    View::touchesMoved(touches, event);
    sendEventToDelegate(touches);
}
