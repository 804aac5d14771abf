#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQBankListInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankAndLimitListCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include "Platform/Net/URL.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQBankListViewController> WQBankListViewController::initWithOrder(bool)
{
    return std::shared_ptr<WQBankListViewController>(new WQBankListViewController());
}

void WQBankListViewController::viewWillAppear(bool animated)
{
    WQBankListBaseController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQBankListViewController::viewWillDisappear(bool animated)
{
    WQBankListBaseController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

void WQBankListViewController::requestBankList()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    const Value parameters = Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "merchantOrderIds", Value(Value::Array(dataCenter.orderInfo_merchantOrderIds())) } });
    auto nav = navigationController();
    std::shared_ptr<ui::View> overlayOn = nav ? nav->view() : view();
    WQPayCommon::showLoadingViewOn(overlayOn);
    std::weak_ptr<WQBankListViewController> weak
        = std::static_pointer_cast<WQBankListViewController>(sharedController());
    std::weak_ptr<ui::View> weakOverlay = overlayOn;
    WQNetWorkClient::doQueryBankListWithParameters(
        parameters,
        [weak, weakOverlay](const Value& reply) {
            WQPayCommon::dismissHuDForView(weakOverlay.lock());
            if (auto page = weak.lock())
                page->handleReply(reply);
        },
        [weakOverlay](const std::string&, const std::optional<std::string>&) {
            WQPayCommon::dismissHuDForView(weakOverlay.lock());
        });
}

Value WQBankListViewController::recommendedBanks(const Value& reply, bool credit) const
{
    Value banks = Value::array();
    const Value& lists = reply[credit ? "creditLimit" : "depositLimit"];
    if (!lists.isDictionary())
        return banks;
    // In the reply's own key order, each list after the other.
    for (const auto& key : lists.dictionaryItems().keys())
        if (lists[key].isArray())
            for (const auto& bank : lists[key].arrayItems())
                if (bank.isDictionary())
                    banks.append(bank);
    return banks;
}

std::shared_ptr<ui::TableViewCell> WQBankListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WQBankAndLimitListCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = WQBankAndLimitListCell::create(kCellIdentifier);
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (section >= dataSource().size() || row >= dataSource()[section].size())
        return cell;
    const WQBankListInfo info(dataSource()[section][row]);
    cell->bankNameLabel()->setText(info.bankRescName().value_or(""));
    cell->limitLabel()->setText(info.limitText());
    const auto placeholder = kvmpImageForName("bank_default_logo");
    cell->bankImageView()->setImage(placeholder);
    const std::string icon = info.bankIconUrl().value_or("");
    if (WQBankAgreementServiceViewController::isLoadableAddress(icon))
        if (auto url = net::URL::parse(icon))
            setWQImageWithURL(cell->bankImageView(), *url, placeholder);
    return cell;
}

std::optional<double> WQBankListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 60.0;
}

std::vector<std::string> WQBankListViewController::sectionIndexTitlesForTableView(ui::TableView&)
{
    std::vector<std::string> titles;
    for (char c = 'A'; c <= 'Z'; ++c)
        titles.emplace_back(1, c);
    titles.emplace_back("#");
    return titles;
}

long WQBankListViewController::sectionForSectionIndexTitle(ui::TableView&, const std::string& title, long)
{
    const auto& index = indexSource();
    for (std::size_t i = 0; i < index.size(); ++i)
        if (index[i] == title) {
            sectionIndex_ = static_cast<long>(i);
            return sectionIndex_;
        }
    // A letter without banks keeps the list where it was; a remembered section the list lacks is the first.
    return sectionIndex_ < static_cast<long>(index.size()) ? sectionIndex_ : 0;
}
