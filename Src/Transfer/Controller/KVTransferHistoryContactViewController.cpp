#include "Src/Transfer/Controller/KVTransferHistoryContactViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVTransferHistoryContactViewController> KVTransferHistoryContactViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferHistoryContactViewController>(
        new KVTransferHistoryContactViewController());
}

void KVTransferHistoryContactViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferHistoryContactViewController>(
            kClassName, "", [] { return KVTransferHistoryContactViewController::create(); });
    });
}

KVTransferHistoryContactViewController::KVTransferHistoryContactViewController()
{
    setTitle("历史联系人");
}

void KVTransferHistoryContactViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = tableView();
    const auto bounds = view()->bounds();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    view()->addSubview(table);
    auto note = ui::Label::create({ { 0, 64 + 40 }, { bounds.size.width, 20 } });
    note->setText("暂无历史联系人");
    note->setTextColor(gfx::Color::fromHex(0x909090));
    note->setTextAlignment(gfx::TextAlignment::Center);
    emptyNote_ = note;
    view()->addSubview(note);
    setContacts(contacts_);
}

void KVTransferHistoryContactViewController::setContacts(
    std::vector<std::shared_ptr<KVTansferAccountDTO>> contacts)
{
    contacts_ = std::move(contacts);
    if (emptyNote_)
        emptyNote_->setHidden(!contacts_.empty());
    if (isViewLoaded())
        tableView()->reloadData();
}

long KVTransferHistoryContactViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(contacts_.size());
}

std::shared_ptr<ui::TableViewCell> KVTransferHistoryContactViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto& contact = contacts_[static_cast<std::size_t>(indexPath.row)];
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, "contact");
    const std::string name = contact->contactName.empty() ? "--" : contact->contactName;
    cell->textLabel()->setText(KVTransferToAccountWriteInfoViewController::maskedName(name));
    cell->detailTextLabel()->setText(InsureValidate::isValidateEmail(contact->contactUserName)
            ? InsureValidate::email(contact->contactUserName)
            : InsureValidate::phonenum(contact->contactUserName));
    return cell;
}

void KVTransferHistoryContactViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    pickContact(indexPath.row);
}

void KVTransferHistoryContactViewController::pickContact(long index)
{
    if (index < 0 || index >= static_cast<long>(contacts_.size()))
        return;
    const auto& contact = contacts_[static_cast<std::size_t>(index)];
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.accountName = contact->contactUserName;
    form.userName = contact->contactName;
    form.contactNo = contact->contactUserNo;
    if (block_) {
        auto block = block_;
        block();
    }
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}
