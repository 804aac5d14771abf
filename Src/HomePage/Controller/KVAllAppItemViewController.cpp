#include "Src/HomePage/Controller/KVAllAppItemViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Model/KVHomeIconImageService.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"
#include "Src/HomePage/View/KVItemHeaderCollectionReusableView.h"

std::shared_ptr<KVAllAppItemViewController> KVAllAppItemViewController::create()
{
    registerClass();
    return std::shared_ptr<KVAllAppItemViewController>(new KVAllAppItemViewController());
}

void KVAllAppItemViewController::registerClass()
{
    if (!KVPageClassRegistry::isRegistered("KVAllAppItemViewController"))
        KVPageClassRegistry::registerType<KVAllAppItemViewController>("KVAllAppItemViewController", "",
            [] { return std::shared_ptr<KVAllAppItemViewController>(new KVAllAppItemViewController()); });
}

KVAllAppItemViewController::KVAllAppItemViewController() = default;

long KVAllAppItemViewController::tileCountForItems(long count)
{
    return count <= 0 ? 0 : (count + 4) / 5 * 5;
}

void KVAllAppItemViewController::viewDidLoad()
{
    using namespace platform;
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    setPageTitle(kPageName);
    itemDealModel_ = KVItemDealModel::create();
    itemDataArr_.clear();
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    cellWidth_ = screenWidth / 5;
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    cellHeight_ = mode.width == 1242 && mode.height == 2208 ? 93.84 : 85;

    const auto bounds = view()->bounds();
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({ cellWidth_, cellHeight_ });
    layout->setHeaderReferenceSize({ bounds.size.width, kHeaderHeight });
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    myCollectionView_
        = ui::CollectionView::create({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } }, layout);
    myCollectionView_->setBackgroundColor(gfx::Color::whiteColor());
    myCollectionView_->setShowsVerticalScrollIndicator(false);
    myCollectionView_->setAlwaysBounceVertical(true);
    myCollectionView_->setContentInset({});
    auto self = std::static_pointer_cast<KVAllAppItemViewController>(shared_from_this());
    myCollectionView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    myCollectionView_->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
    myCollectionView_->registerCellFactory(KVHomeHotItemCollectionViewCell::kIdentifier,
        [] { return KVHomeHotItemCollectionViewCell::create(); });
    myCollectionView_->registerSupplementaryViewFactory(ui::CollectionElementKindSectionHeader,
        KVItemHeaderCollectionReusableView::kIdentifier,
        [] { return KVItemHeaderCollectionReusableView::create(); });
    view()->addSubview(myCollectionView_);
    getItemInfoRequest();
}

void KVAllAppItemViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    platform::ui::Application::shared().setIdleTimerDisabled(false);
}

void KVAllAppItemViewController::getItemInfoRequest()
{
    displayOverFlowActivityView(view());
    std::weak_ptr<KVAllAppItemViewController> weak
        = std::static_pointer_cast<KVAllAppItemViewController>(shared_from_this());
    KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
        "apppage",
        [weak](const KVHomeIconImageService::Result& result) {
            auto self = weak.lock();
            if (!self)
                return;
            removeOverFlowActivityView(self->view());
            self->itemDataArr_ = result.appGroups.value_or(KVAppItemDataSource::Groups {});
            self->myCollectionView_->reloadData();
        },
        [weak](const std::optional<std::string>&, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            removeOverFlowActivityView(self->view());
            if (!self->itemDataArr_.empty())
                return;
            self->itemDataArr_ = KVPageItemDefaultDataSource::getAppItemDefaultData();
            self->myCollectionView_->reloadData();
        });
}

long KVAllAppItemViewController::numberOfSectionsInCollectionView(platform::ui::CollectionView&)
{
    return static_cast<long>(itemDataArr_.size());
}

long KVAllAppItemViewController::numberOfItemsInSection(platform::ui::CollectionView&, long section)
{
    if (section < 0 || section >= static_cast<long>(itemDataArr_.size()))
        return 0;
    return tileCountForItems(static_cast<long>(itemDataArr_[static_cast<std::size_t>(section)].icons.size()));
}

std::shared_ptr<platform::ui::CollectionViewCell> KVAllAppItemViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<KVHomeHotItemCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(
            KVHomeHotItemCollectionViewCell::kIdentifier, indexPath));
    const auto& icons = itemDataArr_[static_cast<std::size_t>(indexPath.section)].icons;
    cell->row = indexPath.item();
    cell->section = indexPath.section;
    cell->showLines(false, true);
    cell->fillWithItem(indexPath.item() < static_cast<long>(icons.size())
            ? icons[static_cast<std::size_t>(indexPath.item())].get()
            : nullptr);
    return cell;
}

std::shared_ptr<platform::ui::CollectionReusableView>
KVAllAppItemViewController::viewForSupplementaryElementOfKind(platform::ui::CollectionView& collectionView,
    const std::string& kind, const platform::ui::IndexPath& indexPath)
{
    if (kind != platform::ui::CollectionElementKindSectionHeader)
        return nullptr;
    auto header = std::static_pointer_cast<KVItemHeaderCollectionReusableView>(
        collectionView.dequeueReusableSupplementaryViewOfKind(
            kind, KVItemHeaderCollectionReusableView::kIdentifier, indexPath));
    if (header && indexPath.section < static_cast<long>(itemDataArr_.size()))
        header->titlelabel()->setText(itemDataArr_[static_cast<std::size_t>(indexPath.section)].iconTypeCn);
    return header;
}

std::optional<platform::gfx::Size> KVAllAppItemViewController::sizeForItemAtIndexPath(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, const platform::ui::IndexPath&)
{
    return platform::gfx::Size { cellWidth_, cellHeight_ };
}

std::optional<platform::gfx::Size> KVAllAppItemViewController::referenceSizeForHeaderInSection(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return platform::gfx::Size { view()->bounds().size.width, kHeaderHeight };
}

std::optional<platform::gfx::Size> KVAllAppItemViewController::referenceSizeForFooterInSection(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return platform::gfx::Size { 0, 0 };
}

std::optional<platform::gfx::EdgeInsets> KVAllAppItemViewController::insetForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return platform::gfx::EdgeInsets {};
}

std::optional<double> KVAllAppItemViewController::minimumLineSpacingForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return 0.0;
}

std::optional<double> KVAllAppItemViewController::minimumInteritemSpacingForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return 0.0;
}

void KVAllAppItemViewController::didSelectItemAtIndexPath(
    platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(itemDataArr_.size()))
        return;
    // The groups may be replaced by what the tap opens; keep the item.
    const auto icons = itemDataArr_[static_cast<std::size_t>(indexPath.section)].icons;
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(icons.size()))
        return;
    auto item = icons[static_cast<std::size_t>(indexPath.item())];
    itemDealModel_->itemDealWithDto(*item, sharedController(), kPageTag);
    itemDealModel_->updateFuctionItemDAOWithDTO(*item);
    if (auto cell = std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(
            collectionView.cellForItemAtIndexPath(indexPath)))
        cell->clearCornerMark();
}
