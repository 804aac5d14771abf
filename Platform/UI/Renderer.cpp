#include "Platform/UI/Renderer.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ContentLayer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform::ui {

namespace {

double& scaleSetting()
{
    static double scale = 2.0;
    return scale;
}

// The composer a view's snapshots were last drawn by, kept for its next frame: drawing a screen
// again then touches no new memory and draws only what changed. A few views at a time (a window,
// the alert over it, the keyboard).
struct Backing {
    std::weak_ptr<Responder> view;
    std::unique_ptr<FrameComposer> composer;
};

constexpr std::size_t maxBackings = 4;

std::vector<Backing>& backings()
{
    thread_local std::vector<Backing> kept;
    return kept;
}

Backing* findBacking(View& view)
{
    auto& kept = backings();
    std::erase_if(kept, [](const Backing& b) { return b.view.expired(); });
    for (auto& b : kept) {
        if (b.view.lock().get() == &view)
            return &b;
    }
    return nullptr;
}

// Whether drawing the view paints every pixel of its bitmap with opaque colour (its own opaque
// background over whole pixels), so the bitmap needs no clearing first.
bool coversItsBitmap(const View& view, gfx::Size size, double scale)
{
    auto whole
        = [scale](double points) { return std::fabs(points * scale - std::round(points * scale)) < 1e-9; };
    auto background = view.backgroundColor();
    const Layer& layer = view.layer();
    return background && !background->isPattern() && background->alpha() >= 1 && view.alpha() >= 1
        && layer.opacity() >= 1 && layer.cornerRadius() <= 0 && layer.shadowOpacity() <= 0 && !view.isHidden()
        && view.bounds().size == size && whole(size.width) && whole(size.height);
}

// Whether two rectangles of the frame's bookkeeping (finite or null) share pixels: what
// Rect::intersects answers for them, in a few comparisons kept inline, as the drawing asks it of
// many pairs in each frame.
[[gnu::always_inline]] inline bool overlaps(const gfx::Rect& a, const gfx::Rect& b)
{
    return std::max(a.minX(), b.minX()) < std::min(a.maxX(), b.maxX())
        && std::max(a.minY(), b.minY()) < std::min(a.maxY(), b.maxY()) && !a.isNull() && !b.isNull();
}

void addShape(gfx::DrawingContext& context, const gfx::Rect& rect, double radius)
{
    context.beginPath();
    if (radius > 0)
        context.addRoundedRect(rect, std::min(radius, std::min(rect.size.width, rect.size.height) / 2));
    else
        context.addRect(rect);
}

void fillWithColor(
    gfx::DrawingContext& context, const gfx::Rect& rect, double radius, const gfx::Color& color)
{
    if (color.isPattern()) {
        context.save();
        addShape(context, rect, radius);
        context.clip();
        context.drawTiledImage(*color.patternImage(), rect);
        context.restore();
        return;
    }
    context.setFillColor(color);
    addShape(context, rect, radius);
    context.fillPath();
}

// A soft shadow from rings of falling opacity around the shape, offset like the layer's.
void drawShadow(gfx::DrawingContext& context, const View& view)
{
    const Layer& layer = view.layer();
    gfx::Color color = layer.shadowColor().value_or(gfx::Color::blackColor());
    double opacity = std::clamp(layer.shadowOpacity(), 0.0, 1.0) * color.alpha();
    if (opacity <= 0)
        return;
    gfx::Rect shape = view.bounds().offsetBy(layer.shadowOffset().width, layer.shadowOffset().height);
    double radius = std::max(0.0, layer.shadowRadius());
    int rings = std::max(1, int(std::ceil(radius)));
    context.save();
    for (int i = rings; i >= 0; --i) {
        double spread = radius * i / rings;
        double a = opacity * (1.0 - double(i) / (rings + 1)) / (rings + 1) * 2;
        context.setFillColor(color.colorWithAlphaComponent(std::min(1.0, a)));
        addShape(context, shape.insetBy(-spread, -spread), layer.cornerRadius() + spread);
        context.fillPath();
    }
    context.restore();
}

} // namespace

double Renderer::defaultScale()
{
    return scaleSetting();
}

void Renderer::setDefaultScale(double scale)
{
    if (scale > 0)
        scaleSetting() = scale;
}

std::shared_ptr<gfx::Image> Renderer::snapshot(View& view, double scale)
{
    if (scale <= 0)
        scale = defaultScale();
    view.layoutIfNeeded();
    gfx::Size size = view.bounds().size;
    size.width = std::max(1.0, size.width);
    size.height = std::max(1.0, size.height);
    std::weak_ptr<Responder> weak = view.weak_from_this();
    if (weak.expired()) {
        FrameComposer once;
        return once.compose(size, scale, { { &view, { 0, 0 } } }, std::nullopt);
    }
    Backing* backing = findBacking(view);
    auto& kept = backings();
    if (!backing) {
        if (kept.size() >= maxBackings)
            kept.erase(kept.begin());
        kept.push_back({ weak, std::make_unique<FrameComposer>() });
        backing = &kept.back();
    } else {
        // Most recently used last.
        auto it = kept.begin() + (backing - kept.data());
        std::rotate(it, it + 1, kept.end());
        backing = &kept.back();
    }
    return backing->composer->compose(size, scale, { { &view, { 0, 0 } } }, std::nullopt);
}

void Renderer::invalidateSnapshot(View& view)
{
    if (Backing* backing = findBacking(view))
        backing->composer->invalidate();
}

const FrameComposer* Renderer::snapshotComposer(View& view)
{
    Backing* backing = findBacking(view);
    return backing ? backing->composer.get() : nullptr;
}

bool Renderer::savePNG(View& view, const std::string& path, double scale)
{
    auto image = snapshot(view, scale);
    if (!image)
        return false;
    std::error_code error;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    return image->writePNG(path);
}

void Renderer::render(View& view, gfx::DrawingContext& context)
{
    view.layoutIfNeeded();
    drawTree(view, context, true);
}

// What a clipped frame draws: the views in the order the walk met them, each with the rectangles
// its own drawing and its subtree may touch, and the damage they are tested against.
struct DrawnEntry {
    const View* view;
    std::size_t end; // one past the last of its subtree
    gfx::Rect own; // device pixels
    gfx::Rect subtree;
    // What its own drawing paints besides its background (its drawing's ink and its border), and
    // its shadow, in device pixels; null when nothing.
    gfx::Rect paint;
    gfx::Rect shadow;
    // Its background's device rectangle within its clip, when it is an opaque colour on whole pixels
    // of an upright place (then it paints every pixel of it the same); null otherwise.
    gfx::Rect solid;
    // Whether it is drawn at full opacity, and whether it clips its subviews to a rectangle (or not
    // at all): then what its subviews paint is not blended with it or cut by a shape.
    bool opaque = false;
    bool plainClip = true;
    // Whether the solid background is all of its bounds' pixels (its clip cuts none of them).
    bool solidAll = false;
};

// A rectangle of the bitmap known to hold one opaque colour all over, painted by a view's
// background, and where the list of what was painted since begins.
struct KnownFill {
    gfx::Rect rect;
    gfx::Color color;
    std::size_t since;
};

struct Renderer::Culling {
    const std::vector<DrawnEntry>* order = nullptr;
    const std::vector<gfx::Rect>* damage = nullptr;
    std::vector<const View*>* drawn = nullptr;
    std::size_t next = 0;
    bool mismatch = false;
    // The last view in drawing order whose opaque background covers all of the damage (0: none):
    // what is drawn before it there is painted over, so it is not drawn.
    std::size_t occluder = 0;
    // Backgrounds that would paint a colour over the same colour are left out: the filled
    // rectangles of the views being drawn, and what was painted in the frame in drawing order.
    std::vector<KnownFill> known;
    std::vector<gfx::Rect> painted;
    int layered = 0; // open transparency layers: what is known of the bitmap does not hold in them
    // In a whole frame, the texts of labels and the accessories of cells that nothing drawn after
    // them touches are drawn after the rest, each at its place and in its clip: the texts together,
    // then the accessories together (as a hand-drawn frame paints its boxes, then its texts, then
    // its chevrons, so that cairo's paths for fills, glyphs and strokes each run in one stretch).
    bool defersTexts = false;
    struct DeferredText {
        View* label;
        gfx::DrawingContext::Mark mark;
        std::size_t clip; // in clips
        bool cell; // drawn after the texts
        // A label's drawing worked out when it was put off, so that drawing it is showing its
        // glyphs alone (as the hand-drawn frame's texts are), when it is that.
        bool prepared;
        Label::PreparedDrawing drawing;
    };
    struct DeferredClip {
        std::uint64_t identity;
        std::vector<gfx::Rect> region;
    };
    // Kept from frame to frame with their storage; counts of those in use.
    std::vector<DeferredText> deferred;
    std::vector<DeferredClip> clips;
    std::size_t deferredCount = 0, clipCount = 0;

