/*
 * Lays out sections of rows in a scroll view and keeps cells only for the rows on screen.
 * computeGeometry asks the data source and delegate for counts and heights and sums them into
 * absolute offsets; the rect and hit-test queries and updateVisibleCells read those offsets.
 * Scrolling and layout both lead to updateVisibleCells, which retires cells into the reuse pool
 * before it asks for new ones. Row and section updates compare the expected counts with the data
 * source's, then mostly rebuild everything on screen. Selection is kept as index paths and
 * outlives the cells that show it.
 */
#include "Platform/UI/TableView.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SubviewSlot.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/TableViewIndex.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Default heights, used where the delegate gives none. In a grouped table the first header starts
// from 35 and later ones from 18; a title adds 20, so a titled first header is 55 high and a
// titled second one 38.
constexpr double plainHeaderHeight = 22;
constexpr double groupedHeaderHeight = 18;
constexpr double groupedFirstHeaderHeight = 35;
constexpr double groupedTitleExtra = 20;
constexpr double groupedFooterHeight = 17;

gfx::Color groupedBackground()
{
    return gfx::Color(239.0 / 255, 239.0 / 255, 244.0 / 255);
}

// The platform's title header: a grey bar in plain tables, small capitals above grouped sections.
std::shared_ptr<View> titleView(
    const std::string& title, bool grouped, bool header, double width, double height)
{
    auto view = View::create({ 0, 0, width, height });
    auto label = Label::create();
    label->setText(grouped && header ? [&] {
        // Each byte passes through unsigned char because std::toupper is undefined for negative
        // values other than EOF, and char may be signed.
        std::string upper = title;
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return upper;
    }()
                                     : title);
    label->setNumberOfLines(grouped ? 0 : 1);
    if (grouped) {
        label->setFont(gfx::Font::systemFontOfSize(header ? 14 : 13));
        label->setTextColor(gfx::Color(109.0 / 255, 109.0 / 255, 114.0 / 255));
        // Text is measured at the width left by a 15 point margin on both sides. A header's text
        // sits 7 points above the bottom edge: in a header 55 high, text 17 high starts at 55 - 17
        // - 7 = 31. A footer's text starts 7 points from the top. The maximum below keeps text
        // taller than its header from starting above it.
        gfx::Size size = label->sizeThatFits({ width - 30, 0 });
        double y = header ? height - size.height - 7 : 7;
        label->setFrame({ 15, std::max(0.0, y), width - 30, size.height });
        label->setAutoresizingMask(AutoresizingFlexibleWidth);
    } else {
        view->setBackgroundColor(gfx::Color(247.0 / 255, 247.0 / 255, 247.0 / 255));
        label->setFont(gfx::Font::boldSystemFontOfSize(14));
        label->setTextColor(gfx::Color(0.2, 0.2, 0.2));
        label->setFrame({ 15, 0, width - 30, height });
        label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    }
    view->addSubview(label);
    return view;
}

} // namespace

// Row offsets are absolute, so the rows' extent is the last row's bottom less the first row's top.
// With a header of 22 and three rows of 44 at 22, 66 and 110, that is 110 + 44 - 22 = 132, and 154
// with the header. An empty section is just its header and footer, and must not reach back() or
// front().
double TableView::Section::height() const
{
    double rows = rowHeights.empty() ? 0 : rowTops.back() + rowHeights.back() - rowTops.front();
    return headerHeight + rows + footerHeight;
}

// Built in two steps: installTable needs a weak reference to the table, which exists only once a
// shared_ptr owns it, so this cannot happen in the constructor.
std::shared_ptr<TableView> TableView::create(const gfx::Rect& frame, TableViewStyle style)
{
    auto table = std::shared_ptr<TableView>(new TableView(frame, style));
    table->ScrollView::install();
    table->installTable();
    return table;
}

// The style is fixed here and picks the default header and footer heights and the background
// colour; the row geometry waits until something first needs it.
TableView::TableView(const gfx::Rect& frame, TableViewStyle style)
    : ScrollView(frame)
    , style_(style)
    , sectionHeaderHeight_(style == TableViewStyle::Plain ? plainHeaderHeight : groupedHeaderHeight)
    , sectionFooterHeight_(style == TableViewStyle::Plain ? plainHeaderHeight : groupedFooterHeight)
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Plain ? gfx::Color::whiteColor() : groupedBackground());
}

TableView::~TableView() = default;

void TableView::installTable()
{
    // The table owns the recognizer and the recognizer owns this closure, so a strong reference
    // here would keep the table alive for ever.
    std::weak_ptr<View> weak = sharedView();
    auto swipe = SwipeGestureRecognizer::create([weak](GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<TableView>(weak.lock()))
            self->onSwipe(true);
    });
    swipe->setDirection(SwipeDirectionLeft);
    addGestureRecognizer(swipe);
}

// Counts, titles and some heights come from the data source, so the old geometry no longer holds.
// Nothing is asked here; the next query or layout does it.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    invalidateGeometry();
    loaded_ = false;
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    // The delegate is held twice, here under its table type for heights, views and row events, and
    // in ScrollView under its base type for scrolling. Both references are weak, so the caller
    // must keep the delegate alive.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    invalidateGeometry();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    // The header's height is where the first section starts, so a new one moves every section.
    // Changing the height of a view already set does not pass through here.
    replaceSlotSubview(*this, tableHeaderView_, std::move(view), SlotPlacement::Front);
    invalidateGeometry();
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    replaceSlotSubview(*this, tableFooterView_, std::move(view), SlotPlacement::Front);
    invalidateGeometry();
}

void TableView::setBackgroundView(std::shared_ptr<View> view)
{
    // The background takes no room in the content, so a new layout is enough and the row geometry
    // stays valid.
    replaceSlotSubview(*this, backgroundView_, std::move(view), SlotPlacement::Back);
    setNeedsLayout();
}

void TableView::setEditing(bool editing, bool animated)
{
    // Cells on screen are switched here; a cell made later takes editing_ from updateVisibleCells,
    // so the field must be set whether or not any row is visible.
    editing_ = editing;
    if (!editing)
        hideDeleteConfirmation();
    for (auto& [path, cell] : visible_)
        cell->setEditing(editing, animated);
}

