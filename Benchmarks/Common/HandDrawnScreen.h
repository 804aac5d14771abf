#pragma once

// A screen drawn by hand, as a careful programmer would draw the same look without a view tree:
// plain cairo and pango calls into one kept bitmap, each text laid out once, each background painted
// once (a box the same colour as the box it lies in is not painted again). The boxes, texts and
// chevrons come from a walk of a laid-out tree done once, outside any timing.
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace handdrawn {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

struct Box {
    gfx::Rect rect;
    gfx::Color color;
};

struct Text {
    gfx::Rect rect;
    std::string text;
    gfx::Font font;
    gfx::Color color;
    gfx::TextAlignment alignment;
    const ui::Label* label;
};

struct Scene {
    std::vector<Box> boxes;
    std::vector<Text> texts;
    std::vector<gfx::Point> chevrons; // the tip of each disclosure chevron
};

inline bool contains(const gfx::Rect& outer, const gfx::Rect& inner)
{
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX()
        && inner.maxY() <= outer.maxY();
}

// The boxes, texts and chevrons the tree shows. `under` is the box painted beneath this view's
// place: a background of the same colour within it adds no pixel, so it is left out.
inline void collect(ui::View& view, ui::View& root, Scene& scene, std::optional<Box> under = std::nullopt)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    gfx::Rect frame = view.convertRectToView(view.bounds(), &root);
    if (auto background = view.backgroundColor(); background && !background->isClear()) {
        const bool adds = !(
            under && background->alpha() >= 1 && under->color == *background && contains(under->rect, frame));
        if (adds)
            scene.boxes.push_back({ frame, *background });
        if (background->alpha() >= 1)
            under = Box { frame, *background };
    }
    if (auto* label = dynamic_cast<ui::Label*>(&view); label && !label->text().empty())
        scene.texts.push_back(
            { frame, label->text(), label->font(), label->textColor(), label->textAlignment(), label });
    if (auto* cell = dynamic_cast<ui::TableViewCell*>(&view);
        cell && cell->accessoryType() == ui::TableViewCellAccessoryType::DisclosureIndicator)
        scene.chevrons.push_back({ frame.maxX() - 15 - 1.5, frame.midY() });
    for (auto& subview : view.subviews())
        collect(*subview, root, scene, under);
}

