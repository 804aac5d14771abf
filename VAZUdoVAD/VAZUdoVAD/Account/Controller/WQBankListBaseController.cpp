#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListBaseController.h"

#include "Platform/Foundation/ValueText.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankListCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr const char* kBankCellIdentifier = "wqBankListCelliIndentifier";

// One type's letters in ascending order (digit runs by value) and the banks under each.
void wqBankListFill(const Value& lists, std::vector<std::string>& index, std::vector<Value>& data)
{
    if (!lists.isDictionary() || wq_isNullMarker(lists))
        return;
    auto keys = lists.dictionaryItems().keys();
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return Text::compare(a, b, Text::NumericSearch) == ComparisonResult::Ascending;
    });
    for (const auto& key : keys) {
        index.push_back(key);
        // Only objects describe a bank; anything else in a list is left out.
        Value banks = Value::array();
        if (lists[key].isArray())
            for (const auto& bank : lists[key].arrayItems())
                if (bank.isDictionary())
                    banks.append(bank);
        data.push_back(banks);
    }
}

} // namespace

WQBankListBaseController::WQBankListBaseController()
    : indexSource_(&depositIndexSource_)
    , dataSource_(&depositDataSource_)
{
}

void WQBankListBaseController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setTitle("银行列表");
    view()->setBackgroundColor(gfx::Color(232 / 255.0, 233 / 255.0, 232 / 255.0, 1));
    navigationItem()->setHidesBackButton(true);
    std::weak_ptr<WQBankListBaseController> weak
        = std::static_pointer_cast<WQBankListBaseController>(sharedController());
    auto close = ui::Button::create(gfx::Rect(0, 0, 49, 35));
    close->setTitle(std::string("关闭"), ui::ControlStateNormal);
    close->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
    close->setAccessibilityIdentifier("WQBankList.close");
    close->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->backAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(close));
    requestBankList();
}

void WQBankListBaseController::handleReply(const Value& reply)
{
    cardTypeList_.clear();
    creditIndexSource_.clear();
    creditDataSource_.clear();
    depositIndexSource_.clear();
    depositDataSource_.clear();
    for (const bool credit : { true, false }) {
        auto& index = credit ? creditIndexSource_ : depositIndexSource_;
        auto& data = credit ? creditDataSource_ : depositDataSource_;
        wqBankListFill(reply[credit ? "creditBank" : "depositBank"], index, data);
        if (index.empty())
            continue;
        cardTypeList_.push_back(credit ? kCreditCard : kDebitCard);
        if (Value recommended = recommendedBanks(reply, credit); recommended.size() > 0) {
            index.insert(index.begin(), "推荐银行");
            data.insert(data.begin(), std::move(recommended));
        }
    }
    indexSource_ = creditIndexSource_.empty() ? &depositIndexSource_ : &creditIndexSource_;
    dataSource_ = creditIndexSource_.empty() ? &depositDataSource_ : &creditDataSource_;
    if (cardTypeList_.empty())
        return;
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto header = ui::View::create(gfx::Rect(0, 64, w, 60));
    std::vector<std::string> titles;
    for (long type : cardTypeList_)
        titles.push_back(type == kCreditCard ? "信用卡" : "储蓄卡");
    segmentView_ = WQSegmentView::initWithTitles(titles);
    segmentView_->setFrame(gfx::Rect(w / 64, 15, w * 0.96875, 35));
    segmentView_->setDelegate(std::static_pointer_cast<WQSegmentViewDelegate>(
        std::static_pointer_cast<WQBankListBaseController>(sharedController())));
    header->addSubview(segmentView_);
    view()->addSubview(header);
    if (!tableView_) {
        tableView_ = ui::TableView::create(
            gfx::Rect(w / 64, 124, w * 0.96875, view()->frame().size.height - 70), ui::TableViewStyle::Plain);
        tableView_->setBackgroundColor(gfx::Color::clearColor());
        auto self = std::static_pointer_cast<WQBankListBaseController>(sharedController());
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        tableView_->setTableFooterView(ui::View::create());
    }
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

Value WQBankListBaseController::recommendedBanks(const Value&, bool) const
{
    return Value::array();
}

void WQBankListBaseController::backAction()
{
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void WQBankListBaseController::didSelectedSegmentAtIndex(WQSegmentView&, long index)
{
    if (index < 0 || index >= static_cast<long>(cardTypeList_.size()))
        return;
    const bool credit = cardTypeList_[static_cast<std::size_t>(index)] == kCreditCard;
    indexSource_ = credit ? &creditIndexSource_ : &depositIndexSource_;
    dataSource_ = credit ? &creditDataSource_ : &depositDataSource_;
    if (tableView_)
        tableView_->reloadData();
}

long WQBankListBaseController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(indexSource_->size());
}

long WQBankListBaseController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (section < 0 || section >= static_cast<long>(dataSource_->size()))
        return 0;
    return static_cast<long>((*dataSource_)[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> WQBankListBaseController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WQBankListCell>(
        tableView.dequeueReusableCellWithIdentifier(kBankCellIdentifier));
    if (!cell)
        cell = WQBankListCell::create(kBankCellIdentifier);
    const Value& bank = (*dataSource_)[static_cast<std::size_t>(indexPath.section)]
                                      [static_cast<std::size_t>(indexPath.row)];
    const Value& name = bank[bankNameKey()];
    cell->bankNameLabel()->setText(name.isString() ? name.string() : "");
    const std::string icon = platform::stringOnly(bank, "bankIconUrl");
    cell->bankImageView()->setImage(kvmpImageForName("bank_default_logo"));
    if (WQBankAgreementServiceViewController::isLoadableAddress(icon))
        if (auto url = net::URL::parse(icon))
            setWQImageWithURL(cell->bankImageView(), *url, kvmpImageForName("bank_default_logo"));
    return cell;
}

std::optional<std::string> WQBankListBaseController::titleForHeaderInSection(ui::TableView&, long section)
{
    if (section < 0 || section >= static_cast<long>(indexSource_->size()))
        return std::nullopt;
    return (*indexSource_)[static_cast<std::size_t>(section)];
}

std::optional<double> WQBankListBaseController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 40.0;
}

std::optional<double> WQBankListBaseController::heightForHeaderInSection(ui::TableView&, long)
{
    return 22.0;
}