// Geometry

void TableView::invalidateGeometry()
{
    // Only marks the geometry as stale, so several setters in a row cost one pass over the rows,
    // run by the next ensureGeometry.
    geometryValid_ = false;
    setNeedsLayout();
}

// Lets const queries compute the geometry on demand. A plain call such as numberOfSections may
// therefore call out to the data source and the delegate.
void TableView::ensureGeometry() const
{
    if (!geometryValid_)
        const_cast<TableView*>(this)->computeGeometry();
}

void TableView::computeGeometry()
{
    // Set before any callback runs: a data source or delegate that asks the table for a rect or a
    // count from inside this pass would otherwise start it again without end. Such a call sees
    // only the sections finished so far.
    geometryValid_ = true;
    loaded_ = true;
    // Read once per pass and kept, so that scrolling does not ask for the titles again.
    indexTitles_ = sectionIndexTitles();
    // The row vectors of the last pass are filled again in place: a reload of a long table then
    // neither grows them step by step nor maps fresh memory for them.
    std::vector<Section> previous = std::move(sections_);
    sections_.clear();
    counts_.clear();
    auto source = dataSource();
    auto d = delegate();
    double width = bounds().size.width;
    // y is the running bottom edge in content coordinates. It starts below the table's header
    // view, and every section and row takes its offset from it.
    double y = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    // A negative count is taken as zero, here and for rows, since a negative number cast to
    // std::size_t would ask reserve for a huge amount of memory.
    long sectionCount = source ? std::max(0L, source->numberOfSectionsInTableView(*this)) : 0;
    bool grouped = style_ == TableViewStyle::Grouped;
    for (long s = 0; s < sectionCount; ++s) {
        Section section;
        if (s < static_cast<long>(previous.size())) {
            // Sections are matched by index only to reuse their storage; clear drops the old
            // values and keeps the capacity.
            section.rowTops = std::move(previous[s].rowTops);
            section.rowHeights = std::move(previous[s].rowHeights);
            section.rowTops.clear();
            section.rowHeights.clear();
        }
        section.top = y;
        long rows = std::max(0L, source->numberOfRowsInSection(*this, s));
        counts_.push_back(rows);
        section.rowTops.reserve(static_cast<std::size_t>(rows));
        section.rowHeights.reserve(static_cast<std::size_t>(rows));

        // A height given by the delegate wins, even zero; the defaults below apply only when it
        // answers nothing.
        std::optional<double> header = d ? d->heightForHeaderInSection(*this, s) : std::nullopt;
        if (!header) {
            auto title = source->titleForHeaderInSection(*this, s);
            bool hasView = d && headers_.count(s) ? headers_[s] != nullptr : false;
            if (grouped) {
                // Grouped headers take up room even without a title, as the gap between groups.
                double base = s == 0 ? groupedFirstHeaderHeight : sectionHeaderHeight_;
                if (title && !title->empty())
                    base += groupedTitleExtra;
                header = base;
            } else {
                // A plain header without a title or a known view collapses to zero, so its rows
                // follow the previous section directly.
                header = (title && !title->empty()) || hasView ? sectionHeaderHeight_ : 0;
                if (!title && !hasView && d) {
                    // A header view from the delegate takes the standard height.
                    auto view = d->viewForHeaderInSection(*this, s);
                    if (view) {
                        // Kept so that updateHeaders shows this very view instead of asking for
                        // another, and so that the next pass finds it through hasView.
                        // clearVisible drops it.
                        headers_[s] = view;
                        header = sectionHeaderHeight_;
                    }
                }
            }
        }
        std::optional<double> footer = d ? d->heightForFooterInSection(*this, s) : std::nullopt;
        if (!footer) {
            auto title = source->titleForFooterInSection(*this, s);
            if (grouped) {
                double base = sectionFooterHeight_;
                if (title && !title->empty()) {
                    // The font size and the 30 points of margin must match those in titleView, or
                    // the text would not fit the height reserved here. Text measured 16 high gives
                    // a footer of 17 + 16 = 33. The width is kept at 1 or more for a table
                    // narrower than its margins.
                    gfx::TextAttributes attributes;
                    attributes.font = gfx::Font::systemFontOfSize(13);
                    base += gfx::TextLayout::boundingSize(
                        gfx::AttributedString(*title, attributes), { std::max(1.0, width - 30), 0 })
                                .height;
                }
                footer = base;
            } else {
                footer = title && !title->empty() ? sectionFooterHeight_ : 0;
            }
        }
        // Negative heights become zero here and for rows. Offsets must never decrease, because
        // both indexPathForRowAtPoint and updateVisibleCells search them by bisection.
        section.headerHeight = std::max(0.0, *header);
        section.footerHeight = std::max(0.0, *footer);
        y += section.headerHeight;
        for (long r = 0; r < rows; ++r) {
            std::optional<double> h = d ? d->heightForRowAtIndexPath(*this, { r, s }) : std::nullopt;
            // The top is stored before y moves on. With a table header of 50, a section header of
            // 22 and rows of 44, the first tops are 72 and 116.
            section.rowTops.push_back(y);
            section.rowHeights.push_back(std::max(0.0, h.value_or(rowHeight_)));
            y += section.rowHeights.back();
        }
        y += section.footerHeight;
        sections_.push_back(std::move(section));
    }
    if (tableFooterView_)
        y += tableFooterView_->frame().size.height;
    // The content is as wide as the table itself, and as high as everything summed above, the
    // table's footer view included.
    setContentSize({ width, y });
}

// Answers from the last geometry pass, not from the data source, so a model that has changed shows
// here only after a reload or an update call.
long TableView::numberOfSections() const
{
    ensureGeometry();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) const
{
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size()))
        return 0;
    return static_cast<long>(sections_[section].rowHeights.size());
}

// An index outside the table gives a zero rect, as in the other rect queries, so callers need not
// check the range first.
gfx::Rect TableView::rectForSection(long section) const
{
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size()))
        return gfx::Rect::zero();
    auto& s = sections_[section];
    return { 0, s.top, bounds().size.width, s.height() };
}

