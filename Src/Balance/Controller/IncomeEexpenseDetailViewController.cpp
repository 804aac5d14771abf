#include "Src/Balance/Controller/IncomeEexpenseDetailViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Balance/View/IncomeEexpenseDetailCell.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using namespace platform;
namespace support = KVTransferRequestSupport;

std::shared_ptr<IncomeEexpenseDetailViewController> IncomeEexpenseDetailViewController::create()
{
    return std::shared_ptr<IncomeEexpenseDetailViewController>(new IncomeEexpenseDetailViewController());
}

std::string IncomeEexpenseDetailViewController::amountHeadText(const Value& detail)
{
    const std::string amount = support::replyText(detail, "amount");
    return support::replyText(detail, "inOutFlag") == "-1" ? "-" + amount : "+ " + amount;
}

void IncomeEexpenseDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("收支详情");
    titleType_ = { "交易号", "订单号", "交易类型", "交易方式", "时间", "余额", "备注" };
    keyType_ = { "accountSerialNo", "merOrderNo", "billTypeName", "payTypeName", "accountTime", "balance",
        "remark" };
    if (support::isMissing(support::replyText(detailCotent_, "merOrderNo"))) {
        titleType_.erase(titleType_.begin() + 1);
        keyType_.erase(keyType_.begin() + 1);
    }
    if (support::isMissing(support::replyText(detailCotent_, "remark"))) {
        titleType_.pop_back();
        keyType_.pop_back();
    }
    const auto screen = ui::Screen::mainScreen().bounds().size;
    myTableView_ = ui::TableView::create({ { 0, 0 }, screen }, ui::TableViewStyle::Grouped);
    myTableView_->setContentInset({ 64, 0, 0, 0 });
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    myTableView_->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    myTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(sharedPage()));
    myTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(sharedPage()));
    auto head = ui::View::create({ { 0, 0 }, { screen.width, 120 } });
    head->setBackgroundColor(gfx::Color::whiteColor());
    auto caption = ui::Label::create({ { 0, 30 }, { screen.width, 21 } });
    caption->setText("交易金额");
    caption->setFont(gfx::Font::systemFontOfSize(13));
    caption->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    caption->setTextAlignment(gfx::TextAlignment::Center);
    head->addSubview(caption);
    auto amount = ui::Label::create({ { 0, 30 + 21 + 10 }, { screen.width, 40 } });
    amount->setText(amountHeadText(detailCotent_));
    amount->setFont(gfx::Font::boldSystemFontOfSize(30));
    amount->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    amount->setTextAlignment(gfx::TextAlignment::Center);
    amount->setAccessibilityIdentifier("incomeDetail.amount");
    head->addSubview(amount);
    myTableView_->setTableHeaderView(head);
    view()->addSubview(myTableView_);
}

std::string IncomeEexpenseDetailViewController::valueAt(std::size_t index) const
{
    return index < keyType_.size() ? support::replyText(detailCotent_, keyType_[index].c_str())
                                   : std::string();
}

long IncomeEexpenseDetailViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long IncomeEexpenseDetailViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(titleType_.size());
}

std::shared_ptr<ui::TableViewCell> IncomeEexpenseDetailViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = IncomeEexpenseDetailCell::create();
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index < titleType_.size())
        cell->setCellWithTitle(titleType_[index], valueAt(index));
    return cell;
}

std::optional<double> IncomeEexpenseDetailViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= titleType_.size())
        return 50;
    return IncomeEexpenseDetailCell::getCellHeightWithTitle(titleType_[index], valueAt(index));
}

std::optional<double> IncomeEexpenseDetailViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 10;
}

std::optional<double> IncomeEexpenseDetailViewController::heightForFooterInSection(ui::TableView&, long)
{
    return 1;
}

void IncomeEexpenseDetailViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}
