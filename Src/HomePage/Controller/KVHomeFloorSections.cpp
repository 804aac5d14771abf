/*
 * Supplies the parts that home-style pages share: the table with its pull header, the advert and
 * floor data, the cells built from them, and what a tap opens. A page calls makeTable, starts the
 * loads, and forwards its table callbacks here; each load stores its result and reloads the table,
 * which then asks for rows again. Floor rows are looked up through moduleAt, so counts, heights
 * and cells follow the same data. Taps on grid items, floor elements and adverts are turned into
 * links or app functions and opened from the host page, which is held weakly.
 */
#include "Src/HomePage/Controller/KVHomeFloorSections.h"

#include "KVCommonLibs/KVBase/View/KVDIYRefreshHeader.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/ViewController.h"
#include "Src/HomePage/Model/KVAdvertisementDTO.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeFloorLoader.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVHomeLinkRouter.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/HomePage/View/KVAdvertiseView.h"
#include "Src/HomePage/View/KVFloorRowFactory.h"
#include "Src/HomePage/View/KVHomeBannerTableViewCell.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"
#include "Src/HomePage/View/KVItemGridView.h"

// Must be owned by a shared_ptr, since the loads and the floor cells take weak references through
// shared_from_this().
std::shared_ptr<KVHomeFloorSections> KVHomeFloorSections::create(
    Page page, const KVHomeDataService::Tab& tab, std::weak_ptr<platform::ui::ViewController> host)
{
    return std::shared_ptr<KVHomeFloorSections>(
        new KVHomeFloorSections(std::move(page), tab, std::move(host)));
}

KVHomeFloorSections::KVHomeFloorSections(
    Page page, const KVHomeDataService::Tab& tab, std::weak_ptr<platform::ui::ViewController> host)
    : page_(std::move(page))
    , host_(std::move(host))
    , floorLoader_(KVHomeFloorLoader::create(tab))
    , itemDealModel_(KVItemDealModel::create())
{
}

// The table

const std::shared_ptr<platform::ui::TableView>& KVHomeFloorSections::makeTable(platform::ui::View& root,
    const platform::gfx::Rect& frame, const std::string& accessibilityIdentifier,
    std::shared_ptr<platform::ui::TableViewDataSource> dataSource,
    std::shared_ptr<platform::ui::TableViewDelegate> delegate, std::function<void()> onPull)
{
    using namespace platform;
    tableView_ = ui::TableView::create(frame);
    tableView_->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setAccessibilityIdentifier(accessibilityIdentifier);
    tableView_->setDataSource(std::move(dataSource));
    tableView_->setDelegate(std::move(delegate));
    root.addSubview(tableView_);
    auto header = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshHeader>(std::move(onPull));
    header->attachToScrollView(tableView_);
    // Locked again before use in endRefreshing, so this object does not rely on the header
    // outliving the table.
    refreshHeader_ = header;
    return tableView_;
}

void KVHomeFloorSections::endRefreshing()
{
    // Ends only a refresh in progress, so an answer to a load that no pull started leaves the
    // header alone.
    if (auto header = refreshHeader_.lock(); header && header->state() == KVRefreshHeader::Refreshing)
        header->endRefreshing();
}

void KVHomeFloorSections::reloadTable()
{
    if (tableView_)
        tableView_->reloadData();
}

// Loading

void KVHomeFloorSections::loadAdverts(std::function<void()> answered)
{
    std::weak_ptr<KVHomeFloorSections> weak = shared_from_this();
    KVHomeDataService::beginGetBannerInfoRequestWithPageType(
        page_.pageType,
        [weak, answered](std::shared_ptr<KVAdvertisementDataSource> adverts) {
            auto self = weak.lock();
            if (!self)
                return;
            // Runs before the new adverts are stored, so the callback still sees the old ones. If
            // this object is gone by then, the callback is not called at all.
            answered();
            self->adDataSource_ = std::move(adverts);
            self->reloadTable();
        },
        [weak, answered](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self)
                return;
            answered();
            // A failed request keeps the adverts already held. The table is reloaded only when
            // there are none, so the banner row can show its default picture.
            if (!self->adDataSource_ || self->adDataSource_->adDataArray.empty())
                self->reloadTable();
        });
}

void KVHomeFloorSections::loadFloors(std::function<void()> answered)
{
    std::weak_ptr<KVHomeFloorSections> weak = shared_from_this();
    // One answer however many requests the layout takes.
    floorLoader_->loadFloors(
        [weak] {
            if (auto self = weak.lock())
                self->reloadTable();
        },
        std::move(answered));
}

