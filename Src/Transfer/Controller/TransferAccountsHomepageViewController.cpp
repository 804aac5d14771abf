#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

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
    table->reloadData();
}

std::shared_ptr<ui::TableViewCell> TransferAccountsHomepageViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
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