    // The entries of the views being drawn (the superviews of the one drawing now) whose own
    // drawing paints something: what they draw over their subviews and their borders come later.
    // Kept from frame to frame with its storage.
    std::vector<std::size_t> painters;

    // Whether the label at the entry can be drawn after everything else: nothing drawn after its
    // text (its subviews, the views after it, its superviews' drawing over their subviews and their
    // borders) paints where the text does.
    bool canDefer(std::size_t at) const
    {
        const auto& entries = *order;
        const gfx::Rect& text = entries[at].paint;
        if (text.isNull() || text.isEmpty())
            return false;
        for (const std::size_t i : painters) {
            if (overlaps(entries[i].paint, text))
                return false;
        }
        for (std::size_t i = at + 1; i < entries.size(); ++i) {
            const DrawnEntry& e = entries[i];
            if (!overlaps(e.subtree, text)) {
                i = e.end - 1;
                continue;
            }
            if (overlaps(e.own, text) || overlaps(e.shadow, text) || overlaps(e.paint, text))
                return false;
        }
        return true;
    }

    // Puts the label's or cell's drawing off when it can be: false when it is to be drawn now.
    // The mark, when given, is the context's as it would be at the view's drawing.
    bool deferText(View& label, gfx::DrawingContext& context, std::size_t at, bool cell = false,
        const gfx::DrawingContext::Mark* given = nullptr)
    {
        if (!defersTexts || layered > 0 || !canDefer(at))
            return false;
        const std::uint64_t identity = context.clipIdentity();
        if (clipCount == 0 || clips[clipCount - 1].identity != identity) {
            std::optional<std::vector<gfx::Rect>> region = context.clipRegion();
            if (!region)
                return false;
            if (clipCount == clips.size())
                clips.emplace_back();
            clips[clipCount].identity = identity;
            clips[clipCount].region.swap(*region);
            ++clipCount;
        }
        if (deferredCount == deferred.size())
            deferred.emplace_back();
        DeferredText& d = deferred[deferredCount++];
        d.label = &label;
        d.mark = given ? *given : context.mark();
        d.clip = clipCount - 1;
        d.cell = cell;
        d.prepared = !cell
            && static_cast<Label&>(label).prepareDrawing(context, d.mark.deviceTransform(), d.drawing);
        return true;
    }

    // In a whole frame, the opaque backgrounds that fill all of their view's whole pixels are
    // painted in runs, by their device rectangles, as the hand-drawn frame paints its boxes: each
    // run is painted before anything else is drawn or the clip changes, so every pixel ends as
    // painting each in its turn leaves it. Kept from frame to frame with its storage.
    std::vector<gfx::DrawingContext::DeviceFill> fills;
    // Whether the view's background can join the run: its opaque colour fills every whole pixel
    // of its bounds, which lie within its clip, outside any transparency layer, at full alpha.
    bool canQueueFill(const DrawnEntry& entry, const gfx::DrawingContext& context) const
    {
        return defersTexts && layered == 0 && entry.solidAll && context.alpha() >= 1
            && context.blendMode() == gfx::BlendMode::Normal;
    }
    void flushFills(gfx::DrawingContext& context)
    {
        if (fills.empty())
            return;
        context.fillDeviceRects(fills);
        fills.clear();
    }

    // Draws the texts put off, then the cells' accessories, each at its place and in its clip; the
    // context is as it was after. The two may change places: each put off is touched by nothing
    // drawn after it in the tree's order, the other kind too.
    void drawDeferred(gfx::DrawingContext& context)
    {
        flushFills(context);
        if (deferredCount == 0)
            return;
        context.save();
        std::size_t clip = std::string::npos;
        for (const bool cells : { false, true }) {
            for (std::size_t k = 0; k < deferredCount; ++k) {
                const DeferredText& d = deferred[k];
                if (d.cell != cells)
                    continue;
                if (d.clip != clip) {
                    clip = d.clip;
                    context.setClipRegion(clips[clip].region);
                }
                // A label worked out ahead sets the whole transform it draws in; its colour and
                // alpha were taken from the mark then, and the blend is the mark's.
                if (d.prepared && context.blendMode() == d.mark.blend
                    && static_cast<Label*>(d.label)->drawPrepared(context, d.drawing))
                    continue;
                context.restoreMark(d.mark);
                gfx::DrawingContext::pushContext(context);
                d.label->drawRect(context, d.label->bounds());
                gfx::DrawingContext::popContext();
            }
        }
        context.restore();
        deferredCount = 0;
        clipCount = 0;
    }

    void paint(const gfx::Rect& r)
    {
        if (!r.isNull() && !r.isEmpty() && !known.empty())
            painted.push_back(r);
    }
    // Whether a background of the colour over the rectangle would change no pixel.
    bool alreadyFilled(const gfx::Rect& r, const gfx::Color& color) const
    {
        if (layered > 0 || r.isNull())
            return false;
        for (auto k = known.rbegin(); k != known.rend(); ++k) {
            if (!(k->color == color) || r.minX() < k->rect.minX() || r.minY() < k->rect.minY()
                || r.maxX() > k->rect.maxX() || r.maxY() > k->rect.maxY())
                continue;
            bool touched = false;
            for (std::size_t i = k->since; i < painted.size() && !touched; ++i)
                touched = overlaps(painted[i], r);
            if (!touched)
                return true;
        }
        return false;
    }

    bool touches(const gfx::Rect& r) const
    {
        if (r.isEmpty())
            return false;
        for (const gfx::Rect& d : *damage) {
            if (overlaps(d, r))
                return true;
        }
        return false;
    }
};