gfx::Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) const
{
    ensureGeometry();
    if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size()))
        return gfx::Rect::zero();
    auto& s = sections_[ip.section];
    if (ip.row < 0 || ip.row >= static_cast<long>(s.rowHeights.size()))
        return gfx::Rect::zero();
    return { 0, s.rowTops[ip.row], bounds().size.width, s.rowHeights[ip.row] };
}

gfx::Rect TableView::rectForHeaderInSection(long section) const
{
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size()))
        return gfx::Rect::zero();
    auto& s = sections_[section];
    return { 0, s.top, bounds().size.width, s.headerHeight };
}

gfx::Rect TableView::rectForFooterInSection(long section) const
{
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size()))
        return gfx::Rect::zero();
    auto& s = sections_[section];
    // Measured back from the section's bottom, so it needs no separate sum over the rows.
    return { 0, s.top + s.height() - s.footerHeight, bounds().size.width, s.footerHeight };
}

// Finds the row by its vertical position alone; x is ignored. Points over a header, a footer or
// outside all sections give nothing.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(gfx::Point point) const
{
    ensureGeometry();
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        auto& section = sections_[s];
        if (point.y < section.top || point.y >= section.top + section.height())
            continue;
        // Finds the first row that starts below the point; the row before it is the candidate.
        // With tops 22, 66 and 110, y = 66 yields index 2 and so row 1: a shared edge belongs to
        // the lower row. A y of 10 yields the first entry, meaning the point is in the header.
        // Among rows with equal tops the last is taken, which passes over rows of zero height.
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y);
        if (it == section.rowTops.begin())
            return std::nullopt;
        long r = static_cast<long>(it - section.rowTops.begin()) - 1;
        // Fails only below the last row, where the point is in the section's footer.
        if (point.y < section.rowTops[r] + section.rowHeights[r])
            return IndexPath { r, s };
        return std::nullopt;
    }
    return std::nullopt;
}

// Reloading and updates

void TableView::clearVisible()
{
    auto d = delegate();
    // Taken out of the member first, because retireCell calls the delegate, and a delegate that
    // uses the table could change visible_ in the middle of the loop.
    auto visible = std::move(visible_);
    // A map that was moved from has unspecified contents, so it is emptied explicitly.
    visible_.clear();
    for (auto& [path, cell] : visible)
        retireCell(cell, path, d.get());
    for (auto& [s, view] : headers_) {
        if (view)
            view->removeFromSuperview();
    }
    for (auto& [s, view] : footers_) {
        if (view)
            view->removeFromSuperview();
    }
    // The maps may also hold null for sections without a view. Dropping those entries too makes
    // the next layout ask for every header and footer again.
    headers_.clear();
    footers_.clear();
}

// Starts over from the data source and drops the selection, unlike applyUpdate, which keeps it
// where it can. The geometry is computed at once, so counts and rects are current on return, while
// the cells come with the next layout or query for visible cells.
void TableView::reloadData()
{
    deleteConfirmationRow_.reset();
    clearVisible();
    selected_.clear();
    computeGeometry();
    setNeedsLayout();
}

// Asks the data source afresh and leaves counts_ alone, so the two can be compared. Without a data
// source the list is empty.
std::vector<long> TableView::currentCounts() const
{
    std::vector<long> counts;
    auto source = dataSource();
    if (!source)
        return counts;
    long sections = std::max(0L, source->numberOfSectionsInTableView(const_cast<TableView&>(*this)));
    for (long s = 0; s < sections; ++s)
        counts.push_back(std::max(0L, source->numberOfRowsInSection(const_cast<TableView&>(*this), s)));
    return counts;
}

// Only logs. The caller reads the geometry from the data source again in any case, so the table
// follows the data source's counts and not the expected ones.
void TableView::checkCounts(const std::vector<long>& expected, const char* operation)
{
    if (currentCounts() != expected)
        PLATFORM_LOG_ERROR(
            "TableView: the data source's counts do not match the rows after %s; reloading", operation);
}

void TableView::applyUpdate(std::vector<long> expected, const char* operation)
{
    if (updateDepth_ > 0) {
        // Inside an update block nothing is applied yet. Each update call starts from the pending
        // counts and adds its own change, so storing the latest list keeps the sum of them all;
        // endUpdates applies it once.
        pendingExpected_ = std::move(expected);
        updatesPending_ = true;
        return;
    }
    checkCounts(expected, operation);
    // Cells of rows that stay keep no stale index paths: everything on screen is asked for again.
    auto selected = selected_;
    deleteConfirmationRow_.reset();
    // Must come before computeGeometry: cells are retired under the paths they had, and the header
    // views gathered by the new pass would otherwise be thrown away with the old ones.
    clearVisible();
    computeGeometry();
    selected_.clear();
    for (auto& path : selected) {
        // A selected path stays only if such a row still exists: row 5 is dropped once its section
        // has five rows, 0 to 4.
        if (path.section < static_cast<long>(counts_.size()) && path.row < counts_[path.section])
            selected_.push_back(path);
    }
    // Keep the offset within the new content.
    gfx::Point offset = contentOffset();
    gfx::Point max = maximumContentOffset();
    // Shorter content lowers the maximum: if it falls from 600 to 300, an offset of 550 becomes
    // 300. Offsets within the limit are left as they are.
    if (offset.y > max.y)
        setContentOffset({ offset.x, max.y });
    setNeedsLayout();
}

// The paths are not looked at: every row on screen is asked for again. The counts must not change,
// so the expected list is the current one, or the pending one inside an update block.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation)
{
    ensureGeometry();
    applyUpdate(updatesPending_ ? pendingExpected_ : counts_, "reloading rows");
}

