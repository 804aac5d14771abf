#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView& tableView)
    {
        (void)tableView;
        return 1;
    }
    virtual long numberOfRowsInSection(TableView& tableView, long section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath)
        = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, long) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, long) { return std::nullopt; }
    // Rows are editable (swipe to delete) only when the data source commits edits.
    virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return answersCommitEditingStyle(); }
    virtual bool canMoveRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) { }
    // True when commitEditingStyle is implemented.
    virtual bool answersCommitEditingStyle() const { return false; }
    virtual void moveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to)
    {
        (void)from;
        (void)to;
    }
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
    virtual long sectionForSectionIndexTitle(TableView&, const std::string&, long index) { return index; }
};

// Optional answers are nullopt when the delegate leaves the choice to the table.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView&, long) { return std::nullopt; }
    virtual std::optional<double> heightForFooterInSection(TableView&, long) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, long) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, long) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) { }
    virtual void didEndDisplayingCell(TableView&, TableViewCell&, const IndexPath&) { }
    virtual void willDisplayHeaderView(TableView&, View&, long) { }
    virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    // The row to select instead, or nullopt to select none.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& indexPath)
    {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) { }
    virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath)
    {
        return indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) { }
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) { }
    virtual std::optional<TableViewCellEditingStyle> editingStyleForRowAtIndexPath(
        TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual void willBeginEditingRowAtIndexPath(TableView&, const IndexPath&) { }
    virtual void didEndEditingRowAtIndexPath(TableView&, const IndexPath&) { }
};

// Rows in sections, plain (headers stay at the top while their section scrolls) or grouped. The
// table asks its data source for counts and cells only for rows on screen, and keeps cells that
// leave the screen for reuse by identifier. Geometry (heights of rows, headers and footers) is
// asked for when data is reloaded. Row updates re-read the data; counts that do not add up are
// logged and the table reloads from the data source instead of failing.
class TableView : public ScrollView {
public:
    static std::shared_ptr<TableView> create(
        const gfx::Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    // The delegate is the scroll view's delegate too.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height)
    {
        rowHeight_ = height;
        invalidateGeometry();
    }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height)
    {
        sectionHeaderHeight_ = height;
        invalidateGeometry();
    }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height)
    {
        sectionFooterHeight_ = height;
        invalidateGeometry();
    }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style)
    {
        separatorStyle_ = style;
        setNeedsLayout();
    }
    gfx::Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(gfx::Color color)
    {
        separatorColor_ = color;
        setNeedsLayout();
    }
    std::optional<gfx::EdgeInsets> separatorInset() const { return separatorInset_; }
    void setSeparatorInset(gfx::EdgeInsets inset)
    {
        separatorInset_ = inset;
        setNeedsLayout();
    }
    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // Data
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::vector<long>& sections, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::vector<long>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<long>& sections, TableViewRowAnimation animation);
    // Updates between begin and end are checked and applied together (heights are re-read too).
    void beginUpdates();
    void endUpdates();

    long numberOfSections() const;
    long numberOfRowsInSection(long section) const;

    // Cells
    void registerCellFactory(
        const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory);
    // A cell waiting for reuse, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // A reused cell, or a new one from the registered factory.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(
        const std::string& identifier, const IndexPath& indexPath);
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(gfx::Point point) const;
    std::shared_ptr<View> headerViewForSection(long section);
    std::shared_ptr<View> footerViewForSection(long section);

    // Geometry, in the table's content coordinates.
    gfx::Rect rectForSection(long section) const;
    gfx::Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    gfx::Rect rectForHeaderInSection(long section) const;
    gfx::Rect rectForFooterInSection(long section) const;
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // Selection
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(
        const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    // Swipe to delete: shows the delete button on a row (as a left swipe does), and hides it.
    void showDeleteConfirmationForRowAtIndexPath(const IndexPath& indexPath);
    void hideDeleteConfirmation();
    std::optional<IndexPath> indexPathForDeleteConfirmation() const { return deleteConfirmationRow_; }

    std::vector<std::string> sectionIndexTitles();
    // The strip of index titles at the right edge; made while the data source gives titles.
    const std::shared_ptr<class TableViewIndex>& sectionIndexView() const { return sectionIndex_; }
    // Jumps to the section the data source answers for an index title (as a touch on the strip does):
    // its header at the top, as far as the content lets it go.
    void scrollToSectionForIndexTitle(const std::string& title, long index);

protected:
    TableView(const gfx::Rect& frame, TableViewStyle style);
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(gfx::Size oldSize) override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double height() const;
    };
    void installTable();
    void invalidateGeometry();
    void ensureGeometry() const;
    void computeGeometry();
    void updateVisibleCells();
    void updateHeaders();
    void clearVisible();
    // A visible cell leaves the screen: out of the view tree, told to the delegate, back to the pool.
    void retireCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& path, TableViewDelegate* d);
    // Retires the visible cells whose paths leaves picks, in path order, each erased before it is told.
    void retireVisibleCells(const std::function<bool(const IndexPath&)>& leaves, TableViewDelegate* d);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<View> makeHeaderFooter(long section, bool header);
    void checkCounts(const std::vector<long>& expected, const char* operation);
    std::vector<long> currentCounts() const;
    void applyUpdate(std::vector<long> expected, const char* operation);
    void selectFromTouch(const IndexPath& indexPath);
    void onSwipe(bool left);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    gfx::Color separatorColor_ { 200.0 / 255, 199.0 / 255, 204.0 / 255 };
    std::optional<gfx::EdgeInsets> separatorInset_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;

    mutable bool geometryValid_ = false;
    bool loaded_ = false;
    std::vector<Section> sections_;
    std::vector<long> counts_; // the counts the geometry was built from
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>> factories_;
    std::map<long, std::shared_ptr<View>> headers_;
    std::map<long, std::shared_ptr<View>> footers_;
    std::vector<IndexPath> selected_;
    int updateDepth_ = 0;
    std::vector<long> pendingExpected_;
    bool updatesPending_ = false;
    std::optional<IndexPath> touchedRow_;
    std::optional<IndexPath> deleteConfirmationRow_;
    bool inLayout_ = false;
    std::shared_ptr<class TableViewIndex> sectionIndex_;
    std::vector<std::string> indexTitles_; // the data source's index titles as of the last load
    void updateSectionIndex();
    void placeSectionIndex();
};

} // namespace platform::ui