void Renderer::drawTree(View& view, gfx::DrawingContext& context, bool isRoot, Culling* culling)
{
    double alpha = view.alpha() * view.layer().opacity();
    if (view.isHidden() || alpha <= 0.001)
        return;
    bool drawsOwn = true;
    bool occluded = false;
    const DrawnEntry* entry = nullptr;
    if (culling && !culling->mismatch) {
        const auto& order = *culling->order;
        if (culling->next >= order.size() || order[culling->next].view != &view) {
            // The tree is not the one walked: the frame is drawn again whole. The texts put off are
            // drawn now, before anything the walk does not know of.
            culling->mismatch = true;
            culling->drawDeferred(context);
        } else {
            const std::size_t at = culling->next;
            entry = &order[at];
            ++culling->next;
            // A subtree wholly drawn before the view that covers the damage is painted over.
            if (!culling->touches(entry->subtree) || entry->end <= culling->occluder) {
                culling->next = entry->end;
                return;
            }
            // Below the covering view: only what it draws over its subviews shows.
            occluded = at < culling->occluder;
            drawsOwn = culling->touches(entry->own);
        }
    }
    // What is known of the bitmap holds only while the walk's entries describe what is drawn.
    const bool tracks = entry && culling && !culling->mismatch;
    const bool plain = typeid(view) == typeid(View);
    const bool label = !plain && typeid(view) == typeid(Label);
    const bool cell = !plain && !label && typeid(view) == typeid(TableViewCell);
    // A view under the covering one only draws over its subviews, and is not counted.
    if (drawsOwn && !occluded && culling && culling->drawn)
        culling->drawn->push_back(&view);
    const gfx::Rect bounds = view.bounds();
    const Layer& layer = view.layer();
    const bool bordered = layer.borderWidth() > 0 && !layer.borderColor().isClear();
    // A label or plain view of a whole frame drawn with nothing around its own drawing: no fading,
    // subviews, clip, sublayers, shadow or border.
    const bool bareLeaf = (label || plain) && tracks && culling->defersTexts && culling->layered == 0
        && alpha >= 0.999 && drawsOwn && !occluded && !isRoot && view.subviews().empty()
        && !view.clipsToBounds() && layer.sublayers().empty() && layer.shadowOpacity() <= 0 && !bordered;

    // A label that shows nothing but its text, put off, needs nothing of the context now: its
    // place is worked out by the context's arithmetic on a mark, and the context is left alone.
    if (label && bareLeaf && culling->touches(entry->paint) && view.transform().isIdentity()
        && !(view.backgroundColor() && !view.backgroundColor()->isClear())) {
        gfx::DrawingContext::Mark placed = context.mark();
        const gfx::Rect b = view.bounds();
        const gfx::Point center = view.center();
        const gfx::Point anchor = layer.anchorPoint();
        placed.translate(center.x, center.y);
        placed.translate(-b.origin.x - b.size.width * anchor.x, -b.origin.y - b.size.height * anchor.y);
        if (culling->deferText(view, context, culling->next - 1, false, &placed)) {
            culling->paint(entry->paint);
            return;
        }
    }

    // Nor does a plain view of no subviews whose background, if any, joins the run of backgrounds.
    if (plain && bareLeaf) {
        const auto& background = view.backgroundColor();
        const bool paints = background && !background->isClear();
        if (!paints || culling->canQueueFill(*entry, context)) {
            if (paints && !culling->alreadyFilled(entry->solid, *background)) {
                culling->fills.push_back({ entry->solid, *background });
                culling->paint(entry->own);
            }
            culling->paint(entry->paint);
            return;
        }
    }

    // A view that fades needs a state of its own; any other changes only what the mark sets back.
    bool layered = alpha < 0.999;
    // Backgrounds waiting to be painted are painted before anything but another joins them.
    const auto flush = [&] {
        if (culling)
            culling->flushFills(context);
    };
    std::optional<gfx::DrawingContext::Mark> mark;
    if (layered) {
        flush();
        context.save();
    } else
        mark.emplace(context.mark());
    if (isRoot) {
        context.translate(-bounds.origin.x, -bounds.origin.y);
    } else {
        gfx::Point center = view.center();
        context.translate(center.x, center.y);
        if (!view.transform().isIdentity())
            context.concat(view.transform());
        gfx::Point anchor = layer.anchorPoint();
        context.translate(-bounds.origin.x - bounds.size.width * anchor.x,
            -bounds.origin.y - bounds.size.height * anchor.y);
    }
    if (layered) {
        if (tracks)
            culling->paint(entry->subtree);
        if (culling)
            ++culling->layered;
        context.setAlpha(context.alpha() * alpha);
        context.beginTransparencyLayer();
    }

    if (drawsOwn && !occluded && layer.shadowOpacity() > 0) {
        if (tracks)
            culling->paint(entry->shadow);
        flush();
        drawShadow(context, view);
    }
    bool pushedFill = false;
    if (const auto& background = view.backgroundColor(); background && !background->isClear()) {
        if (drawsOwn && !occluded) {
            // A background the same colour as the one painted under it, with nothing painted over
            // that since, changes no pixel.
            const bool same
                = tracks && !entry->solid.isNull() && culling->alreadyFilled(entry->solid, *background);
            if (!same) {
                if (tracks && culling->canQueueFill(*entry, context)) {
                    context.setFillColor(*background);
                    culling->fills.push_back({ entry->solid, *background });
                } else {
                    flush();
                    fillWithColor(context, bounds, layer.cornerRadius(), *background);
                }
                if (tracks)
                    culling->paint(entry->own);
            } else if (!background->isPattern()) {
                context.setFillColor(*background);
            }
            if (tracks && !entry->solid.isNull() && culling->layered == 0) {
                culling->known.push_back({ entry->solid, *background, culling->painted.size() });
                pushedFill = true;
            }
        } else if (!background->isPattern()) {
            context.setFillColor(*background); // what the subviews' drawing starts with
        }
    }
    if (tracks && drawsOwn)
        culling->paint(entry->paint);

    // Only a clipping view needs a state of its own for its subviews.
    bool clips = view.clipsToBounds();
    if (clips) {
        flush();
        context.save();
        addShape(context, bounds, layer.cornerRadius());
        context.clip();
    }
    // A plain view draws nothing of its own; a view whose recorded drawing lies outside what is
    // drawn again is not asked to draw.
    const bool content = drawsOwn && (!tracks || culling->touches(entry->paint));
    if (content && !plain && !occluded) {
        // A label shows its text inside a cairo save of its own and sets nothing of the context, and
        // a cell sets no more than its colours and its line's width, caps and joins, so a mark is
        // enough to set back what their drawing could change; any other view gets a save. A cell
        // draws its accessory alone, from its own state (a vouched-for cell's asks for display when
        // it changes); it may be put off like a label's text.
        // A view's own border is drawn after its drawing, so one with a border draws it now.
        if (!((label || cell) && tracks && !bordered
                && culling->deferText(view, context, culling->next - 1, cell))) {
            flush();
            std::optional<gfx::DrawingContext::Mark> own;
            if (label || cell)
                own.emplace(context.mark());
            else
                context.save();
            gfx::DrawingContext::pushContext(context);
            view.drawRect(context, bounds);
            gfx::DrawingContext::popContext();
            if (own)
                context.restoreMark(*own);
            else
                context.restore();
        }
    }
    if (content && !occluded && !layer.sublayers().empty()) {
        // Copied: a layer's drawing must not see the list change under it.
        flush();
        auto sublayers = layer.sublayers();
        for (auto& sublayer : sublayers)
            sublayer->draw(context);
    }

    // By index, each subview held while it draws: drawing that changes the list is caught as a
    // tree that does not match the walk.
    const auto& subviews = view.subviews();
    const bool painter = tracks && culling->defersTexts && !subviews.empty() && !entry->paint.isEmpty();
    if (painter)
        culling->painters.push_back(culling->next - 1);
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        std::shared_ptr<View> subview = subviews[i];
        drawTree(*subview, context, false, culling);
    }
    if (painter)
        culling->painters.pop_back();
    if (content && !plain) {
        // A label and a cell draw nothing over their subviews.
        if (!(label || cell))
            flush();
        view.drawOverSubviews(context);
    }
    if (clips) {
        flush();
        context.restore();
    }
    if (pushedFill)
        culling->known.pop_back();

    if (drawsOwn && layer.borderWidth() > 0 && !layer.borderColor().isClear()) {
        flush();
        double w = layer.borderWidth();
        context.setStrokeColor(layer.borderColor());
        context.setLineWidth(w);
        addShape(context, bounds.insetBy(w / 2, w / 2), std::max(0.0, layer.cornerRadius() - w / 2));
        context.strokePath();
    }

    if (layered) {
        flush();
        context.endTransparencyLayer();
        if (culling)
            --culling->layered;
    }
    // A save its drawing left open closes here, and with it a clip.
    if (isRoot || context.saveDepth() > (mark ? mark->depth : 0))
        flush();
    if (mark)
        context.restoreMark(*mark);
    else
        context.restore();
}

// ---- FrameComposer

