#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/TableView.h"
#include "Src/HomePage/Model/KVHomeDataService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class TableViewCell;
class View;
class ViewController;
} // namespace platform::ui
class KVAdvertiseViewDelegate;
class KVAdvertisementDataSource;
class KVElementDTO;
class KVHomeFloorLoader;
class KVHomeItemDTO;
class KVHomeModuleDTO;
class KVItemDealModel;
class KVItemGridView;
class KVRefreshHeader;

// What the home and life tabs share: a pull-to-refresh table whose section 0 holds the page's top rows
// (its item grid among them), section 1 the advert carousel and sections 2 ... n + 1 the floors of the
// tab's layout; the loads of the adverts and the floors; and the taps on grid items, adverts and floor
// elements through the item dispatcher under the page's tag. The page owns this object and answers the
// table, handing over the rows above; what only one tab has (the home's header, notice, floating box and
// bottom row) stays in the page. The tabs' pages stand on different page bases, so this is a part they
// hold rather than a base of theirs. Main thread.
class KVHomeFloorSections : public std::enable_shared_from_this<KVHomeFloorSections> {
public:
    // What tells the tabs apart here.
    struct Page {
        // The advert request's page type ("homepage", "lifepage").
        std::string pageType;
        // The item dispatcher's page tag.
        std::string dealTag;
        // The click code of the advert taps, before the position replaces its last characters.
        std::string advertClickPrefix;
        std::string bannerCellIdentifier;
        // The title colour of the floors' single-text rows.
        platform::gfx::Color floorTitleColour;
    };
    static constexpr long kBannerSection = 1;
    static constexpr long kFirstFloorSection = 2;

    static std::shared_ptr<KVHomeFloorSections> create(
        Page page, const KVHomeDataService::Tab& tab, std::weak_ptr<platform::ui::ViewController> host);

    // The table, added to `root` at `frame`, answered by the page; pulling it down runs `onPull`.
    const std::shared_ptr<platform::ui::TableView>& makeTable(platform::ui::View& root,
        const platform::gfx::Rect& frame, const std::string& accessibilityIdentifier,
        std::shared_ptr<platform::ui::TableViewDataSource> dataSource,
        std::shared_ptr<platform::ui::TableViewDelegate> delegate, std::function<void()> onPull);
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // Ends the pull-to-refresh when it runs.
    void endRefreshing();

    // The two loads. Each calls `answered` exactly once, before it shows what came. A failed advert
    // load keeps the adverts shown.
    void loadAdverts(std::function<void()> answered);
    void loadFloors(std::function<void()> answered);

    const KVHomeDataService::Floors& floors() const;
    const std::shared_ptr<KVAdvertisementDataSource>& adDataSource() const { return adDataSource_; }
    // The same of a page's sections, none before the page has loaded and made them.
    static const KVHomeDataService::Floors& floorsOf(const std::shared_ptr<KVHomeFloorSections>& sections);
    static const std::shared_ptr<KVAdvertisementDataSource>& advertsOf(
        const std::shared_ptr<KVHomeFloorSections>& sections);
    const std::shared_ptr<KVItemDealModel>& itemDealModel() const { return itemDealModel_; }

    // The item grid's row: the grid in a cell of its own, clipped to the row when `clips`.
    static std::shared_ptr<platform::ui::TableViewCell> gridCell(platform::ui::TableView& tableView,
        const std::string& identifier, const std::shared_ptr<KVItemGridView>& grid, bool clips);
    // The advert row, its carousel reporting to `delegate`; its height for this screen.
    std::shared_ptr<platform::ui::TableViewCell> bannerCell(
        platform::ui::TableView& tableView, const std::shared_ptr<KVAdvertiseViewDelegate>& delegate);
    static double bannerHeight();
    // The floor sections: the module of a row (none outside the floors), the rows of a section, a row's
    // height and cell, and the row tap that opens a detail row's first element.
    std::shared_ptr<KVHomeModuleDTO> moduleAt(const platform::ui::IndexPath& indexPath) const;
    long floorRowCount(long section) const;
    double floorRowHeight(const platform::ui::IndexPath& indexPath) const;
    std::shared_ptr<platform::ui::TableViewCell> floorCell(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    void didSelectFloorRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    // The grey space above and below the sections.
    static std::shared_ptr<platform::ui::View> sectionFiller(double width, double height);

    // A grid item: dispatched, and its corner mark remembered as seen.
    void openGridItem(const KVHomeItemDTO& item);
    // Any other item: dispatched only.
    void openItem(const KVHomeItemDTO& item);
    // A floor element: 4 opens its web link (reporting its click code first), 100 runs the app function
    // of its code; other kinds do nothing.
    void floorGoToNext(const std::shared_ptr<KVElementDTO>& element);
    // An advert tap: reports the click code ending in the 1-based position and opens the advert's link.
    void tapAdvert(long index);
    // A click code of the prefix's length: the prefix with its last characters replaced by the position.
    static std::string clickCodeWithPosition(const std::string& prefix, long position);

private:
    KVHomeFloorSections(
        Page page, const KVHomeDataService::Tab& tab, std::weak_ptr<platform::ui::ViewController> host);
    void reloadTable();

    Page page_;
    std::weak_ptr<platform::ui::ViewController> host_;
    std::shared_ptr<KVHomeFloorLoader> floorLoader_;
    std::shared_ptr<KVItemDealModel> itemDealModel_;
    std::shared_ptr<KVAdvertisementDataSource> adDataSource_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::weak_ptr<KVRefreshHeader> refreshHeader_;
};
