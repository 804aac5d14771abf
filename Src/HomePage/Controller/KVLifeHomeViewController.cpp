/*
 * Builds the life tab's table and feeds it from three separate requests. viewDidLoad makes the
 * floor sections, the table and the grid view and then starts a load; reloadContent stamps that
 * load with a number from loads_, which each answer hands back through updateRefreshRequestNum.
 * The table methods answer section 0 from the grid view and pass the advert and floor sections on
 * to floorSections_. showItems uses the grid view and the table unchecked, so both must exist
 * before a load starts.
 */
#include "Src/HomePage/Controller/KVLifeHomeViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/TableView.h"
#include "Src/HomePage/Controller/KVHomeFloorSections.h"
#include "Src/HomePage/Model/KVHomeDataService.h"
#include "Src/HomePage/Model/KVHomeIconImageService.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"
#include "Src/HomePage/View/KVLifeHomeItemView.h"

std::shared_ptr<KVLifeHomeViewController> KVLifeHomeViewController::create()
{
    // Uses new because the constructor is protected and out of reach for make_shared. The page
    // must be owned by a shared_ptr, since its methods call shared_from_this().
    auto page = std::shared_ptr<KVLifeHomeViewController>(new KVLifeHomeViewController());
    // Titled before it loads: the tab bar reads it.
    page->setTitle("生活");
    return page;
}

void KVLifeHomeViewController::viewDidLoad()
{
    using namespace platform;
    setIsHidenBackBtn(true);
    CommonViewController::viewDidLoad();
    setTitle("生活");
    setPageTitle(kPageName);
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    // The page owns the floor sections, the table and the grid view, so the blocks handed to them
    // hold it weakly. A strong capture stored in one of them would form a cycle and keep the page
    // alive.
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());

    floorSections_ = KVHomeFloorSections::create(
        { "lifepage", "lifeHomePageVC", "101500", kBannerCellIdentifier, gfx::Color::fromHex(0x1F86ED) },
        KVHomeDataService::lifeTab(), weak);
    auto self = std::static_pointer_cast<CommonViewController>(shared_from_this());
    myTableView_ = floorSections_->makeTable(*root,
        { { 0, 64 }, { root->bounds().size.width, root->bounds().size.height - 64 } }, "life.table",
        std::static_pointer_cast<ui::TableViewDataSource>(self),
        std::static_pointer_cast<ui::TableViewDelegate>(self), [weak] {
            if (auto page = weak.lock())
                page->reloadContent();
        });

    lifeHomeHotItemView_ = KVLifeHomeItemView::create();
    lifeHomeHotItemView_->setSelectedItemBlock([weak](const std::shared_ptr<KVHomeItemDTO>& item) {
        if (auto page = weak.lock(); page && item)
            page->floorSections_->openGridItem(*item);
    });
    // Comes last because the answers end in showItems and endRefreshing, which need the grid view,
    // the table and the floor sections made above.
    reloadContent();
}

void KVLifeHomeViewController::viewDidLayoutSubviews()
{
    CommonViewController::viewDidLayoutSubviews();
    // A layout pass that comes before viewDidLoad has made the table has nothing to place.
    if (!myTableView_)
        return;
    // The same 64-point offset as in viewDidLoad, taken from the current bounds: a view 667 high
    // gives a table at y 64 that is 603 high and still ends at the bottom edge.
    const auto size = view()->bounds().size;
    myTableView_->setFrame({ { 0, 64 }, { size.width, size.height - 64 } });
}

void KVLifeHomeViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Corner marks recorded meanwhile disappear.
    if (lifeHomeHotItemView_)
        lifeHomeHotItemView_->myCollectionView()->reloadData();
}

// Loading

void KVLifeHomeViewController::reloadContent()
{
    const long generation = loads_.begin();
    sendLifeHomeIconInfoRequest(generation);
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());
    // One callback serves the adverts and the floors, because only the number of answers matters,
    // not whose they are. The icon request calls updateRefreshRequestNum itself.
    auto answered = [weak, generation] {
        if (auto self = weak.lock())
            self->updateRefreshRequestNum(generation);
    };
    floorSections_->loadAdverts(answered);
    floorSections_->loadFloors(answered);
}

void KVLifeHomeViewController::updateRefreshRequestNum(long generation)
{
    // A request added to reloadContent needs kRequestTotal raised with it; otherwise the third
    // answer would end the refresh while the fourth is still out.
    if (loads_.countAnswer(generation, kRequestTotal))
        floorSections_->endRefreshing();
}