namespace {

// A colour as the key holds it.
struct ColorKey {
    double red = 0, green = 0, blue = 0, alpha = 0;
    const void* pattern = nullptr;
    bool present = false;
};

ColorKey colorKey(const std::optional<gfx::Color>& color)
{
    ColorKey key;
    // Zeroed padding too: keys are compared bytewise.
    std::memset(static_cast<void*>(&key), 0, sizeof key);
    if (color) {
        key.red = color->red();
        key.green = color->green();
        key.blue = color->blue();
        key.alpha = color->alpha();
        key.pattern = color->patternImage().get();
        key.present = true;
    }
    return key;
}

// Everything of a view's own that decides its pixels besides its drawing: its place, clip, opacity,
// position among its siblings, bounds and style. Compared bytewise (it is zeroed first, padding too).
struct NodeKey {
    gfx::AffineTransform ctm;
    gfx::Rect clip;
    double alpha;
    std::size_t index;
    gfx::Rect bounds;
    ColorKey fill, background, border, shadow;
    double cornerRadius, borderWidth, shadowOpacity, shadowRadius;
    gfx::Size shadowOffset;
    bool masks;
};

// What the walk marks on every node it meets, taken-over ones too, kept apart from the rest of the
// node so that a walk that takes most of the tree over touches little memory.
struct NodeMark {
    const View* address = nullptr;
    std::uint64_t seen = 0; // the last walk that met it (0: never)
    std::size_t position = 0; // in the last frame's walk
};

// What the walk keeps of a view from one frame to the next.
struct WalkedNode {
    std::weak_ptr<Responder> view; // tells a new view at an old address
    NodeKey key;
    unsigned long displays = 0;
    gfx::DrawingRecord content;
    gfx::Rect extent = gfx::Rect::null(); // device pixels its own drawing may touch
    // What the walk came in with (the superview's place, the fill under it, whether it was a root)
    // and the subtree's change stamp then: when they are the same again, and no view of the
    // subtree draws unvouched for, the subtree is taken over from the last walk without a look.
    gfx::AffineTransform parentCtm;
    ColorKey inheritedFill;
    bool root = false;
    std::uint64_t stamp = 0;
    std::size_t unvouched = 0; // views of its subtree whose drawing is compared each frame
    bool compared = false; // its own drawing was compared in the last walk
};

gfx::Rect toDevice(const gfx::AffineTransform& ctm, const gfx::Rect& rect, double scale)
{
    gfx::Rect r = ctm.apply(rect);
    return { r.minX() * scale, r.minY() * scale, r.width() * scale, r.height() * scale };
}

// A rectangle of device pixels in the frame's points.
gfx::Rect toPoints(const gfx::Rect& device, double scale)
{
    return { device.minX() / scale, device.minY() / scale, device.width() / scale, device.height() / scale };
}

// Whether a view's own drawing is known to change only with a display request or with its style:
// a plain view draws nothing of its own, a label asks for display whenever what it shows changes.
// Exact classes only: a subclass may draw from state of its own.
bool vouchedFor(const View& view)
{
    if (!view.layer().sublayers().empty())
        return false;
    const std::type_info& type = typeid(view);
    if (type == typeid(View) || type == typeid(Label) || type == typeid(Window)
        || type == typeid(ApplicationWindow))
        return true;
    // A cell asks for display when its accessory changes; a tinted accessory follows the tint of
    // the views above it, which asks for nothing.
    if (type == typeid(TableViewCell))
        return !static_cast<const TableViewCell&>(view).drawsWithTint();
    // Scroll bars fade by the clock; hidden they stay so until the view asks for display.
    if (type == typeid(ScrollView) || type == typeid(TableView))
        return static_cast<const ScrollView&>(view).scrollIndicatorOpacity() <= 0;
    // An image view with nothing to show asks for display when it is given something.
    if (type == typeid(ImageView))
        return static_cast<const ImageView&>(view).showsNothing();
    return false;
}

bool operator==(const ColorKey& a, const ColorKey& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The device pixels a view's own drawing may touch: the whole pixels its bounds touch (a fill's
// antialiasing and a border drawn inside stay within them) and its shadow, within its clip, and
// the ink of its drawing.
gfx::Rect ownExtent(
    const gfx::Rect& boundsDevice, const gfx::Rect& shadowExtent, const gfx::Rect& clip, const gfx::Rect& ink)
{
    gfx::Rect extent = boundsDevice.integral();
    if (!shadowExtent.isNull())
        extent = extent.unionWith(shadowExtent);
    extent = extent.intersection(clip);
    if (!ink.isNull())
        extent = extent.unionWith(ink);
    return extent;
}

// What a view's own drawing paints besides its background and shadow: its drawing's ink and its border.
gfx::Rect ownPaint(
    const View& view, const gfx::Rect& boundsDevice, const gfx::Rect& clip, const gfx::Rect& ink)
{
    const Layer& layer = view.layer();
    if (layer.borderWidth() > 0 && !layer.borderColor().isClear())
        return ink.unionWith(boundsDevice.integral().intersection(clip));
    return ink;
}

bool touchesRect(const gfx::Rect& r, const gfx::Rect& d)
{
    return !r.isNull() && !r.isEmpty() && r.intersects(d);
}

} // namespace

struct FrameComposer::Impl {
    // The nodes, found by address or, as the tree seldom changes, by their place in the last walk.
    std::vector<WalkedNode> store;
    std::vector<NodeMark> marks; // by slot, as store
    std::vector<std::size_t> freeSlots;
    std::unordered_map<const void*, std::size_t> slotOf;
    std::vector<std::size_t> lastOrder, nextOrder; // slots in walk order
    std::size_t cursor = 0;
    std::vector<DrawnEntry> order, lastEntries; // this walk's and the last, by walk position
    std::unique_ptr<gfx::DrawingContext> context;
    std::unique_ptr<gfx::DrawingContext> probe;
    gfx::Size size;
    double scale = 0;
    gfx::Rect frameRect;
    std::vector<gfx::Rect> damage;
    gfx::DrawingRecord recorded;
    WalkedNode overlay;
    std::uint64_t frame = 0;
    std::size_t seenNow = 0; // nodes this walk has met
    std::vector<KnownFill> known; // the culling's, kept from frame to frame
    std::vector<gfx::Rect> painted;
    std::vector<Renderer::Culling::DeferredText> deferred;
    std::vector<Renderer::Culling::DeferredClip> clips;
    std::vector<std::size_t> painters;

    // The node of a view: the one met at this place in the last walk, else the one at its address,
    // else a new one.
    std::size_t slotFor(const View& view)
    {
        if (cursor < lastOrder.size() && marks[lastOrder[cursor]].address == &view)
            return lastOrder[cursor++];
        if (auto it = slotOf.find(&view); it != slotOf.end()) {
            cursor = marks[it->second].position + 1;
            return it->second;
        }
        std::size_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            store[slot] = WalkedNode {};
            marks[slot] = NodeMark {};
        } else {
            slot = store.size();
            store.emplace_back();
            marks.emplace_back();
        }
        marks[slot].address = &view;
        slotOf[&view] = slot;
        return slot;
    }

    void clearNodes()
    {
        store.clear();
        marks.clear();
        freeSlots.clear();
        slotOf.clear();
        lastOrder.clear();
        nextOrder.clear();
        lastEntries.clear();
    }

