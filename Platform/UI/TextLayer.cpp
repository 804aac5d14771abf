#include "Platform/UI/TextLayer.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/TextLayout.h"

namespace platform::ui {

std::shared_ptr<TextLayer> TextLayer::create()
{
    return std::shared_ptr<TextLayer>(new TextLayer());
}

// The platform's text layers start in Helvetica at 36 points, white.
TextLayer::TextLayer()
    : font_(gfx::Font::systemFontOfSize(36))
{
}

void TextLayer::drawContent(gfx::DrawingContext& context) const
{
    if (string_.empty())
        return;
    gfx::Rect bounds = this->bounds();
    gfx::TextLayout layout(string_, font_, foregroundColor_);
    layout.setMaxWidth(bounds.size.width);
    layout.setAlignment(alignmentMode_);
    if (!wrapped_)
        layout.setNumberOfLines(1);
    // Not cut at the bounds: a line a little taller than its layer still shows whole, as on the
    // platform, where only a layer that masks to its bounds clips.
    layout.draw(context, bounds.origin);
}

} // namespace platform::ui
