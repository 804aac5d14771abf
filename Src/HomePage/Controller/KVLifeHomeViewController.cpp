#include "Src/HomePage/Controller/KVLifeHomeViewController.h"

#include "KVCommonLibs/KVBase/View/KVDIYRefreshHeader.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/HomePage/Model/KVAdvertisementDTO.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeDataService.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeFloorLoader.h"
#include "Src/HomePage/Model/KVHomeIconImageService.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVHomeLinkRouter.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"
#include "Src/HomePage/View/KVFloorRowFactory.h"
#include "Src/HomePage/View/KVHomeBannerTableViewCell.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"
#include "Src/HomePage/View/KVLifeHomeItemView.h"

std::shared_ptr<KVLifeHomeViewController> KVLifeHomeViewController::create()
{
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
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());

    myTableView_ = ui::TableView::create(
        { { 0, 64 }, { root->bounds().size.width, root->bounds().size.height - 64 } });
    myTableView_->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setAccessibilityIdentifier("life.table");
    myTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(
        std::static_pointer_cast<CommonViewController>(shared_from_this())));
    myTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(
        std::static_pointer_cast<CommonViewController>(shared_from_this())));
    root->addSubview(myTableView_);
    auto header = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshHeader>([weak] {
        if (auto self = weak.lock())
            self->reloadContent();
    });
    header->attachToScrollView(myTableView_);
    refreshHeader_ = header;

    itemDealModel_ = KVItemDealModel::create();
    lifeHomeHotItemView_ = KVLifeHomeItemView::create();
    lifeHomeHotItemView_->setSelectedItemBlock([weak](const std::shared_ptr<KVHomeItemDTO>& item) {
        auto self = weak.lock();
        if (!self || !item)
            return;
        self->itemDealModel_->itemDealWithDto(*item, self->sharedController(), "lifeHomePageVC");
        self->itemDealModel_->updateFuctionItemDAOWithDTO(*item);
    });
    floorLoader_ = KVHomeFloorLoader::create(KVHomeDataService::lifeTab());
    reloadContent();
}

void KVLifeHomeViewController::viewDidLayoutSubviews()
{
    CommonViewController::viewDidLayoutSubviews();
    if (!myTableView_)
        return;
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
    ++loadGeneration_;
    refreshRequestCount_ = 0;
    loading_ = true;
    const long generation = loadGeneration_;
    sendLifeHomeIconInfoRequest(generation);
    sendLifeHomeBannerInfoRequest(generation);
    getLifeFloorInfo(generation);
}

void KVLifeHomeViewController::updateRefreshRequestNum(long generation)
{
    if (generation != loadGeneration_ || !loading_)
        return;
    ++refreshRequestCount_;
    if (refreshRequestCount_ != kRequestTotal)
        return;
    refreshRequestCount_ = 0;
    loading_ = false;
    ++loadsFinished_;
    if (auto header = refreshHeader_.lock(); header && header->state() == KVRefreshHeader::Refreshing)
        header->endRefreshing();
}

void KVLifeHomeViewController::showItems(std::vector<std::shared_ptr<KVHomeItemDTO>> items)
{
    lifeHomeHotItemView_->setItemDataArr(std::move(items));
    myTableView_->reloadData();
}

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

void KVLifeHomeViewController::sendLifeHomeBannerInfoRequest(long generation)
{
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());
    KVHomeDataService::beginGetBannerInfoRequestWithPageType(
        "lifepage",
        [weak, generation](std::shared_ptr<KVAdvertisementDataSource> adverts) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            self->adDataSource_ = std::move(adverts);
            self->myTableView_->reloadData();
        },
        [weak, generation](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            if (!self->adDataSource_ || self->adDataSource_->adDataArray.empty())
                self->myTableView_->reloadData();
        });
}

void KVLifeHomeViewController::getLifeFloorInfo(long generation)
{
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());
    // One answer however many requests the protocol takes, as on the home page.
    floorLoader_->loadFloors(
        [weak] {
            if (auto self = weak.lock())
                self->myTableView_->reloadData();
        },
        [weak, generation] {
            if (auto self = weak.lock())
                self->updateRefreshRequestNum(generation);
        });
}

const std::vector<std::shared_ptr<KVHomeFloorDTO>>& KVLifeHomeViewController::foorDataArr() const
{
    static const std::vector<std::shared_ptr<KVHomeFloorDTO>> none;
    return floorLoader_ ? floorLoader_->floors() : none;
}

// Table

namespace {

std::shared_ptr<platform::ui::View> lifeSectionFiller(double width, double height)
{
    auto filler = platform::ui::View::create({ { 0, 0 }, { width, height } });
    filler->setBackgroundColor(platform::gfx::Color::fromHex(0xF2F2F2));
    return filler;
}

} // namespace

double KVLifeHomeViewController::bannerHeight() const
{
    return KVHomeFloorBaseTableViewCell::screenClass() == KVHomeFloorBaseTableViewCell::ScreenClass::Small
        ? 76.5
        : 90;
}

std::shared_ptr<KVHomeModuleDTO> KVLifeHomeViewController::moduleAt(
    const platform::ui::IndexPath& indexPath) const
{
    const auto& floors = foorDataArr();
    const long floor = indexPath.section - 2;
    if (floor < 0 || floor >= static_cast<long>(floors.size()) || !floors[floor])
        return nullptr;
    const auto& modules = floors[floor]->moduleDtoArr;
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(modules.size()))
        return nullptr;
    return modules[indexPath.row];
}

long KVLifeHomeViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return static_cast<long>(foorDataArr().size()) + 2;
}

long KVLifeHomeViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    if (section == 0 || section == 1)
        return 1;
    const auto& floors = foorDataArr();
    const long floor = section - 2;
    if (floor < 0 || floor >= static_cast<long>(floors.size()) || !floors[floor])
        return 0;
    return static_cast<long>(floors[floor]->moduleDtoArr.size());
}

std::optional<double> KVLifeHomeViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return lifeHomeHotItemView_->itemDataArr().empty() ? 0.0 : lifeHomeHotItemView_->frame().size.height;
    if (indexPath.section == 1)
        return bannerHeight();
    auto module = moduleAt(indexPath);
    return module ? KVHomeFloorBaseTableViewCell::heightOfCell(module->modelFullCode) : 0.0;
}

std::shared_ptr<platform::ui::TableViewCell> KVLifeHomeViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    if (indexPath.section == 0) {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kItemCellIdentifier);
        if (!cell)
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kItemCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setClipsToBounds(true);
        if (lifeHomeHotItemView_->superview().get() != cell->contentView().get())
            cell->contentView()->addSubview(lifeHomeHotItemView_);
        return cell;
    }
    if (indexPath.section == 1) {
        auto cell = std::dynamic_pointer_cast<KVHomeBannerTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kBannerCellIdentifier));
        if (!cell)
            cell = KVHomeBannerTableViewCell::create(kBannerCellIdentifier);
        cell->setFrame({ { 0, 0 }, { tableView.bounds().size.width, bannerHeight() } });
        cell->layoutIfNeeded();
        cell->myAdView()->setDelegate(std::static_pointer_cast<KVAdvertiseViewDelegate>(
            std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this())));
        const bool noAdverts = !adDataSource_ || adDataSource_->adDataArray.empty();
        cell->defaultImageView()->setHidden(!noAdverts);
        cell->myAdView()->updateAdvertisementView(adDataSource_);
        return cell;
    }
    auto module = moduleAt(indexPath);
    const auto& floors = foorDataArr();
    const long floor = indexPath.section - 2;
    const bool lastRow = floor >= 0 && floor < static_cast<long>(floors.size()) && floors[floor]
        && indexPath.row == static_cast<long>(floors[floor]->moduleDtoArr.size()) - 1;
    std::weak_ptr<KVLifeHomeViewController> weak
        = std::static_pointer_cast<KVLifeHomeViewController>(shared_from_this());
    return KVFloorRowFactory::cellForModule(tableView, module, lastRow, gfx::Color::fromHex(0x1F86ED),
        [weak](const std::shared_ptr<KVElementDTO>& element) {
            if (auto self = weak.lock())
                self->floorGoToNext(element);
        });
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
    return lifeSectionFiller(tableView.bounds().size.width, 1);
}

std::shared_ptr<platform::ui::View> KVLifeHomeViewController::viewForFooterInSection(
    platform::ui::TableView& tableView, long)
{
    return lifeSectionFiller(tableView.bounds().size.width, 8);
}

void KVLifeHomeViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto module = moduleAt(indexPath);
    if (!module || module->elementInfoArr.empty())
        return;
    if (module->modelFullCode == "toptitledetail" || module->modelFullCode == "singletextdetail")
        floorGoToNext(module->elementInfoArr.front());
}

void KVLifeHomeViewController::floorGoToNext(const std::shared_ptr<KVElementDTO>& element)
{
    if (!element)
        return;
    if (element->linkType == KVElementDTO::kLinkTypeWeb) {
        if (!element->linkContent || element->linkContent->empty() || *element->linkContent == "null"
            || *element->linkContent == "(null)")
            return;
        if (element->trickPoint && !element->trickPoint->empty())
            KVItemDealModel::reportClick("clickno", *element->trickPoint);
        KVHomeItemDTO item;
        item.joinType = "1";
        item.contentUrlStr = *element->linkContent;
        itemDealModel_->itemDealWithDto(item, sharedController(), "lifeHomePageVC");
        return;
    }
    if (element->linkType == KVElementDTO::kLinkTypeAppFunction) {
        const auto& names = KVItemDefaultDataSource::shareInstance().itemFunctionNameDic();
        auto found = names.find(element->linkContent.value_or(""));
        if (found == names.end())
            return;
        itemDealModel_->itemDealWithAppFunction(
            found->second, sharedController(), element->trickPoint.value_or(""));
    }
}

void KVLifeHomeViewController::tapAdViewWithIndex(long index)
{
    KVItemDealModel::reportClick("clickno", KVHomeViewController::clickCodeWithPosition("101500", index + 1));
    if (!adDataSource_ || index < 0 || index >= static_cast<long>(adDataSource_->adDataArray.size()))
        return;
    const auto& advert = adDataSource_->adDataArray[static_cast<std::size_t>(index)];
    if (!advert || advert->adUrl.empty())
        return;
    KVHomeLinkRouter::openLink(advert->adUrl, sharedController());
}