void TableView::reloadSections(const std::vector<long>&, TableViewRowAnimation)
{
    ensureGeometry();
    applyUpdate(updatesPending_ ? pendingExpected_ : counts_, "reloading sections");
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation)
{
    ensureGeometry();
    // Everything on screen asked for again, as any other update does.
    auto insertRowsByReload = [this](const std::vector<IndexPath>& paths) {
        auto expected = updatesPending_ ? pendingExpected_ : counts_;
        for (auto& path : paths) {
            // Paths in unknown sections are left out of the expected counts, so they end in a
            // logged mismatch at most and not in an access outside the list.
            if (path.section >= 0 && path.section < static_cast<long>(expected.size()))
                ++expected[path.section];
        }
        applyUpdate(std::move(expected), "inserting rows");
    };
    // Rows inserted on their own are placed in the geometry as it is: only their heights are asked,
    // the offsets below them summed again, and the cells on screen above them kept. Inside an update
    // block, with a row's delete button showing, or when the rows do not add up, the table is laid out
    // again instead.
    if (updateDepth_ > 0 || !geometryValid_ || indexPaths.empty() || deleteConfirmationRow_)
        return insertRowsByReload(indexPaths);
    auto sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end(), [](const IndexPath& a, const IndexPath& b) {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    });
    auto expected = counts_;
    // A row equal to the count is allowed and means an append. With two rows, inserting rows 2 and
    // 3 works in ascending order: 2 fits and makes the count 3, then 3 fits. In descending order,
    // 3 would be refused.
    for (const auto& path : sorted) {
        // Index paths name the rows as they are after the insertion, so in ascending order each one
        // lies within the rows counted so far.
        if (path.section < 0 || path.section >= static_cast<long>(expected.size()) || path.row < 0
            || path.row > expected[path.section])
            return insertRowsByReload(indexPaths);
        ++expected[path.section];
    }
    // The last check before anything is changed. Until here the geometry and counts_ are
    // untouched, so falling back to a reload still starts from the old counts.
    if (currentCounts() != expected)
        return insertRowsByReload(indexPaths);

    auto d = delegate();
    const long sectionCount = static_cast<long>(sections_.size());
    // For each section the lowest inserted row, or -1 where nothing was inserted. Since the paths
    // are sorted, the first one met in a section is the lowest.
    std::vector<long> firstNew(sections_.size(), -1);
    for (const auto& path : sorted) {
        auto& section = sections_[path.section];
        std::optional<double> h = d ? d->heightForRowAtIndexPath(*this, path) : std::nullopt;
        // Ascending order makes each path's row the right position at this moment, with all
        // earlier insertions already in place.
        section.rowHeights.insert(
            section.rowHeights.begin() + path.row, std::max(0.0, h.value_or(rowHeight_)));
        // Only makes the vector as long as rowHeights. The value does not matter, as all tops from
        // the first new row down are written again below.
        section.rowTops.push_back(0);
        if (firstNew[path.section] < 0)
            firstNew[path.section] = path.row;
        // Keeps the selection on the same rows. With row 3 selected, inserting rows 1 and 3 moves
        // it to 4 and then, as 4 is not above 3, to 5.
        for (auto& selected : selected_) {
            if (selected.section == path.section && selected.row >= path.row)
                ++selected.row;
        }
    }
    counts_ = std::move(expected);
    // Offsets are summed again from the first new row down; the rows above it keep theirs.
    const long from = sorted.front().section;
    const long fromRow = firstNew[from];
    // Resumes at the bottom of the row above the first new one: if row 1 starts at 66 and is 44
    // high, row 2 starts at 110. With no row above, it resumes below the section's header.
    double y = fromRow > 0 ? sections_[from].rowTops[fromRow - 1] + sections_[from].rowHeights[fromRow - 1]
                           : sections_[from].top + sections_[from].headerHeight;
    for (long s = from; s < sectionCount; ++s) {
        auto& section = sections_[s];
        long r = 0;
        // In the first changed section the top, the header and the rows above stay. All later
        // sections move as a whole, even those without new rows.
        if (s == from) {
            r = fromRow;
        } else {
            section.top = y;
            y += section.headerHeight;
        }
        for (; r < static_cast<long>(section.rowHeights.size()); ++r) {
            section.rowTops[r] = y;
            y += section.rowHeights[r];
        }
        y += section.footerHeight;
    }
    if (tableFooterView_)
        y += tableFooterView_->frame().size.height;

    // Cells above the first new row of their section keep their rows and stay on screen; the others are
    // asked for again.
    retireVisibleCells(
        [&](const IndexPath& path) {
            // Inserting at row 2 keeps the cells of rows 0 and 1 and retires the others of that
            // section, whose paths now name different rows. Cells in sections without new rows
            // keep their paths, and the next layout moves their frames.
            const long first = firstNew[path.section];
            return first >= 0 && path.row >= first;
        },
        d.get());
    setContentSize({ bounds().size.width, y });
    setNeedsLayout();
}

// Only the section of each path counts towards the expected list; which rows went is learned from
// the data source when the table is built again.
void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation)
{
    ensureGeometry();
    auto expected = updatesPending_ ? pendingExpected_ : counts_;
    for (auto& path : indexPaths) {
        if (path.section >= 0 && path.section < static_cast<long>(expected.size()))
            --expected[path.section];
    }
    applyUpdate(std::move(expected), "deleting rows");
}

void TableView::insertSections(const std::vector<long>& sections, TableViewRowAnimation)
{
    ensureGeometry();
    auto expected = updatesPending_ ? pendingExpected_ : counts_;
    auto source = dataSource();
    auto sorted = sections;
    // Ascending, so that each index is the section's place in the finished list. Inserting 0 and 1
    // before a single old section gives new, new, old; the reverse order would give new, old, new.
    std::sort(sorted.begin(), sorted.end());
    for (long s : sorted) {
        // An index past the end is appended, which keeps the insert position inside the vector.
        long at = std::clamp<long>(s, 0, static_cast<long>(expected.size()));
        long rows = source ? source->numberOfRowsInSection(*this, s) : 0;
        expected.insert(expected.begin() + at, rows);
    }
    applyUpdate(std::move(expected), "inserting sections");
}

void TableView::deleteSections(const std::vector<long>& sections, TableViewRowAnimation)
{
    ensureGeometry();
    auto expected = updatesPending_ ? pendingExpected_ : counts_;
    auto sorted = sections;
    // Descending, so that an erase does not shift the indexes still to come. Deleting 0 and 1 from
    // counts 3, 5, 7 leaves 7; in ascending order the second erase would hit 7 and leave 5.
    std::sort(sorted.rbegin(), sorted.rend());
    for (long s : sorted) {
        if (s >= 0 && s < static_cast<long>(expected.size()))
            expected.erase(expected.begin() + s);
    }
    applyUpdate(std::move(expected), "deleting sections");
}