    void addDamage(gfx::Rect r)
    {
        if (r.isNull() || r.isEmpty())
            return;
        r = r.integral().intersection(frameRect);
        if (r.isNull() || r.isEmpty())
            return;
        // Overlapping rectangles merge, so each pixel is drawn once.
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = damage.begin(); it != damage.end(); ++it) {
                if (it->intersects(r)) {
                    r = r.unionWith(*it);
                    damage.erase(it);
                    merged = true;
                    break;
                }
            }
        }
        damage.push_back(r);
        if (damage.size() > 12) {
            gfx::Rect all = gfx::Rect::null();
            for (const gfx::Rect& d : damage)
                all = all.unionWith(d);
            damage = { all };
        }
    }

    // The last entry in drawing order whose background paints every pixel of the damage with an
    // opaque colour, seen through opaque ancestors that clip (if at all) to rectangles; 0 when none.
    std::size_t coveringEntry()
    {
        std::size_t found = 0;
        open.clear();
        if (damage.empty())
            return found;
        for (std::size_t i = 0; i < order.size(); ++i) {
            while (!open.empty() && order[open.back().first].end <= i)
                open.pop_back();
            const DrawnEntry& entry = order[i];
            // A background lies within its view's subtree rectangle: a subtree that does not hold all
            // of the damage holds no covering view, so it is passed over whole.
            bool holds = true;
            for (const gfx::Rect& d : damage)
                holds = holds && entry.subtree.contains(d);
            if (!holds) {
                i = entry.end - 1;
                continue;
            }
            const bool seenWhole = open.empty() || open.back().second;
            if (seenWhole && entry.opaque && !entry.solid.isNull()) {
                bool covers = !damage.empty();
                for (const gfx::Rect& d : damage)
                    covers = covers && entry.solid.contains(d);
                if (covers)
                    found = i;
            }
            open.emplace_back(i, seenWhole && entry.opaque && entry.plainClip);
        }
        return found;
    }
    std::vector<std::pair<std::size_t, bool>> open;

    // Records the view's own drawing (its drawRect, layers and what it draws over its subviews) as
    // the renderer would draw it at this place.
    void record(View& view, const gfx::AffineTransform& ctm, const gfx::Rect& clip, const gfx::Color& fill,
        gfx::DrawingContext::Recorded detail)
    {
        recorded.clear();
        if (clip.isNull() || clip.isEmpty())
            return;
        gfx::DrawingContext& p = *probe;
        p.startRecording(recorded, ctm, clip, detail);
        p.setFillColor(fill);
        p.save();
        gfx::DrawingContext::pushContext(p);
        view.drawRect(p, view.bounds());
        gfx::DrawingContext::popContext();
        p.restore();
        auto sublayers = view.layer().sublayers();
        for (auto& sublayer : sublayers)
            sublayer->draw(p);
        view.drawOverSubviews(p);
        p.stopRecording();
    }

    // A record of a plain label's drawing of its ink alone, as record() makes it, from where its
    // laid-out text can paint: its drawing is that one text, so nothing needs recording. False
    // when that is not known without drawing.
    bool recordLabel(Label& label, const gfx::AffineTransform& ctm, const gfx::Rect& clip)
    {
        recorded.clear();
        if (clip.isNull() || clip.isEmpty())
            return true;
        // The device transform a recording sets: the place, then the scale.
        const gfx::AffineTransform m { ctm.a * scale, ctm.b * scale, ctm.c * scale, ctm.d * scale,
            ctm.tx * scale, ctm.ty * scale };
        const std::optional<gfx::Rect> reach = label.textReach(m);
        if (!reach)
            return false;
        recorded.changing = true;
        if (reach->isNull())
            return true;
        // The whole pixels its reach touches, within the frame (a recording's clip) and the clip.
        const gfx::Rect r = reach->standardized();
        const gfx::Rect device
            = gfx::DrawingContext::devicePixelsOf(r.minX(), r.minY(), r.maxX(), r.maxY(), m);
        if (!std::isfinite(device.origin.x) || !std::isfinite(device.origin.y)
            || !std::isfinite(device.size.width) || !std::isfinite(device.size.height))
            return false;
        const gfx::Rect shown = device.intersection(frameRect).intersection(clip.standardized());
        if (!shown.isNull() && !shown.isEmpty())
            recorded.ink = shown;
        return true;
    }

    struct Walked {
        gfx::Rect subtree;
        std::size_t unvouched;
    };

    // Takes the subtree of a node over from the last walk as it was: its entries, moved to where
    // they fall in this one, and its nodes marked seen.
    Walked takeOver(std::size_t slot)
    {
        const std::size_t from = marks[slot].position;
        const std::size_t count = lastEntries[from].end - from;
        const std::size_t base = order.size();
        order.insert(order.end(), lastEntries.begin() + static_cast<std::ptrdiff_t>(from),
            lastEntries.begin() + static_cast<std::ptrdiff_t>(from + count));
        if (base != from) {
            for (std::size_t k = base; k < base + count; ++k)
                order[k].end = order[k].end - from + base;
        }
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t s = lastOrder[from + k];
            NodeMark& n = marks[s];
            if (n.seen != frame)
                ++seenNow;
            n.seen = frame;
            n.position = nextOrder.size();
            nextOrder.push_back(s);
        }
        cursor = from + count;
        return { lastEntries[from].subtree, 0 };
    }

    // Walks a visible view and its subtree; answers the device rectangle the subtree may touch.
    Walked walk(View& view, const gfx::AffineTransform& parent, bool isRoot, const gfx::Rect& clip,
        const gfx::Color& inheritedFill, std::size_t index)
    {
        const double alpha = view.alpha() * view.layer().opacity();
        if (view.isHidden() || alpha <= 0.001)
            return { gfx::Rect::null(), 0 };
        const std::uint64_t stamp = view.subtreeChangeStamp();
        const ColorKey inherited = colorKey(inheritedFill);
        const std::size_t slot = slotFor(view);
        {
            WalkedNode& node = store[slot];
            if (marks[slot].seen != 0 && node.stamp == stamp && node.unvouched == 0 && node.root == isRoot
                && node.key.index == index && node.key.clip == clip && node.parentCtm == parent
                && node.inheritedFill == inherited && node.view.lock().get() == &view)
                return takeOver(slot);
        }

        const gfx::Rect bounds = view.bounds();
        const Layer& layer = view.layer();
        gfx::AffineTransform ctm;
        if (isRoot) {
            ctm = parent.translated(-bounds.origin.x, -bounds.origin.y);
        } else {
            gfx::Point center = view.center();
            ctm = parent.translated(center.x, center.y);
            if (!view.transform().isIdentity())
                ctm = view.transform().concat(ctm);
            gfx::Point anchor = layer.anchorPoint();
            ctm = ctm.translated(-bounds.origin.x - bounds.size.width * anchor.x,
                -bounds.origin.y - bounds.size.height * anchor.y);
        }
        const auto& background = view.backgroundColor();
        const bool solid = background && !background->isClear() && !background->isPattern();
        const gfx::Color fill = solid ? *background : inheritedFill;

        NodeKey key;
        std::memset(static_cast<void*>(&key), 0, sizeof key);
        key.ctm = ctm;
        key.clip = clip;
        key.alpha = alpha;
        key.index = index;
        key.bounds = bounds;
        key.fill = colorKey(fill);
        key.background = colorKey(background);
        key.border = colorKey(layer.borderColor());
        key.shadow = colorKey(layer.shadowColor());
        key.cornerRadius = layer.cornerRadius();
        key.borderWidth = layer.borderWidth();
        key.shadowOpacity = layer.shadowOpacity();
        key.shadowRadius = layer.shadowRadius();
        key.shadowOffset = layer.shadowOffset();
        key.masks = layer.masksToBounds();

        WalkedNode& node = store[slot];
        const bool fresh = marks[slot].seen == 0 || node.view.lock().get() != &view;
        if (fresh) {
            // A view gone since, at the same address: what it showed goes too.
            if (marks[slot].seen != 0)
                addDamage(node.extent);
            node = WalkedNode {};
            marks[slot] = NodeMark { &view, 0, 0 };
            node.view = view.weak_from_this();
        }
        const bool vouched = vouchedFor(view);
        bool changed = fresh || std::memcmp(&node.key, &key, sizeof key) != 0
            || (vouched && node.displays != view.displayRequestCount());
        const gfx::Rect boundsDevice = toDevice(ctm, bounds, scale);
        const gfx::Rect contentClip = view.clipsToBounds() ? clip.intersection(boundsDevice) : clip;
        // A view just vouched for is compared once more: it may have changed as it stopped being
        // compared (scroll bars fading out).
        if (!vouched || changed || node.compared) {
            // A drawing known to have changed is compared with nothing now, nor later while it is
            // vouched for: only where it paints is wanted.
            record(view, ctm, contentClip, fill,
                vouched && changed ? gfx::DrawingContext::Recorded::InkOnly
                                   : gfx::DrawingContext::Recorded::Everything);
            if (!changed)
                changed = !recorded.sameAs(node.content);
        }
        gfx::Rect shadowExtent = gfx::Rect::null();
        if (layer.shadowOpacity() > 0) {
            double spread = std::max(0.0, layer.shadowRadius()) + 1;
            gfx::Rect shadow = bounds.offsetBy(layer.shadowOffset().width, layer.shadowOffset().height)
                                   .insetBy(-spread, -spread);
            shadowExtent = toDevice(ctm, shadow, scale).insetBy(-1, -1).intersection(clip);
        }
        if (changed) {
            const gfx::Rect extent = ownExtent(boundsDevice, shadowExtent, clip, recorded.ink);
            if (!fresh)
                addDamage(node.extent);
            addDamage(extent);
            node.extent = extent;
            node.key = key;
            std::swap(node.content, recorded);
        }
        node.displays = view.displayRequestCount();
        node.compared = !vouched;
        if (marks[slot].seen != frame)
            ++seenNow;
        marks[slot].seen = frame;
        marks[slot].position = nextOrder.size();
        node.parentCtm = parent;
        node.inheritedFill = inherited;
        node.root = isRoot;
        node.stamp = stamp;
        nextOrder.push_back(slot);

        const std::size_t at = order.size();
        const gfx::Rect extentNow = node.extent;
        DrawnEntry entry { &view, 0, extentNow, extentNow,
            ownPaint(view, boundsDevice, clip, node.content.ink), shadowExtent, gfx::Rect::null() };
        // An opaque colour on an upright place paints its whole pixels alike (its edge pixels too
        // when they are whole).
        if (solid && background->alpha() >= 1 && layer.cornerRadius() <= 0 && ctm.b == 0 && ctm.c == 0) {
            const gfx::Rect inner { std::ceil(boundsDevice.minX() - 1e-9),
                std::ceil(boundsDevice.minY() - 1e-9),
                std::floor(boundsDevice.maxX() + 1e-9) - std::ceil(boundsDevice.minX() - 1e-9),
                std::floor(boundsDevice.maxY() + 1e-9) - std::ceil(boundsDevice.minY() - 1e-9) };
            const gfx::Rect outer = boundsDevice.integral();
            if (inner == outer && !inner.isEmpty()) {
                entry.solid = inner.intersection(clip);
                entry.solidAll = entry.solid == inner;
            }
        }
        entry.opaque = alpha >= 0.999;
        entry.plainClip = !view.clipsToBounds() || (layer.cornerRadius() <= 0 && ctm.b == 0 && ctm.c == 0);
        order.push_back(entry);
        gfx::Rect subtree = extentNow;
        std::size_t unvouched = vouched ? 0 : 1;
        const gfx::Rect childClip = view.clipsToBounds() ? clip.intersection(boundsDevice) : clip;
        const auto& subviews = view.subviews();
        for (std::size_t i = 0; i < subviews.size(); ++i) {
            Walked child = walk(*subviews[i], ctm, false, childClip, fill, i);
            subtree = subtree.unionWith(child.subtree);
            unvouched += child.unvouched;
        }
        order[at].end = order.size();
        order[at].subtree = subtree;
        // The node may have moved: the store grows while the subtree is walked.
        store[slot].unvouched = unvouched;
        return { subtree, unvouched };
    }

    // ---- The short frame: labels whose text changed, drawn straight into the kept frame.

    // What the last walked frame saw of the tree's changes, and whether a frame can follow it
    // without a walk: one root, no overlay, no view whose drawing is compared frame by frame.
    std::uint64_t changesSeen = 0;
    std::uint64_t displaysSeen = 0;
    bool shortable = false;
    const View* shortRoot = nullptr;
    gfx::Point shortOrigin;
    std::optional<gfx::Color> shortBackground;

    // A label drawn again by the short frame.
    struct Redraw {
        View* view;
        std::size_t slot;
        std::size_t at; // its entry
        gfx::Rect reach; // device pixels: where it was and where it is now
        gfx::Rect painted; // device pixels: where its drawing painted and paints now, within the reach
        gfx::Rect damage; // what of them is drawn again
        gfx::Rect extent;
        gfx::DrawingRecord content;
        std::size_t cover; // the entry whose opaque background lies under all of the damage
        std::vector<std::size_t> chain; // the entries of its superviews, the root first
        // Opaque backgrounds on whole pixels that paint part of the damage after the cover, before
        // the label and after it: each paints its pixels the same whatever lies under them.
        struct Fill {
            std::size_t entry;
            gfx::Rect rect; // device pixels
            gfx::Color color;
        };
        std::vector<Fill> under, over;
        // What the plan above was made for, in the walk it was made after (0: none).
        std::uint64_t plannedWalk = 0;
        const View* plannedView = nullptr;
        std::size_t plannedAt = 0;
        gfx::Rect plannedReach, plannedDamage;
    };
    std::vector<Redraw> redraws;
    std::size_t redrawCount = 0;

    // The last entry up to `at` whose opaque background paints every pixel of the rectangle, seen
    // through opaque superviews that clip (if at all) to rectangles; none: npos.
    std::size_t coverFor(std::size_t at, const gfx::Rect& d)
    {
        std::size_t found = std::string::npos;
        open.clear();
        for (std::size_t i = 0; i <= at && i < order.size(); ++i) {
            while (!open.empty() && order[open.back().first].end <= i)
                open.pop_back();
            const DrawnEntry& e = order[i];
            if (!e.subtree.contains(d)) {
                i = e.end - 1;
                continue;
            }
            const bool seenWhole = open.empty() || open.back().second;
            if (seenWhole && e.opaque && !e.solid.isNull() && e.solid.contains(d))
                found = i;
            open.emplace_back(i, seenWhole && e.opaque && e.plainClip);
        }
        return found;
    }

    // Whether drawing the cover's colour over the rectangle and then the label's subtree paints
    // what drawing the whole tree would: nothing else paints there after the cover, and the
    // label's superviews after it are opaque, upright and clip (if at all) to rectangles. Gathers
    // the label's superviews.
    bool quietAround(Redraw& r)
    {
        r.chain.clear();
        r.under.clear();
        r.over.clear();
        open.clear();
        const gfx::Rect& d = r.damage;
        const std::size_t labelEnd = order[r.at].end;
        for (std::size_t i = 0; i < order.size(); ++i) {
            while (!open.empty() && order[open.back().first].end <= i)
                open.pop_back();
            if (i == r.at) {
                i = labelEnd - 1; // drawn again whole
                continue;
            }
            const DrawnEntry& e = order[i];
            const bool holdsLabel = i < r.at && r.at < e.end;
            if (holdsLabel) {
                r.chain.push_back(i);
            } else if (!touchesRect(e.subtree, d)) {
                i = e.end - 1;
                continue;
            }
            const bool seenWhole = open.empty() || open.back().second;
            if (i < r.cover) {
                if (e.end <= r.cover) {
                    i = e.end - 1; // painted over by the cover
                    continue;
                }
                // It holds the cover: what it draws over its subviews and its border come after it.
                if (touchesRect(e.paint, d))
                    return false;
            } else if (i == r.cover) {
                if (touchesRect(e.paint, d))
                    return false;
            } else {
                if (!seenWhole || touchesRect(e.paint, d) || touchesRect(e.shadow, d))
                    return false;
                if (holdsLabel && (!e.opaque || !e.plainClip))
                    return false;
                const auto& background = e.view->backgroundColor();
                if (background && !background->isClear() && touchesRect(e.own, d)) {
                    // Only an opaque colour on whole pixels is painted again by itself.
                    if (!e.opaque || e.solid.isNull() || !(e.solid == e.solid.integral()))
                        return false;
                    const gfx::Rect rect = e.solid.intersection(d);
                    if (!rect.isNull() && !rect.isEmpty())
                        (i < r.at ? r.under : r.over).push_back({ i, rect, *background });
                }
            }
            open.emplace_back(i, seenWhole && e.opaque && e.plainClip);
        }
        trimFills(r);
        return true;
    }

    // Leaves out what need not be painted again: a band of the damage an opaque colour covers after
    // the label (its pixels stay as they were), and a background under the label in the cover's
    // colour over pixels still of that colour.
    void trimFills(Redraw& r)
    {
        gfx::Rect& d = r.damage;
        for (bool shrunk = true; shrunk && !d.isEmpty();) {
            shrunk = false;
            for (const Redraw::Fill& f : r.over) {
                const gfx::Rect a = f.rect.intersection(d);
                if (a.isNull() || a.isEmpty())
                    continue;
                gfx::Rect left = d;
                if (a.minX() <= d.minX() && a.maxX() >= d.maxX()) {
                    if (a.minY() <= d.minY())
                        left = { d.minX(), a.maxY(), d.width(), d.maxY() - a.maxY() };
                    else if (a.maxY() >= d.maxY())
                        left = { d.minX(), d.minY(), d.width(), a.minY() - d.minY() };
                } else if (a.minY() <= d.minY() && a.maxY() >= d.maxY()) {
                    if (a.minX() <= d.minX())
                        left = { a.maxX(), d.minY(), d.maxX() - a.maxX(), d.height() };
                    else if (a.maxX() >= d.maxX())
                        left = { d.minX(), d.minY(), a.minX() - d.minX(), d.height() };
                }
                if (!(left == d)) {
                    d = left;
                    shrunk = true;
                }
            }
        }
        const gfx::Color coverColor = *order[r.cover].view->backgroundColor();
        std::size_t kept = 0;
        for (std::size_t k = 0; k < r.under.size(); ++k) {
            Redraw::Fill f = r.under[k];
            f.rect = f.rect.intersection(d);
            if (f.rect.isNull() || f.rect.isEmpty())
                continue;
            bool changesNothing = f.color == coverColor;
            for (std::size_t j = 0; j < kept && changesNothing; ++j)
                changesNothing = !r.under[j].rect.intersects(f.rect);
            if (!changesNothing)
                r.under[kept++] = f;
        }
        r.under.erase(r.under.begin() + static_cast<std::ptrdiff_t>(kept), r.under.end());
        kept = 0;
        for (std::size_t k = 0; k < r.over.size(); ++k) {
            Redraw::Fill f = r.over[k];
            f.rect = f.rect.intersection(d);
            if (!f.rect.isNull() && !f.rect.isEmpty())
                r.over[kept++] = f;
        }
        r.over.erase(r.over.begin() + static_cast<std::ptrdiff_t>(kept), r.over.end());
    }

    // The whole device pixels of the two rectangles within the frame.
    gfx::Rect reachOf(const gfx::Rect& was, const gfx::Rect& is) const
    {
        gfx::Rect reach = gfx::Rect::null();
        for (gfx::Rect d : { was, is }) {
            if (d.isNull() || d.isEmpty())
                continue;
            d = d.integral().intersection(frameRect);
            if (!d.isNull() && !d.isEmpty())
                reach = reach.unionWith(d);
        }
        return reach;
    }

    // Plans a frame of the labels that asked for display since the last frame, when nothing else
    // changed, each drawn straight into the kept frame; false when the frame needs the walk.
    bool planShortFrame(const View& root, gfx::Point origin, const std::optional<gfx::Color>& background,
        std::uint64_t changes, std::uint64_t displays)
    {
        if (!shortable || changes != changesSeen || &root != shortRoot || !(origin == shortOrigin)
            || background != shortBackground || displays - displaysSeen > View::keptDisplayRequests)
            return false;
        redrawCount = 0;
        for (std::uint64_t serial = displaysSeen + 1; serial <= displays; ++serial) {
            View* view = View::displayRequester(serial);
            if (!view)
                return false;
            auto found = slotOf.find(view);
            // Not drawn by the last frame (hidden, or in another tree), and nothing changed since
            // that would show it.
            if (found == slotOf.end())
                continue;
            bool again = false;
            for (std::size_t k = 0; k < redrawCount && !again; ++k)
                again = redraws[k].view == view;
            if (again)
                continue;
            const std::size_t slot = found->second;
            const std::size_t at = marks[slot].position;
            if (marks[slot].seen != frame || at >= order.size() || order[at].view != view)
                return false;
            WalkedNode& node = store[slot];
            // Drawn from its superview's translation alone: no transform above it or on it.
            const gfx::AffineTransform& parent = node.parentCtm;
            if (typeid(*view) != typeid(Label) || !vouchedFor(*view) || node.view.lock().get() != view
                || node.key.alpha < 0.999 || view->layer().shadowOpacity() > 0
                || !view->transform().isIdentity() || node.key.fill.pattern || parent.a != 1 || parent.b != 0
                || parent.c != 0 || parent.d != 1)
                return false;
            const gfx::Rect boundsDevice = toDevice(node.key.ctm, node.key.bounds, scale);
            const gfx::Rect contentClip
                = view->clipsToBounds() ? node.key.clip.intersection(boundsDevice) : node.key.clip;
            const ColorKey& f = node.key.fill;
            if (!recordLabel(static_cast<Label&>(*view), node.key.ctm, contentClip))
                record(*view, node.key.ctm, contentClip, gfx::Color(f.red, f.green, f.blue, f.alpha),
                    gfx::DrawingContext::Recorded::InkOnly);
            if (redrawCount == redraws.size())
                redraws.emplace_back();
            Redraw& r = redraws[redrawCount++];
            r.view = view;
            r.slot = slot;
            r.at = at;
            r.extent = ownExtent(boundsDevice, gfx::Rect::null(), node.key.clip, recorded.ink);
            // A label of no background and no subviews changes no pixel beyond its text's ink and its
            // border, old and new: the rest of its rectangle shows what lies under it, as it did.
            const auto& background = view->backgroundColor();
            const bool paintOnly = (!background || background->isClear()) && order[at].end == at + 1;
            const gfx::Rect paintWas = order[at].paint;
            const gfx::Rect paintIs = ownPaint(*view, boundsDevice, node.key.clip, recorded.ink);
            std::swap(r.content, recorded);
            r.reach = reachOf(node.extent, r.extent);
            r.painted = paintOnly ? reachOf(paintWas, paintIs) : r.reach;
            r.damage = r.reach;
        }
        for (std::size_t k = 0; k < redrawCount; ++k) {
            Redraw& r = redraws[k];
            for (std::size_t j = 0; j < k; ++j) {
                const Redraw& other = redraws[j];
                // Each is drawn alone: their rectangles and subtrees must lie apart.
                if (touchesRect(r.reach, other.reach) || (r.at > other.at && r.at < order[other.at].end)
                    || (other.at > r.at && other.at < order[r.at].end))
                    return false;
            }
            if (r.damage.isNull() || r.damage.isEmpty()) {
                r.cover = r.at;
                r.chain.clear();
                r.under.clear();
                r.over.clear();
                r.plannedWalk = 0;
                continue;
            }
            // The same label over the same pixels as planned since the last walk: the tree around
            // it is as it was, and so is the plan.
            if (r.plannedWalk == frame && r.plannedView == r.view && r.plannedAt == r.at
                && r.plannedReach == r.reach) {
                r.damage = r.plannedDamage.intersection(r.painted);
                continue;
            }
            r.plannedWalk = 0;
            // Clipped to the damage alone, so the superviews' clips must cut nothing of it.
            if (!store[r.slot].key.clip.contains(r.damage))
                return false;
            r.cover = coverFor(r.at, r.damage);
            if (r.cover == std::string::npos || !quietAround(r))
                return false;
            r.plannedWalk = frame;
            r.plannedView = r.view;
            r.plannedAt = r.at;
            r.plannedReach = r.reach;
            r.plannedDamage = r.damage;
            // Planned for all of where the label lies, so the plan stands while it does; drawn only
            // where its pixels change.
            r.damage = r.damage.intersection(r.painted);
        }
        return true;
    }

    // Where a planned label's superview lies (points) and the colour its drawing starts with.
    struct LabelPlace {
        gfx::Point origin;
        gfx::Color fill;
    };
    LabelPlace placeOf(const Redraw& r) const
    {
        const WalkedNode& node = store[r.slot];
        const ColorKey& f = node.inheritedFill;
        return { { node.parentCtm.tx, node.parentCtm.ty }, gfx::Color(f.red, f.green, f.blue, f.alpha) };
    }

    // Takes the short frame's labels into the last walk's nodes and entries, as a walk would have.
    void commitShortFrame()
    {
        for (std::size_t k = 0; k < redrawCount; ++k) {
            Redraw& r = redraws[k];
            WalkedNode& node = store[r.slot];
            const gfx::Rect boundsDevice = toDevice(node.key.ctm, node.key.bounds, scale);
            node.displays = r.view->displayRequestCount();
            node.extent = r.extent;
            std::swap(node.content, r.content);
            node.compared = false;
            node.stamp = r.view->subtreeChangeStamp();
            DrawnEntry& e = order[r.at];
            e.own = r.extent;
            e.paint = ownPaint(*r.view, boundsDevice, node.key.clip, node.content.ink);
            gfx::Rect subtree = r.extent;
            for (std::size_t c = r.at + 1; c < e.end; c = order[c].end)
                subtree = subtree.unionWith(order[c].subtree);
            e.subtree = subtree;
            for (std::size_t a : r.chain) {
                order[a].subtree = order[a].subtree.unionWith(subtree);
                store[lastOrder[a]].stamp = order[a].view->subtreeChangeStamp();
            }
            if (!r.damage.isNull() && !r.damage.isEmpty())
                damage.push_back(r.damage);
        }
    }
};

