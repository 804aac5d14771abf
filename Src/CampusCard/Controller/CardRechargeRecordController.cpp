#include "Src/CampusCard/Controller/CardRechargeRecordController.h"

#include "Platform/UI/TableView.h"
#include "Src/CampusCard/Controller/CampusCardBaseViewDelegate.h"
#include "Src/CampusCard/Controller/CardRechargeRecordCell.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

std::shared_ptr<CardRechargeRecordController> CardRechargeRecordController::create()
{
    return std::shared_ptr<CardRechargeRecordController>(new CardRechargeRecordController());
}

void CardRechargeRecordController::setItems(std::vector<std::shared_ptr<CampusCardUserInfoModel>> items)
{
    items_ = std::move(items);
    if (isViewLoaded())
        tableView()->reloadData();
}

void CardRechargeRecordController::viewDidLoad()
{
    CampusCardBaseViewController::viewDidLoad();
    tableView()->registerCellFactory(
        CardRechargeRecordCell::kIdentifier, [] { return CardRechargeRecordCell::create(); });
    setTableViewTopLine();
    tableView()->reloadData();
}

void CardRechargeRecordController::viewDidAppear(bool animated)
{
    CampusCardBaseViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(kPageName);
}

void CardRechargeRecordController::viewDidDisappear(bool animated)
{
    CampusCardBaseViewController::viewDidDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection(kPageName);
}

std::shared_ptr<ui::TableViewCell> CardRechargeRecordController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CardRechargeRecordCell>(
        tableView.dequeueReusableCellWithIdentifier(CardRechargeRecordCell::kIdentifier));
    if (!cell)
        cell = CardRechargeRecordCell::create();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items_.size())
        cell->setItem(items_[row]);
    return cell;
}

void CardRechargeRecordController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    auto frame = delegate().lock();
    if (!frame || row >= items_.size())
        return;
    frame->pushNavCtrlWithControllerType(3, { items_[row] });
}