// Blocks may be nested. Only the outermost call takes the starting counts, so an inner block adds
// to the changes already pending.
void TableView::beginUpdates()
{
    if (updateDepth_++ == 0) {
        ensureGeometry();
        pendingExpected_ = counts_;
        updatesPending_ = false;
    }
}

void TableView::endUpdates()
{
    // A call without a matching beginUpdates does nothing, and an inner one only lowers the depth.
    // The depth must be zero before applyUpdate runs, or it would store the counts again instead
    // of applying them.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    auto expected = updatesPending_ ? pendingExpected_ : counts_;
    updatesPending_ = false;
    applyUpdate(std::move(expected), "updates");
}

// Cells

void TableView::registerCellFactory(
    const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory)
{
    // Registering an identifier again replaces its factory; cells already in the pool stay there
    // and are handed out first.
    factories_[identifier] = std::move(factory);
}

// The caller must have taken the cell out of visible_ already. It enters the pool only after the
// delegate has been told, so a delegate that dequeues a cell in that call cannot be handed this
// one.
void TableView::retireCell(
    const std::shared_ptr<TableViewCell>& cell, const IndexPath& path, TableViewDelegate* d)
{
    cell->removeFromSuperview();
    if (d)
        d->didEndDisplayingCell(*this, *cell, path);
    enqueue(cell);
}

void TableView::retireVisibleCells(const std::function<bool(const IndexPath&)>& leaves, TableViewDelegate* d)
{
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (leaves(it->first)) {
            // Cell and path are copied because erase destroys the entry that holds them. Erasing
            // first also means the delegate no longer finds the cell in the table.
            auto cell = it->second;
            auto path = it->first;
            it = visible_.erase(it);
            retireCell(cell, path, d);
        } else {
            ++it;
        }
    }
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell)
{
    // A cell without an identifier could not be asked for again, so it is not pooled and is
    // released with its last owner.
    if (!cell->reuseIdentifier().empty())
        reusePool_[cell->reuseIdentifier()].push_back(cell);
}

// Gives nullptr when the pool has no such cell, and the data source is then expected to make one.
// The cell leaves the pool, so it cannot serve two rows at once.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto it = reusePool_.find(identifier);
    if (it == reusePool_.end() || it->second.empty())
        return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Tries the pool, then the registered factory, then a default cell. A factory's cell returns to
// the pool under its own reuse identifier, so it is found again only if that equals the one
// registered.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier, const IndexPath&)
{
    if (auto cell = dequeueReusableCellWithIdentifier(identifier))
        return cell;
    auto it = factories_.find(identifier);
    if (it != factories_.end() && it->second)
        return it->second();
    return TableViewCell::create(TableViewCellStyle::Default, identifier);
}

// Brings the visible cells up to date first, which may ask the data source for cells. A row off
// the screen gives nullptr even if it exists.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath)
{
    updateVisibleCells();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells()
{
    updateVisibleCells();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [path, cell] : visible_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    updateVisibleCells();
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

// Compares by identity among the cells on screen and does not refresh them first, unlike the
// queries above. A cell in the pool has no path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    for (auto& [path, c] : visible_) {
        if (c.get() == &cell)
            return path;
    }
    return std::nullopt;
}