const KVHomeDataService::Floors& KVHomeFloorSections::floors() const
{
    return floorLoader_->floors();
}

const KVHomeDataService::Floors& KVHomeFloorSections::floorsOf(
    const std::shared_ptr<KVHomeFloorSections>& sections)
{
    // Static, because the result is a reference and must stay valid after the call when there are
    // no sections yet.
    static const KVHomeDataService::Floors none;
    return sections ? sections->floors() : none;
}

const std::shared_ptr<KVAdvertisementDataSource>& KVHomeFloorSections::advertsOf(
    const std::shared_ptr<KVHomeFloorSections>& sections)
{
    static const std::shared_ptr<KVAdvertisementDataSource> none;
    return sections ? sections->adDataSource() : none;
}

// The rows

std::shared_ptr<platform::ui::TableViewCell> KVHomeFloorSections::gridCell(platform::ui::TableView& tableView,
    const std::string& identifier, const std::shared_ptr<KVItemGridView>& grid, bool clips)
{
    using namespace platform;
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Only switched on here, and a recycled cell keeps it, so one identifier should go with one
    // value of clips.
    if (clips)
        cell->setClipsToBounds(true);
    // The grid is a single view that outlives the cells. When the table hands out a different
    // cell, the grid moves into it; when it is already there, nothing is done.
    if (grid->superview().get() != cell->contentView().get())
        cell->contentView()->addSubview(grid);
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> KVHomeFloorSections::bannerCell(
    platform::ui::TableView& tableView, const std::shared_ptr<KVAdvertiseViewDelegate>& delegate)
{
    auto cell = std::dynamic_pointer_cast<KVHomeBannerTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(page_.bannerCellIdentifier));
    if (!cell)
        cell = KVHomeBannerTableViewCell::create(page_.bannerCellIdentifier);
    // The size is set and laid out before the adverts are handed over, so the advert view is
    // filled at its final width.
    cell->setFrame({ { 0, 0 }, { tableView.bounds().size.width, bannerHeight() } });
    cell->layoutIfNeeded();
    cell->myAdView()->setDelegate(delegate);
    // Missing data and an empty list are treated alike: the default picture shows. The advert view
    // is updated in both cases, so a recycled cell does not keep old adverts.
    const bool noAdverts = !adDataSource_ || adDataSource_->adDataArray.empty();
    cell->defaultImageView()->setHidden(!noAdverts);
    cell->myAdView()->updateAdvertisementView(adDataSource_);
    return cell;
}

double KVHomeFloorSections::bannerHeight()
{
    // The 750 x 1334 and 1242 x 2208 screens.
    return KVHomeFloorBaseTableViewCell::screenClass() == KVHomeFloorBaseTableViewCell::ScreenClass::Small
        ? 76.5
        : 90;
}

// Maps a table position to a module: section kFirstFloorSection + 1, row 0 is the first module of
// the second floor. Gives null for a section before the floors, a position past the end or an
// empty floor slot, so callers must check.
std::shared_ptr<KVHomeModuleDTO> KVHomeFloorSections::moduleAt(const platform::ui::IndexPath& indexPath) const
{
    const auto& all = floors();
    const long floor = indexPath.section - kFirstFloorSection;
    if (floor < 0 || floor >= static_cast<long>(all.size()) || !all[floor])
        return nullptr;
    const auto& modules = all[floor]->moduleDtoArr;
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(modules.size()))
        return nullptr;
    return modules[indexPath.row];
}

long KVHomeFloorSections::floorRowCount(long section) const
{
    const auto& all = floors();
    const long floor = section - kFirstFloorSection;
    // The same limits as in moduleAt, so a section without a floor has no rows.
    if (floor < 0 || floor >= static_cast<long>(all.size()) || !all[floor])
        return 0;
    return static_cast<long>(all[floor]->moduleDtoArr.size());
}

double KVHomeFloorSections::floorRowHeight(const platform::ui::IndexPath& indexPath) const
{
    auto module = moduleAt(indexPath);
    // A position without a module gets height 0.
    return module ? KVHomeFloorBaseTableViewCell::heightOfCell(module->modelFullCode) : 0.0;
}

