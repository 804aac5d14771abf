#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ContentLayer.h"

#include <string>

namespace platform::ui {

// A layer that draws a text from the top of its bounds, in one font and colour, aligned within its
// width; without wrapping the text stays on one line. Text taller than the bounds is not cut.
class TextLayer : public ContentLayer {
public:
    static std::shared_ptr<TextLayer> create();

    const std::string& string() const { return string_; }
    void setString(std::string text) { string_ = std::move(text); }
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font) { font_ = std::move(font); }
    gfx::Color foregroundColor() const { return foregroundColor_; }
    void setForegroundColor(gfx::Color color) { foregroundColor_ = color; }
    gfx::TextAlignment alignmentMode() const { return alignmentMode_; }
    void setAlignmentMode(gfx::TextAlignment alignment) { alignmentMode_ = alignment; }
    bool isWrapped() const { return wrapped_; }
    void setWrapped(bool wrapped) { wrapped_ = wrapped; }

protected:
    TextLayer();
    void drawContent(gfx::DrawingContext& context) const override;

private:
    std::string string_;
    gfx::Font font_;
    gfx::Color foregroundColor_ = gfx::Color::whiteColor();
    gfx::TextAlignment alignmentMode_ = gfx::TextAlignment::Natural;
    bool wrapped_ = false;
};

} // namespace platform::ui