std::shared_ptr<View> TableView::headerViewForSection(long section)
{
    updateVisibleCells();
    auto it = headers_.find(section);
    // An entry outlives its time on screen, so this may give a view that is not in the table at
    // the moment.
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(long section)
{
    updateVisibleCells();
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::makeHeaderFooter(long section, bool header)
{
    auto d = delegate();
    auto source = dataSource();
    std::shared_ptr<View> view;
    // A view from the delegate goes before a title from the data source. With neither the answer
    // is null, which updateHeaders remembers.
    if (d)
        view = header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section);
    if (view)
        return view;
    auto title = source ? (header ? source->titleForHeaderInSection(*this, section)
                                  : source->titleForFooterInSection(*this, section))
                        : std::nullopt;
    if (!title || title->empty())
        return nullptr;
    gfx::Rect r = header ? rectForHeaderInSection(section) : rectForFooterInSection(section);
    return titleView(*title, style_ == TableViewStyle::Grouped, header, r.size.width, r.size.height);
}

void TableView::updateVisibleCells()
{
    // Data source and delegate calls made below may come back here, for instance through
    // cellForRowAtIndexPath. They return at once and see the cells placed so far.
    if (inLayout_)
        return;
    inLayout_ = true;
    ensureGeometry();
    auto source = dataSource();
    auto d = delegate();
    // The bounds' origin is the scroll offset, so this is the visible part in the same content
    // coordinates as the row tops.
    gfx::Rect visibleRect = bounds();
    double width = visibleRect.size.width;

    // Follows the bounds at every step, so the background seems to stand still while the rows
    // scroll.
    if (backgroundView_)
        backgroundView_->setFrame(visibleRect);
    if (tableHeaderView_) {
        gfx::Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame({ 0, 0, width, f.size.height });
    }

    // Rows on screen now. Row tops are a running sum, so the first row reaching into the screen is
    // found by bisection and only the rows on screen are looked at: a step costs the same at 100,000
    // rows as at 1,000.
    std::vector<IndexPath> wanted;
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        auto& section = sections_[s];
        // Sections that lie wholly above or below the screen are passed over without looking at
        // their rows.
        if (section.top > visibleRect.maxY() || section.top + section.height() < visibleRect.minY())
            continue;
        const long rows = static_cast<long>(section.rowHeights.size());
        long first = 0;
        for (long count = rows; count > 0;) {
            const long half = count / 2;
            const long middle = first + half;
            // Rows ending at or above the top edge are skipped. For five rows of 44 from 0 and a
            // top edge of 100, row 2 ends at 132, so the search goes left; row 1 ends at 88, so
            // the first row is 2.
            if (section.rowTops[middle] + section.rowHeights[middle] <= visibleRect.minY()) {
                first = middle + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        for (long r = first; r < rows && section.rowTops[r] < visibleRect.maxY(); ++r) {
            // A row of zero height is hidden and gets no cell.
            if (section.rowHeights[r] > 0)
                wanted.push_back({ r, s });
        }
    }
    // Cells that left the screen go back to the pool first, so the new rows can reuse them.
    retireVisibleCells(
        [&](const IndexPath& path) { return std::find(wanted.begin(), wanted.end(), path) == wanted.end(); },
        d.get());
    for (auto& path : wanted) {
        auto it = visible_.find(path);
        std::shared_ptr<TableViewCell> cell;
        bool fresh = it == visible_.end();
        if (fresh) {
            // Without a data source no new cells can be made; headers and the footer view are
            // still placed below.
            if (!source)
                break;
            cell = source->cellForRowAtIndexPath(*this, path);
            if (!cell) {
                // A data source that answers no cell gets an empty one rather than a crash.
                PLATFORM_LOG_ERROR("TableView: no cell for row %ld in section %ld", path.row, path.section);
                cell = TableViewCell::create();
            }
            // Recorded before the delegate hears of the cell, so indexPathForCell already finds it
            // inside willDisplayCell.
            visible_[path] = cell;
        } else {
            cell = it->second;
        }
        cell->setFrame(rectForRowAtIndexPath(path));
        bool lastInSection = path.row + 1 == static_cast<long>(sections_[path.section].rowHeights.size());
        cell->setSeparatorHidden(separatorStyle_ == TableViewCellSeparatorStyle::None);
        cell->setSeparatorColor(separatorColor_);
        // In a grouped table the last row of a section takes an empty inset, so its line runs the
        // full width and closes the group. Without an inset set on the table, other cells keep
        // their own.
        if (separatorInset_)
            cell->setSeparatorInset(
                style_ == TableViewStyle::Grouped && lastInSection ? gfx::EdgeInsets {} : *separatorInset_);
        else if (style_ == TableViewStyle::Grouped && lastInSection)
            cell->setSeparatorInset({});
        // A reused cell still carries the state of its former row, so selection and editing are
        // set anew. Cells that stay on screen get such changes directly from the selection and
        // editing methods.
        if (fresh) {
            bool selected = std::find(selected_.begin(), selected_.end(), path) != selected_.end();
            cell->setSelected(selected);
            cell->setEditing(editing_);
            // Goes in at the bottom, just above the background view if there is one, so cells stay
            // below headers, footers and the index strip.
            if (cell->superview().get() != this)
                insertSubview(cell, backgroundView_ ? 1 : 0);
            if (d)
                d->willDisplayCell(*this, *cell, path);
        }
        // Runs after willDisplayCell, so whatever the delegate changed there is laid out in this
        // same pass.
        cell->layoutIfNeeded();
    }
    updateHeaders();
    if (tableFooterView_) {
        gfx::Rect f = tableFooterView_->frame();
        // Placed right below the last section, or below the table's header view when there are no
        // sections.
        double y = sections_.empty() ? (tableHeaderView_ ? tableHeaderView_->frame().size.height : 0)
                                     : sections_.back().top + sections_.back().height();
        tableFooterView_->setFrame({ 0, y, width, f.size.height });
    }
    inLayout_ = false;
}

void TableView::updateHeaders()
{
    gfx::Rect visibleRect = bounds();
    // Pinned headers stop below the top content inset, not at the very edge of the bounds.
    double pinTop = visibleRect.minY() + contentInset().top;
    auto d = delegate();
    for (int pass = 0; pass < 2; ++pass) {
        bool header = pass == 0;
        auto& views = header ? headers_ : footers_;
        for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
            auto& section = sections_[s];
            double height = header ? section.headerHeight : section.footerHeight;
            gfx::Rect r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            // One point of slack on both sides keeps a view that just touches the edge of the
            // screen.
            bool onScreen
                = height > 0 && r.maxY() > visibleRect.minY() - 1 && r.minY() < visibleRect.maxY() + 1;
            if (header && style_ == TableViewStyle::Plain) {
                // Plain headers stay pinned at the top while their section scrolls under them.
                double sectionBottom = section.top + section.height();
                if (section.top < pinTop && sectionBottom > pinTop) {
                    // The header stays at pinTop until its section's end pushes it up. For a
                    // section from 0 to 154 with a header of 22, a pinTop of 100 places it at 100,
                    // and a pinTop of 140 at 154 - 22 = 132.
                    r.origin.y = std::min(pinTop, sectionBottom - height);
                    onScreen = height > 0;
                }
            }
            auto it = views.find(s);
            if (!onScreen) {
                // Off screen, a header or footer leaves the table: kept where it was, it would show at
                // a place that a later layout (a new table header, rows above it) has moved on from.
                if (it != views.end() && it->second)
                    it->second->removeFromSuperview();
                continue;
            }
            // Each view is made once and kept until clearVisible. A null is stored as well, so a
            // section without a header is not asked about at every scroll step.
            if (it == views.end()) {
                auto view = makeHeaderFooter(s, header);
                it = views.emplace(s, view).first;
                if (view && header && d)
                    d->willDisplayHeaderView(*this, *view, s);
            }
            auto view = it->second;
            if (!view)
                continue;
            view->setFrame(r);
            // Brought to the front at each pass so that headers and footers cover the rows
            // scrolling beneath them.
            if (view->superview().get() != this)
                addSubview(view);
            else
                bringSubviewToFront(view);
        }
    }
}

void TableView::layoutSubviews()
{
    // The base class goes first; the section index goes last because the headers have just been
    // brought to the front and would cover it.
    ScrollView::layoutSubviews();
    updateVisibleCells();
    updateSectionIndex();
}

void TableView::contentOffsetDidChange()
{
    // Cells follow each change of the offset at once instead of waiting for the next layout, so no
    // empty rows scroll into view.
    updateVisibleCells();
    // Scrolling only moves the strip; its titles are read when the table (re)loads.
    if (sectionIndex_)
        placeSectionIndex();
}

void TableView::updateSectionIndex()
{
    ensureGeometry();
    // No titles means no strip: an existing one is taken out and released. Otherwise one strip is
    // created on first need and reused for later titles.
    if (indexTitles_.empty()) {
        if (sectionIndex_)
            sectionIndex_->removeFromSuperview();
        sectionIndex_.reset();
        return;
    }
    if (!sectionIndex_)
        sectionIndex_ = TableViewIndex::create(std::static_pointer_cast<TableView>(shared_from_this()));
    sectionIndex_->setTitles(indexTitles_);
    placeSectionIndex();
}

void TableView::placeSectionIndex()
{
    // Pinned to the right edge of what the table shows, above the rows.
    const auto inset = contentInset();
    // Callers must make sure that sectionIndex_ is set. The frame is in content coordinates, so
    // the scroll offset is added in and the strip has to be placed again at every scroll step.
    const auto shown = bounds();
    sectionIndex_->setFrame(
        { { shown.origin.x + shown.size.width - TableViewIndex::kWidth, shown.origin.y + inset.top },
            { TableViewIndex::kWidth, std::max(0.0, shown.size.height - inset.top - inset.bottom) } });
    if (sectionIndex_->superview().get() != this)
        addSubview(sectionIndex_);
    else
        bringSubviewToFront(sectionIndex_);
}

void TableView::scrollToSectionForIndexTitle(const std::string& title, long index)
{
    auto source = dataSource();
    if (!source)
        return;
    // The data source decides which section a title leads to, as titles and sections need not
    // match one to one. An answer outside the table leaves the offset alone.
    const long section = source->sectionForSectionIndexTitle(*this, title, index);
    if (section < 0 || section >= numberOfSections())
        return;
    const auto inset = contentInset();
    const double top = rectForHeaderInSection(section).origin.y - inset.top;
    // The lowest offset that still fills the screen. Content of 1000 in a table 400 high gives
    // 600, so a section at 800 stops at 600. For content shorter than the table the maximum keeps
    // this from falling below the upper limit, which std::clamp requires.
    const double bottom = std::max(-inset.top, contentSize().height + inset.bottom - bounds().size.height);
    setContentOffset({ contentOffset().x, std::clamp(top, -inset.top, bottom) });
}

void TableView::boundsSizeDidChange(gfx::Size oldSize)
{
    // Footer text wraps to the width, and a delegate may base heights on it. A change of height
    // alone moves no row, so the geometry is kept.
    if (oldSize.width != bounds().size.width)
        invalidateGeometry();
}

void TableView::scrollToRowAtIndexPath(
    const IndexPath& indexPath, TableViewScrollPosition position, bool animated)
{
    gfx::Rect row = rectForRowAtIndexPath(indexPath);
    // A zero rect means that the path is not in the table. The very first row is let through,
    // since it may truly start at 0 with no height.
    if (row.isEmpty() && row.size.height == 0 && row.origin.y == 0 && indexPath != IndexPath { 0, 0 })
        return;
    gfx::Rect visible = bounds();
    double y = contentOffset().y;
    double top = row.minY() - contentInset().top;
    double visibleHeight = visible.size.height - contentInset().top - contentInset().bottom;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = top;
        break;
    case TableViewScrollPosition::Middle:
        // Shares the spare room equally above and below. A row of 44 at 1000 in a visible height
        // of 400 gives 1000 - 356 / 2 = 822.
        y = top - (visibleHeight - row.size.height) / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - visible.size.height + contentInset().bottom;
        break;
    case TableViewScrollPosition::None:
        // Scrolls as little as possible: a row cut off above goes to the top, one cut off below to
        // the bottom, and one fully visible does not move.
        if (row.minY() < visible.minY() + contentInset().top)
            y = top;
        else if (row.maxY() > visible.maxY() - contentInset().bottom)
            y = row.maxY() - visible.size.height + contentInset().bottom;
        break;
    }
    // Rows near either end cannot always reach the wanted position, so the offset stops at the
    // scroll limits.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({ contentOffset().x, y }, animated);
}

// Selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (selected_.empty())
        return std::nullopt;
    // The smallest path, not the one selected first; selected_ itself is in the order of
    // selection.
    return *std::min_element(selected_.begin(), selected_.end());
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const
{
    auto sorted = selected_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Selection by code: the delegate is not asked or told about it. An empty path clears the
// selection, even when several rows may be selected.
void TableView::selectRowAtIndexPath(
    const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position)
{
    if (!allowsMultipleSelection_ || !indexPath) {
        for (auto& path : selected_) {
            // Rows off the screen have no cell to change; updateVisibleCells reads selected_ when
            // their cells are made.
            if (auto it = visible_.find(path); it != visible_.end())
                it->second->setSelected(false, animated);
        }
        selected_.clear();
    }
    if (!indexPath)
        return;
    // Keeps each path in the list once, so indexPathsForSelectedRows has no duplicates.
    if (std::find(selected_.begin(), selected_.end(), *indexPath) == selected_.end())
        selected_.push_back(*indexPath);
    if (auto it = visible_.find(*indexPath); it != visible_.end())
        it->second->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(*indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    std::erase(selected_, indexPath);
    if (auto it = visible_.find(indexPath); it != visible_.end())
        it->second->setSelected(false, animated);
}

// Selection by the user: the delegate is asked first and may refuse with an empty answer or name
// another row, so everything after works on its answer and not on the touched row.
void TableView::selectFromTouch(const IndexPath& indexPath)
{
    auto d = delegate();
    bool already = std::find(selected_.begin(), selected_.end(), indexPath) != selected_.end();
    // With multiple selection, a second tap on a selected row deselects it.
    if (allowsMultipleSelection_ && already) {
        std::optional<IndexPath> target = d ? d->willDeselectRowAtIndexPath(*this, indexPath) : indexPath;
        if (!target)
            return;
        deselectRowAtIndexPath(*target, false);
        if (d)
            d->didDeselectRowAtIndexPath(*this, *target);
        return;
    }
    std::optional<IndexPath> target = d ? d->willSelectRowAtIndexPath(*this, indexPath) : indexPath;
    if (!target)
        return;
    if (!allowsMultipleSelection_) {
        // A copy, because deselectRowAtIndexPath removes entries from selected_ during the loop.
        // The target itself is skipped, so tapping a selected row again leaves it selected and
        // still reports didSelect.
        auto previous = selected_;
        for (auto& path : previous) {
            if (path == *target)
                continue;
            std::optional<IndexPath> old = d ? d->willDeselectRowAtIndexPath(*this, path) : path;
            // A delegate that refuses keeps that row selected.
            if (!old)
                continue;
            deselectRowAtIndexPath(*old, false);
            if (d)
                d->didDeselectRowAtIndexPath(*this, *old);
        }
    }
    if (std::find(selected_.begin(), selected_.end(), *target) == selected_.end())
        selected_.push_back(*target);
    if (auto it = visible_.find(*target); it != visible_.end())
        it->second->setSelected(true, false);
    if (d)
        d->didSelectRowAtIndexPath(*this, *target);
}

void TableView::touchesBegan(const TouchSet& touches, const Event&)
{
    touchedRow_.reset();
    if (deleteConfirmationRow_) {
        // A touch elsewhere while the delete button shows only hides it.
        hideDeleteConfirmation();
        return;
    }
    // A touch while the table is still gliding is not taken as a tap on a row.
    if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_) || isDecelerating())
        return;
    auto path = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!path)
        return;
    auto d = delegate();
    if (d && !d->shouldHighlightRowAtIndexPath(*this, *path))
        return;
    // The row is only remembered and highlighted here; it is selected in touchesEnded, so a
    // cancelled touch selects nothing.
    touchedRow_ = path;
    if (auto it = visible_.find(*path); it != visible_.end())
        it->second->setHighlighted(true);
}