std::shared_ptr<platform::ui::TableViewCell> KVHomeFloorSections::floorCell(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // With three modules, row 2 is the last. The module passed on may be null, as moduleAt allows.
    const bool lastRow = indexPath.row == floorRowCount(indexPath.section) - 1;
    std::weak_ptr<KVHomeFloorSections> weak = shared_from_this();
    return KVFloorRowFactory::cellForModule(tableView, moduleAt(indexPath), lastRow, page_.floorTitleColour,
        [weak](const std::shared_ptr<KVElementDTO>& element) {
            if (auto self = weak.lock())
                self->floorGoToNext(element);
        });
}

void KVHomeFloorSections::didSelectFloorRow(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // Done before the checks, so the highlight also goes from a row that opens nothing.
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto module = moduleAt(indexPath);
    if (!module || module->elementInfoArr.empty())
        return;
    // Only these two kinds open from a tap on the row itself, and they use their first element.
    // Elements can also report taps through the block given in floorCell.
    if (module->modelFullCode == "toptitledetail" || module->modelFullCode == "singletextdetail")
        floorGoToNext(module->elementInfoArr.front());
}

std::shared_ptr<platform::ui::View> KVHomeFloorSections::sectionFiller(double width, double height)
{
    auto filler = platform::ui::View::create({ { 0, 0 }, { width, height } });
    filler->setBackgroundColor(platform::gfx::Color::fromHex(0xF2F2F2));
    return filler;
}

// Taps

void KVHomeFloorSections::openGridItem(const KVHomeItemDTO& item)
{
    // The item is opened first and then passed to the model's update. Web elements of a floor go
    // through openItem alone and skip that update.
    openItem(item);
    itemDealModel_->updateFuctionItemDAOWithDTO(item);
}

void KVHomeFloorSections::openItem(const KVHomeItemDTO& item)
{
    // The host may be gone, in which case the model receives a null page.
    itemDealModel_->itemDealWithDto(item, host_.lock(), page_.dealTag);
}

// Turns a floor element into an action by its link type: a web link becomes a temporary item, an
// app function is looked up by name, and any other type does nothing.
void KVHomeFloorSections::floorGoToNext(const std::shared_ptr<KVElementDTO>& element)
{
    if (!element)
        return;
    if (element->linkType == KVElementDTO::kLinkTypeWeb) {
        // A missing link can also arrive as the text "null" or "(null)", so these count as no
        // link. The click is reported after this check, so an element without a link is not
        // counted.
        if (!element->linkContent || element->linkContent->empty() || *element->linkContent == "null"
            || *element->linkContent == "(null)")
            return;
        if (element->trickPoint && !element->trickPoint->empty())
            KVItemDealModel::reportClick("clickno", *element->trickPoint);
        // The dispatcher's web path: only http(s) opens, in the web container.
        KVHomeItemDTO item;
        item.joinType = "1";
        item.contentUrlStr = *element->linkContent;
        openItem(item);
        return;
    }
    if (element->linkType == KVElementDTO::kLinkTypeAppFunction) {
        const auto& names = KVItemDefaultDataSource::shareInstance().itemFunctionNameDic();
        // The link content is the key and the function name the value. Absent content is looked up
        // as an empty key, and an unknown key ends the tap without a report from here.
        auto found = names.find(element->linkContent.value_or(""));
        if (found == names.end())
            return;
        itemDealModel_->itemDealWithAppFunction(
            found->second, host_.lock(), element->trickPoint.value_or(""));
    }
}

void KVHomeFloorSections::tapAdvert(long index)
{
    // Reported before the index is checked, so a tap that opens nothing still counts. Positions
    // start at 1: index 0 is reported as 1.
    KVItemDealModel::reportClick("clickno", clickCodeWithPosition(page_.advertClickPrefix, index + 1));
    if (!adDataSource_ || index < 0 || index >= static_cast<long>(adDataSource_->adDataArray.size()))
        return;
    const auto& advert = adDataSource_->adDataArray[static_cast<std::size_t>(index)];
    if (!advert || advert->adUrl.empty())
        return;
    KVHomeLinkRouter::openLink(advert->adUrl, host_.lock());
}

// Writes the position over the end of the prefix, so the code keeps the prefix's length: "A0100"
// with 12 gives "A0112". A number as long as the prefix or longer replaces it and keeps its last
// digits: "AB" with 123 gives "23".
std::string KVHomeFloorSections::clickCodeWithPosition(const std::string& prefix, long position)
{
    const std::string number = std::to_string(position);
    if (number.size() >= prefix.size())
        return number.substr(number.size() - prefix.size());
    return prefix.substr(0, prefix.size() - number.size()) + number;
}