void KVLifeHomeViewController::showItems(std::vector<std::shared_ptr<KVHomeItemDTO>> items)
{
    // The grid takes its items before the table reloads, because heightForRowAtIndexPath reads the
    // grid's list and frame height. The other way round, the row could be measured for the old
    // list.
    lifeHomeHotItemView_->setItemDataArr(std::move(items));
    myTableView_->reloadData();
}

// Both outcomes are counted before anything is shown, so a failed icon request still lets the
// refresh end.
void KVLifeHomeViewController::sendLifeHomeIconInfoRequest(long generation)
{
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());
    KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
        "lifepage",
        [weak, generation](const KVHomeIconImageService::Result& result) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            // The list as it came, also an empty one.
            self->showItems(result.lifeItems ? *result.lifeItems : KVItemDataSource::Items {});
        },
        [weak, generation](const std::optional<std::string>&, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            if (self->lifeHomeHotItemView_->itemDataArr().empty())
                self->showItems(KVPageItemDefaultDataSource::getLifeHomeItemDefaultData());
        });
}

const std::vector<std::shared_ptr<KVHomeFloorDTO>>& KVLifeHomeViewController::foorDataArr() const
{
    return KVHomeFloorSections::floorsOf(floorSections_);
}

const std::shared_ptr<KVAdvertisementDataSource>& KVLifeHomeViewController::adDataSource() const
{
    return KVHomeFloorSections::advertsOf(floorSections_);
}

// Table: the grid, the adverts and the floors, each section between a 1-point header and an 8-point
// footer.

double KVLifeHomeViewController::bannerHeight() const
{
    return KVHomeFloorSections::bannerHeight();
}

long KVLifeHomeViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    // The index of the first floor section equals the number of sections before it, so the sum is
    // the total: 5 floors and a first index of 2 give sections 0 to 6, 7 in all.
    return static_cast<long>(foorDataArr().size()) + KVHomeFloorSections::kFirstFloorSection;
}

long KVLifeHomeViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    // These two sections keep their single row even without content. An empty grid shrinks to
    // height 0 instead of dropping out, so the floors' section indexes do not shift.
    if (section == 0 || section == KVHomeFloorSections::kBannerSection)
        return 1;
    return floorSections_->floorRowCount(section);
}

std::optional<double> KVLifeHomeViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return lifeHomeHotItemView_->itemDataArr().empty() ? 0.0 : lifeHomeHotItemView_->frame().size.height;
    if (indexPath.section == KVHomeFloorSections::kBannerSection)
        return bannerHeight();
    return floorSections_->floorRowHeight(indexPath);
}

std::shared_ptr<platform::ui::TableViewCell> KVLifeHomeViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // Clipped: the row is 0 points high while the grid is empty.
    if (indexPath.section == 0)
        return KVHomeFloorSections::gridCell(tableView, kItemCellIdentifier, lifeHomeHotItemView_, true);
    // The cast goes through the concrete class because the pointer from shared_from_this() has a
    // base type unrelated to KVAdvertiseViewDelegate, and a static cast straight across would not
    // compile.
    if (indexPath.section == KVHomeFloorSections::kBannerSection)
        return floorSections_->bannerCell(tableView,
            std::static_pointer_cast<KVAdvertiseViewDelegate>(
                std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this())));
    return floorSections_->floorCell(tableView, indexPath);
}

std::optional<double> KVLifeHomeViewController::heightForHeaderInSection(platform::ui::TableView&, long)
{
    return 1.0;
}

std::optional<double> KVLifeHomeViewController::heightForFooterInSection(platform::ui::TableView&, long)
{
    return 8.0;
}

std::shared_ptr<platform::ui::View> KVLifeHomeViewController::viewForHeaderInSection(
    platform::ui::TableView& tableView, long)
{
    // The 1 repeats the height from heightForHeaderInSection, as the footer's 8 repeats
    // heightForFooterInSection; change each pair together.
    return KVHomeFloorSections::sectionFiller(tableView.bounds().size.width, 1);
}

std::shared_ptr<platform::ui::View> KVLifeHomeViewController::viewForFooterInSection(
    platform::ui::TableView& tableView, long)
{
    return KVHomeFloorSections::sectionFiller(tableView.bounds().size.width, 8);
}

void KVLifeHomeViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    floorSections_->didSelectFloorRow(tableView, indexPath);
}

void KVLifeHomeViewController::floorGoToNext(const std::shared_ptr<KVElementDTO>& element)
{
    // This is public and may be called before viewDidLoad has made the floor sections; the element
    // is then ignored.
    if (floorSections_)
        floorSections_->floorGoToNext(element);
}

void KVLifeHomeViewController::tapAdViewWithIndex(long index)
{
    if (floorSections_)
        floorSections_->tapAdvert(index);
}
