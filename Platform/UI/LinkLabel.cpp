/*
 * Finds the link under a finished touch by laying the label's text out afresh for each query and
 * asking that layout. The touch handler passes a found link to the callback, and leaves touches
 * without one to the base class.
 */
#include "Platform/UI/LinkLabel.h"

#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Touch.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<LinkLabel> LinkLabel::create(const gfx::Rect& frame)
{
    return std::shared_ptr<LinkLabel>(new LinkLabel(frame));
}

LinkLabel::LinkLabel(const gfx::Rect& frame)
    : Label(frame)
{
    setUserInteractionEnabled(true);
}

std::optional<std::string> LinkLabel::linkAtPoint(gfx::Point point) const
{
    const gfx::AttributedString text = attributedText();
    if (text.empty())
        return std::nullopt;
    const gfx::Rect b = bounds();
    gfx::TextLayout layout(text);
    layout.setMaxWidth(b.size.width);
    if (numberOfLines() > 0)
        layout.setNumberOfLines(numberOfLines());
    layout.setAlignment(textAlignment());
    const gfx::Size size = layout.size();
    // Text 20 high in bounds 50 high starts 15 down; text taller than the bounds starts at their
    // top.
    const double top = std::max(0.0, (b.size.height - size.height) / 2);
    return layout.linkAtPoint({ point.x - b.origin.x, point.y - b.origin.y - top });
}

void LinkLabel::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (!touches.empty() && handler_) {
        if (auto link = linkAtPoint(touches.front()->locationInView(this))) {
            // The copy keeps the callable alive should it replace the label's handler while
            // running.
            auto handler = handler_;
            handler(*link);
            return;
        }
    }
    Label::touchesEnded(touches, event);
}

} // namespace platform::ui