// Moving the finger changes nothing; where it lifts decides.
void TableView::touchesMoved(const TouchSet&, const Event&) { }

void TableView::touchesEnded(const TouchSet& touches, const Event&)
{
    if (!touchedRow_)
        return;
    auto path = *touchedRow_;
    // Cleared before selecting, so the touch is finished by the time the delegate runs code of its
    // own.
    touchedRow_.reset();
    if (auto it = visible_.find(path); it != visible_.end())
        it->second->setHighlighted(false);
    auto now = indexPathForRowAtPoint(touches.front()->locationInView(this));
    // Lifting the finger over another row, or over none, selects nothing.
    if (now != path)
        return;
    selectFromTouch(path);
}

// Ends the highlight without selecting and without telling the delegate.
void TableView::touchesCancelled(const TouchSet&, const Event&)
{
    if (!touchedRow_)
        return;
    if (auto it = visible_.find(*touchedRow_); it != visible_.end())
        it->second->setHighlighted(false);
    touchedRow_.reset();
}

// Swipe to delete

void TableView::showDeleteConfirmationForRowAtIndexPath(const IndexPath& indexPath)
{
    auto source = dataSource();
    // The data source has to allow editing, and the delegate may choose another editing style. No
    // answer from the delegate counts as Delete.
    if (!source || !source->canEditRowAtIndexPath(*this, indexPath))
        return;
    auto d = delegate();
    auto style = d ? d->editingStyleForRowAtIndexPath(*this, indexPath) : std::nullopt;
    if (style.value_or(TableViewCellEditingStyle::Delete) != TableViewCellEditingStyle::Delete)
        return;
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    // At most one row shows its button. The delegate hears that the old row's editing ended before
    // it hears that the new one begins.
    hideDeleteConfirmation();
    std::string title = "Delete";
    if (d) {
        if (auto custom = d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath))
            title = *custom;
        d->willBeginEditingRowAtIndexPath(*this, indexPath);
    }
    deleteConfirmationRow_ = indexPath;
    // The cell keeps this closure and the table keeps the cell, so strong references would form
    // cycles.
    std::weak_ptr<View> weak = sharedView();
    std::weak_ptr<View> weakCell = cell;
    cell->showDeleteConfirmation(title, [weak, weakCell] {
        auto self = std::static_pointer_cast<TableView>(weak.lock());
        auto cell = std::static_pointer_cast<TableViewCell>(weakCell.lock());
        if (!self || !cell)
            return;
        // Looked up when the button is pressed, because the cell may have left the screen or serve
        // another row by then; a cell no longer shown does nothing.
        auto path = self->indexPathForCell(*cell);
        if (!path)
            return;
        // Cleared before the data source acts, so a reaction such as ending editing does not
        // report the end of this row's editing a second time.
        self->deleteConfirmationRow_.reset();
        cell->hideDeleteConfirmation();
        if (auto source = self->dataSource())
            source->commitEditingStyle(*self, TableViewCellEditingStyle::Delete, *path);
        if (auto d = self->delegate())
            d->didEndEditingRowAtIndexPath(*self, *path);
    });
    cell->layoutIfNeeded();
}

void TableView::hideDeleteConfirmation()
{
    if (!deleteConfirmationRow_)
        return;
    auto path = *deleteConfirmationRow_;
    // Cleared before the delegate is told, so a call back into this method stops at the first
    // check.
    deleteConfirmationRow_.reset();
    if (auto it = visible_.find(path); it != visible_.end())
        it->second->hideDeleteConfirmation();
    if (auto d = delegate())
        d->didEndEditingRowAtIndexPath(*this, path);
}

void TableView::onSwipe(bool)
{
    // While the whole table is being edited, a swipe does not open a single row's button.
    if (editing_)
        return;
    auto& recognizers = gestureRecognizers();
    for (auto& r : recognizers) {
        if (dynamic_cast<SwipeGestureRecognizer*>(r.get())) {
            // The touched row comes from the first swipe recognizer in the list; a swipe over a
            // header or empty space shows nothing.
            if (auto path = indexPathForRowAtPoint(r->locationInView(this)))
                showDeleteConfirmationForRowAtIndexPath(*path);
            return;
        }
    }
}

std::vector<std::string> TableView::sectionIndexTitles()
{
    auto source = dataSource();
    return source ? source->sectionIndexTitlesForTableView(*this) : std::vector<std::string> {};
}

} // namespace platform::ui