FrameComposer::FrameComposer()
    : impl_(std::make_unique<Impl>())
{
}

FrameComposer::~FrameComposer() = default;

std::shared_ptr<gfx::Image> FrameComposer::compose(gfx::Size size, double scale,
    const std::vector<Root>& roots, std::optional<gfx::Color> background, const Overlay& overlay)
{
    Impl& impl = *impl_;
    for (const Root& root : roots)
        root.view->layoutIfNeeded();
    if (!impl.context || !(impl.size == size) || impl.scale != scale) {
        impl.context = std::make_unique<gfx::DrawingContext>(size, false, scale);
        impl.probe = std::make_unique<gfx::DrawingContext>(size, false, scale);
        impl.size = size;
        impl.scale = scale;
        impl.clearNodes();
        impl.overlay = WalkedNode {};
        valid_ = false;
    }
    impl.frameRect
        = gfx::Rect(0, 0, std::ceil(size.width * scale - 1e-6), std::ceil(size.height * scale - 1e-6));
    const std::uint64_t changes = View::drawingChangeCount();
    const std::uint64_t displays = View::displayRequestTotal();
    if (valid_ && roots.size() == 1 && !overlay
        && impl.planShortFrame(*roots[0].view, roots[0].origin, background, changes, displays))
        return composeShortFrame(changes, displays);
    impl.changesSeen = changes;
    impl.displaysSeen = displays;
    ++impl.frame;
    ++frame_;
    impl.seenNow = 0;
    impl.damage.clear();
    impl.lastEntries.swap(impl.order);
    impl.order.clear();
    impl.cursor = 0;
    impl.nextOrder.clear();

    const gfx::Color black = gfx::Color::blackColor();
    // Changes made from here on carry a stamp this walk has not seen.
    View::advanceChangeEpoch();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        impl.walk(*roots[i].view, gfx::AffineTransform::makeTranslation(roots[i].origin.x, roots[i].origin.y),
            true, impl.frameRect, background && !background->isPattern() ? *background : black, i);
    }
    View::advanceChangeEpoch();
    // Views gone since the last walk: none when the walk met every node held.
    const bool allMet = impl.seenNow == impl.store.size() - impl.freeSlots.size();
    for (std::size_t slot = 0; !allMet && slot < impl.store.size(); ++slot) {
        WalkedNode& node = impl.store[slot];
        NodeMark& mark = impl.marks[slot];
        if (mark.address && mark.seen != impl.frame) {
            if (mark.seen != 0)
                impl.addDamage(node.extent);
            impl.slotOf.erase(mark.address);
            node = WalkedNode {};
            mark = NodeMark {};
            impl.freeSlots.push_back(slot);
        }
    }
    impl.lastOrder.swap(impl.nextOrder);
    if (overlay) {
        impl.recorded.clear();
        impl.probe->startRecording(impl.recorded, {}, impl.frameRect);
        overlay(*impl.probe);
        impl.probe->stopRecording();
        if (!impl.recorded.sameAs(impl.overlay.content)) {
            impl.addDamage(impl.overlay.extent);
            impl.addDamage(impl.recorded.ink);
            impl.overlay.extent = impl.recorded.ink;
            std::swap(impl.overlay.content, impl.recorded);
        }
    }

    double damaged = 0;
    for (const gfx::Rect& d : impl.damage)
        damaged += d.width() * d.height();
    const bool coverable = roots.size() == 1 && coversItsBitmap(*roots[0].view, size, scale);
    gfx::DrawingContext& context = *impl.context;
    drawn_.clear();
    auto drawAll = [&](Renderer::Culling* culling) {
        if (background) {
            context.setFillColor(*background);
            context.fillRect({ { 0, 0 }, size });
        }
        for (const Root& root : roots) {
            context.save();
            context.translate(root.origin.x, root.origin.y);
            Renderer::drawTree(*root.view, context, true, culling);
            context.restore();
        }
        if (culling)
            culling->drawDeferred(context);
        if (overlay && (!culling || culling->touches(impl.overlay.extent))) {
            context.save();
            overlay(context);
            context.restore();
        }
    };
    bool full = !valid_ || damaged > 0.5 * impl.frameRect.width() * impl.frameRect.height();
    if (!full && !impl.damage.empty()) {
        Renderer::Culling culling;
        culling.order = &impl.order;
        culling.damage = &impl.damage;
        culling.drawn = &drawn_;
        // What is known of the bitmap is kept in storage of the composer's, so a frame allocates none.
        culling.known.swap(impl.known);
        culling.painted.swap(impl.painted);
        culling.known.clear();
        culling.painted.clear();
        if (roots.size() == 1)
            culling.occluder = impl.coveringEntry();
        context.save();
        context.beginPath();
        for (const gfx::Rect& d : impl.damage)
            context.addRect(toPoints(d, scale));
        context.clip();
        if (!background && !coverable) {
            for (const gfx::Rect& d : impl.damage)
                context.clearRect(toPoints(d, scale));
        }
        drawAll(&culling);
        context.restore();
        full = culling.mismatch;
        culling.known.swap(impl.known);
        culling.painted.swap(impl.painted);
    }
    if (full) {
        context.reset(false,
            background || coverable ? gfx::DrawingContext::Clearing::Skip
                                    : gfx::DrawingContext::Clearing::Clear);
        drawn_.clear();
        Renderer::Culling all;
        all.defersTexts = true;
        all.deferred.swap(impl.deferred);
        all.clips.swap(impl.clips);
        all.painters.swap(impl.painters);
        all.painters.clear();
        std::vector<gfx::Rect> whole { impl.frameRect };
        all.order = &impl.order;
        all.damage = &whole;
        all.drawn = &drawn_;
        all.known.swap(impl.known);
        all.painted.swap(impl.painted);
        all.known.clear();
        all.painted.clear();
        drawAll(&all);
        all.known.swap(impl.known);
        all.painted.swap(impl.painted);
        all.deferred.swap(impl.deferred);
        all.clips.swap(impl.clips);
        all.painters.swap(impl.painters);
        if (all.mismatch) {
            // The tree changed while it was drawn: everything is looked at again next frame.
            impl.clearNodes();
            impl.overlay = WalkedNode {};
        }
        impl.damage = { impl.frameRect };
        valid_ = true;
    }
    full_ = full;
    short_ = false;
    damage_ = impl.damage;
    impl.shortable = roots.size() == 1 && !overlay && valid_ && !impl.order.empty()
        && impl.order[0].view == roots[0].view && !impl.lastOrder.empty()
        && impl.store[impl.lastOrder[0]].unvouched == 0;
    if (impl.shortable) {
        impl.shortRoot = roots[0].view;
        impl.shortOrigin = roots[0].origin;
        impl.shortBackground = background;
    }
    return context.makeImage();
}