class Screen {
public:
    Screen(const Scene& scene, int width, int height, double scale)
        : scene_(scene)
        , width_(width)
        , height_(height)
        , scale_(scale)
    {
        // Its pixels come from a mapping of its own, so the anchor leaves the allocator as it found
        // it (a large block freed through malloc changes where the allocator takes the next ones from).
        stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
        bytes_ = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height);
        pixels_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels_ == MAP_FAILED) {
            pixels_ = nullptr;
            return;
        }
        surface_ = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(pixels_), CAIRO_FORMAT_ARGB32, width, height, stride_);
        // A text context set up as a renderer of points would: 72 dpi, unhinted metrics, grey
        // antialiasing.
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        pango_cairo_context_set_resolution(context_, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
        for (const Text& t : scene_.texts) {
            PangoLayout* layout = pango_layout_new(context_);
            pango_layout_set_text(layout, t.text.c_str(), static_cast<int>(t.text.size()));
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, t.font.family().c_str());
            pango_font_description_set_absolute_size(description, t.font.pointSize() * PANGO_SCALE);
            pango_font_description_set_weight(
                description, static_cast<PangoWeight>(static_cast<int>(t.font.weight())));
            pango_layout_set_font_description(layout, description);
            pango_font_description_free(description);
            pango_layout_set_width(layout, static_cast<int>(t.rect.width() * PANGO_SCALE));
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_alignment(layout,
                t.alignment == gfx::TextAlignment::Center      ? PANGO_ALIGN_CENTER
                    : t.alignment == gfx::TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT);
            texts_.push_back({ layout, t.color });
            place(texts_.size() - 1);
        }
    }
    ~Screen()
    {
        for (auto& t : texts_)
            g_object_unref(t.layout);
        if (context_)
            g_object_unref(context_);
        if (fontMap_)
            g_object_unref(fontMap_);
        if (surface_)
            cairo_surface_destroy(surface_);
        if (pixels_)
            munmap(pixels_, bytes_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool ready() const { return surface_ != nullptr; }
    const unsigned char* pixels() const { return static_cast<const unsigned char*>(pixels_); }
    int stride() const { return stride_; }

    void drawFrame()
    {
        cairo_t* cr = cairo_create(surface_);
        cairo_scale(cr, scale_, scale_);
        for (const Box& b : scene_.boxes)
            fillBox(cr, b);
        for (std::size_t i = 0; i < texts_.size(); ++i)
            showText(cr, i);
        strokeChevrons(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface_));
    }

    // The texts of a label, by its index among the scene's texts.
    std::size_t textIndexOf(const ui::Label* label) const
    {
        for (std::size_t i = 0; i < scene_.texts.size(); ++i) {
            if (scene_.texts[i].label == label)
                return i;
        }
        return scene_.texts.size();
    }

    // One text changed: its rectangle (in whole pixels) painted with the box under it and the new
    // text laid out and shown, the rest of the bitmap kept.
    void drawTextChange(std::size_t index, const std::string& text, const gfx::Color& under)
    {
        if (index >= texts_.size())
            return;
        pango_layout_set_text(texts_[index].layout, text.c_str(), static_cast<int>(text.size()));
        place(index);
        const gfx::Rect& r = scene_.texts[index].rect;
        cairo_t* cr = cairo_create(surface_);
        const double x0 = std::floor(r.minX() * scale_), y0 = std::floor(r.minY() * scale_);
        cairo_rectangle(cr, x0, y0, std::ceil(r.maxX() * scale_) - x0, std::ceil(r.maxY() * scale_) - y0);
        cairo_clip(cr);
        cairo_scale(cr, scale_, scale_);
        cairo_set_source_rgba(cr, under.red(), under.green(), under.blue(), under.alpha());
        cairo_paint(cr);
        showText(cr, index);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface_));
    }

private:
    struct Prepared {
        PangoLayout* layout;
        gfx::Color color;
        double x = 0, y = 0;
    };

    // Centred vertically in its rectangle, as a label places its line.
    void place(std::size_t index)
    {
        const gfx::Rect& r = scene_.texts[index].rect;
        int w = 0, h = 0;
        pango_layout_get_size(texts_[index].layout, &w, &h);
        const double lineHeight = static_cast<double>(h) / PANGO_SCALE;
        texts_[index].x = r.minX();
        texts_[index].y = r.minY() + std::max(0.0, (r.height() - lineHeight) / 2);
    }
    static void fillBox(cairo_t* cr, const Box& b)
    {
        cairo_set_source_rgba(cr, b.color.red(), b.color.green(), b.color.blue(), b.color.alpha());
        cairo_rectangle(cr, b.rect.minX(), b.rect.minY(), b.rect.width(), b.rect.height());
        cairo_fill(cr);
    }
    void showText(cairo_t* cr, std::size_t i)
    {
        const Prepared& t = texts_[i];
        cairo_set_source_rgba(cr, t.color.red(), t.color.green(), t.color.blue(), t.color.alpha());
        cairo_move_to(cr, t.x, t.y);
        pango_cairo_show_layout(cr, t.layout);
    }
    void strokeChevrons(cairo_t* cr)
    {
        cairo_set_source_rgb(cr, 199.0 / 255, 199.0 / 255, 204.0 / 255);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const gfx::Point& tip : scene_.chevrons) {
            cairo_move_to(cr, tip.x - 6.5, tip.y - 6.5);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_line_to(cr, tip.x - 6.5, tip.y + 6.5);
            cairo_stroke(cr);
        }
    }

    Scene scene_;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 2;
    int stride_ = 0;
    std::size_t bytes_ = 0;
    void* pixels_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::vector<Prepared> texts_;
};

} // namespace handdrawn
