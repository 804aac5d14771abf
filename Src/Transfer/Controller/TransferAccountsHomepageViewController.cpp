#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/TransferAccountsService.h"
#include "Src/Transfer/View/KVTransferBankInfoCell.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <algorithm>
#include <mutex>

using namespace platform;

namespace {

struct TransferHomeRow {
    const char* title;
    const char* detail;
    const char* identifier;
};

constexpr TransferHomeRow kTransferHomeRows[] = {
    { "转账到普路摩账户", "实时到账，免服务费", "transfer.home.account" },
    { "转账到银行卡", "支持多家银行，快速到账", "transfer.home.card" },
};

} // namespace

std::shared_ptr<TransferAccountsHomepageViewController> TransferAccountsHomepageViewController::create()
{
    registerClass();
    return std::shared_ptr<TransferAccountsHomepageViewController>(
        new TransferAccountsHomepageViewController());
}

void TransferAccountsHomepageViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TransferAccountsHomepageViewController>(
            kClassName, "", [] { return TransferAccountsHomepageViewController::create(); });
    });
}

TransferAccountsHomepageViewController::TransferAccountsHomepageViewController()
{
    setTitle("转账");
}

void TransferAccountsHomepageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = groupTableView();
    const auto bounds = view()->bounds();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    view()->addSubview(table);
    std::weak_ptr<TransferAccountsHomepageViewController> weak
        = std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController());
    header_ = KVRefreshHeader::headerWithRefreshingBlock<KVCommonfreshHeader>([weak] {
        if (auto self = weak.lock())
            self->fetchTransferHistory();
    });
    header_->attachToScrollView(table);
    table->reloadData();
}

void TransferAccountsHomepageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Whatever the flag says, a page shown again shows the payees as they are now.
    isNeedRefresh_ = false;
    fetchTransferHistory();
}

void TransferAccountsHomepageViewController::fetchTransferHistory()
{
    displayImageGifOverFlowView(sharedController());
    historyService_.delegate
        = std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController());
    historyService_.fetchTransferHistoryRequest();
}

void TransferAccountsHomepageViewController::fetchTransferHistoryWithResult(
    bool result, const std::optional<KVTransferRecentList>& list, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    if (header_)
        header_->endRefreshing();
    if (!result) {
        presentSheet(sharedController(), message.value_or(""));
        return;
    }
    recentList_ = list.value_or(KVTransferRecentList());
    groupTableView()->reloadData();
}

std::optional<std::string> TransferAccountsHomepageViewController::titleForHeaderInSection(
    ui::TableView&, long section)
{
    if (section == 1)
        return std::string("最近转账");
    return std::nullopt;
}

void TransferAccountsHomepageViewController::commitEditingStyle(
    ui::TableView&, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete || indexPath.section != 1
        || indexPath.row >= static_cast<long>(recentList_.size()))
        return;
    pendingDelete_ = recentList_[static_cast<std::size_t>(indexPath.row)];
    auto alert = ui::AlertView::create("", kDeleteQuestion,
        std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController()),
        std::string("否"), { "是" });
    alert->setTag(kTagDelete);
    alert->show();
}

void TransferAccountsHomepageViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() != kTagDelete)
        return;
    auto record = std::move(pendingDelete_);
    pendingDelete_.reset();
    if (buttonIndex == alertView.cancelButtonIndex() || !record)
        return;
    auto found = std::find(recentList_.begin(), recentList_.end(), record);
    if (found != recentList_.end())
        deleteRecent(static_cast<long>(found - recentList_.begin()));
}

void TransferAccountsHomepageViewController::deleteRecent(long row)
{
    const auto record = recentList_[static_cast<std::size_t>(row)];
    // The answer changes nothing here: the row goes at once.
    if (record->isToCard && record->cardHistoryDTO)
        TransferAccountsService::requestTransferBankCardDeleteCardNo(
            record->cardHistoryDTO->cardNumberStr, [] {}, [](const std::string&, const std::string&) {});
    else if (record->accountHistoryDTO)
        TransferAccountsService::requestTransferAccountsDeletePayerMemberID(
            KVTransferRequestSupport::payerAccountNo(), record->accountHistoryDTO->contactUserNo, [] {},
            [](const std::string&, const std::string&) {});
    recentList_.erase(recentList_.begin() + row);
    groupTableView()->reloadData();
}

std::shared_ptr<ui::TableViewCell> TransferAccountsHomepageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 1) {
        auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
            tableView.dequeueReusableCellWithIdentifier("KVTransferRecentCell"));
        if (!cell)
            cell = KVTransferBankInfoCell::create("KVTransferRecentCell");
        const auto& record = *recentList_[static_cast<std::size_t>(indexPath.row)];
        if (record.isToCard && record.cardHistoryDTO) {
            const auto& card = *record.cardHistoryDTO;
            const long units = platform::Text::length(card.cardNumberStr);
            cell->titleLabel()->setText(card.cardHoldName);
            cell->detailTitleLabel()->setText(card.bankName + "  尾号"
                + (units < 5 ? card.cardNumberStr
                             : platform::Text::substringFrom(card.cardNumberStr, units - 4)));
        } else if (record.accountHistoryDTO) {
            const auto& account = *record.accountHistoryDTO;
            cell->titleLabel()->setText(account.contactName);
            cell->detailTitleLabel()->setText(InsureValidate::isValidateEmail(account.contactUserName)
                    ? InsureValidate::email(account.contactUserName)
                    : InsureValidate::phonenum(account.contactUserName));
        }
        cell->setAccessibilityIdentifier("transfer.home.recent." + std::to_string(indexPath.row));
        return cell;
    }
    const auto& row = kTransferHomeRows[indexPath.row == 0 ? 0 : 1];
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, row.identifier);
    cell->textLabel()->setText(row.title);
    cell->textLabel()->setFont(gfx::Font::systemFontOfSize(16));
    cell->detailTextLabel()->setText(row.detail);
    cell->detailTextLabel()->setTextColor(gfx::Color::fromHex(0x909090));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setAccessibilityIdentifier(row.identifier);
    return cell;
}

void TransferAccountsHomepageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 1) {
        if (indexPath.row < static_cast<long>(recentList_.size()))
            openRecent(*recentList_[static_cast<std::size_t>(indexPath.row)]);
        return;
    }
    if (indexPath.row == 0)
        openTransferToAccount();
    else
        openTransferToCard();
}

void TransferAccountsHomepageViewController::openTransferToAccount()
{
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    form.editable = true;
    if (navigationController())
        navigationController()->pushViewController(
            KVTransferToAccountWriteInfoViewController::create(), true);
}

void TransferAccountsHomepageViewController::openTransferToCard()
{
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.initData();
    form.editable = true;
    if (auto page = TransferPages::cardTransferPage(false); page && navigationController())
        navigationController()->pushViewController(page, true);
}

void TransferAccountsHomepageViewController::openRecent(const KVTransferCardAndAccountDTO& record)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (record.isToCard && record.cardHistoryDTO) {
        const auto& card = *record.cardHistoryDTO;
        auto& form = KVTransferWriteInfoDTO::shareInstance();
        form.initData();
        form.editable = false;
        form.cardNumberStr = card.cardNumberStr;
        form.bankName = card.bankName;
        form.userName = card.cardHoldName;
        form.bankCode = card.bankCode;
        form.prdId = card.prdId;
        form.bankIconUrl = card.bankIconUrl;
        if (auto page = TransferPages::cardTransferPage(false))
            navigation->pushViewController(page, true);
        return;
    }
    if (!record.accountHistoryDTO)
        return;
    const auto& account = *record.accountHistoryDTO;
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    form.editable = false;
    form.accountName = account.contactUserName;
    form.userName = account.contactName;
    form.contactNo = account.contactUserNo;
    // The older account page belongs to its own feature; its named page until it is built.
    auto page = KVPageClassRegistry::makePage("TransferToAccountWriteUserInforViewController");
    if (!page)
        page = KVNamedPage::create("TransferToAccountWriteUserInforViewController", "转账到普路摩账户");
    navigation->pushViewController(page, true);
}

std::shared_ptr<TransferSuccessViewController> TransferSuccessViewController::create()
{
    registerClass();
    return std::shared_ptr<TransferSuccessViewController>(new TransferSuccessViewController());
}

void TransferSuccessViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TransferSuccessViewController>(
            kClassName, "", [] { return TransferSuccessViewController::create(); });
    });
}

TransferSuccessViewController::TransferSuccessViewController()
{
    setTitle("转账成功");
    setIsHidenBackBtn(true);
}

void TransferSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    auto box = ui::View::create({ { 0, 64 + 15 }, { width, 120 } });
    box->setBackgroundColor(gfx::Color::whiteColor());
    auto done = ui::Label::create({ { 14, 20 }, { width - 28, 24 } });
    done->setText("转账成功");
    done->setFont(gfx::Font::boldSystemFontOfSize(18));
    done->setTextAlignment(gfx::TextAlignment::Center);
    box->addSubview(done);
    auto amount = ui::Label::create({ { 14, 54 }, { width - 28, 20 } });
    amount->setText("转账金额：" + form.amount + "元");
    amount->setTextAlignment(gfx::TextAlignment::Center);
    box->addSubview(amount);
    auto payee = ui::Label::create({ { 14, 80 }, { width - 28, 20 } });
    payee->setText("收款人：" + KVTransferToAccountWriteInfoViewController::maskedName(form.userName) + " "
        + form.accountName);
    payee->setTextAlignment(gfx::TextAlignment::Center);
    payee->setTextColor(gfx::Color::fromHex(0x909090));
    box->addSubview(payee);
    view()->addSubview(box);
    auto finish = ui::Button::create({ { 14, 64 + 15 + 120 + 30 }, { width - 28, 41 } });
    finish->setTitle(std::string("完成"));
    finish->setTitleColor(gfx::Color::whiteColor());
    finish->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    finish->setAccessibilityIdentifier("transfer.success.finish");
    std::weak_ptr<TransferSuccessViewController> weak
        = std::static_pointer_cast<TransferSuccessViewController>(sharedController());
    finish->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->finishAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(finish);
}

void TransferSuccessViewController::finishAction()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers()) {
        if (auto home = std::dynamic_pointer_cast<TransferAccountsHomepageViewController>(page)) {
            home->setIsNeedRefresh(true);
            navigation->popToViewController(home, true);
            return;
        }
    }
    // Reached without the transfer home (a web unit, a scan): back to the root, never stuck here.
    navigation->popToRootViewControllerAnimated(true);
}