// Draws the planned labels straight into the kept frame: each clipped to where it was and is, the
// colour of the background under it painted there, then the label with its subviews drawn at its
// place; nothing else is walked, recorded or drawn.
std::shared_ptr<gfx::Image> FrameComposer::composeShortFrame(std::uint64_t changes, std::uint64_t displays)
{
    Impl& impl = *impl_;
    ++frame_;
    // Changes made from here on carry a stamp the nodes taken on below have not seen.
    View::advanceChangeEpoch();
    drawn_.clear();
    impl.damage.clear();
    gfx::DrawingContext& context = *impl.context;
    const double scale = impl.scale;
    for (std::size_t k = 0; k < impl.redrawCount; ++k) {
        const Impl::Redraw& r = impl.redraws[k];
        if (r.damage.isNull() || r.damage.isEmpty())
            continue;
        const gfx::Rect points = toPoints(r.damage, scale);
        context.save();
        context.beginPath();
        context.addRect(points);
        context.clip();
        if (r.cover != r.at) {
            const View* cover = impl.order[r.cover].view;
            context.setFillColor(*cover->backgroundColor());
            context.fillRect(points);
            drawn_.push_back(cover);
        }
        auto fill = [&](const std::vector<Impl::Redraw::Fill>& fills) {
            for (const Impl::Redraw::Fill& f : fills) {
                // Planned for all of the label's place: a fill beside where its pixels change is left out.
                if (!touchesRect(f.rect, r.damage))
                    continue;
                context.setFillColor(f.color);
                context.fillRect(toPoints(f.rect, scale));
                drawn_.push_back(impl.order[f.entry].view);
            }
        };
        fill(r.under);
        context.save();
        // The superviews' place is a translation and their clips hold the damage (both checked
        // when planned): the label is drawn from its superview's translation in the one clip.
        const Impl::LabelPlace place = impl.placeOf(r);
        context.translate(place.origin.x, place.origin.y);
        context.setFillColor(place.fill);
        Renderer::drawTree(*r.view, context, r.at == 0, nullptr);
        context.restore();
        for (std::size_t i = r.at; i < impl.order[r.at].end; ++i)
            drawn_.push_back(impl.order[i].view);
        fill(r.over);
        context.restore();
    }
    impl.commitShortFrame();
    impl.changesSeen = changes;
    impl.displaysSeen = displays;
    View::advanceChangeEpoch();
    full_ = false;
    short_ = true;
    damage_ = impl.damage;
    return context.makeImage();
}

} // namespace platform::ui
