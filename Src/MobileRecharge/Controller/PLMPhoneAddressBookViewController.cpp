#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

#include <mutex>

using namespace platform;

std::shared_ptr<PLMPhoneAddressBookViewController> PLMPhoneAddressBookViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PLMPhoneAddressBookViewController>(
            kClassName, "", [] { return PLMPhoneAddressBookViewController::create(); });
    });
    return std::shared_ptr<PLMPhoneAddressBookViewController>(new PLMPhoneAddressBookViewController());
}

PLMPhoneAddressBookViewController::PLMPhoneAddressBookViewController()
{
    setTitle("通讯录");
}

std::string PLMPhoneAddressBookViewController::digitsOf(const std::string& phone)
{
    std::string digits;
    for (char c : phone)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    // A country prefix goes; the number stays.
    if (digits.size() == 13 && digits.compare(0, 2, "86") == 0)
        digits.erase(0, 2);
    return digits;
}

void PLMPhoneAddressBookViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = tableView();
    const auto bounds = view()->bounds();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    view()->addSubview(table);
    book_ = device::AddressBook::create();
    if (!book_) {
        refused_ = true;
        presentSheet(sharedController(), "无法读取通讯录");
        return;
    }
    std::weak_ptr<PLMPhoneAddressBookViewController> weak
        = std::static_pointer_cast<PLMPhoneAddressBookViewController>(sharedController());
    auto book = book_;
    book_->requestAccess([weak, book](bool granted) {
        // The answer comes on another thread; the people are read and shown on the main one.
        RunLoop::main().post([weak, book, granted] {
            auto self = weak.lock();
            if (!self)
                return;
            if (!granted) {
                self->refused_ = true;
                presentSheet(self->sharedController(), "请在设置中允许访问通讯录");
                return;
            }
            self->load(book->allPeople());
        });
    });
}

void PLMPhoneAddressBookViewController::load(const std::vector<device::AddressBookPerson>& people)
{
    entries_.clear();
    for (const auto& person : people) {
        const std::string name = person.lastName.value_or("") + person.firstName.value_or("");
        for (const auto& phone : person.phones) {
            const std::string digits = digitsOf(phone);
            if (!digits.empty())
                entries_.push_back({ name, digits });
        }
    }
    tableView()->reloadData();
}

std::shared_ptr<ui::TableViewCell> PLMPhoneAddressBookViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto& entry = entries_[static_cast<std::size_t>(indexPath.row)];
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, "person");
    cell->textLabel()->setText(entry.name.empty() ? entry.digits : entry.name);
    cell->detailTextLabel()->setText(entry.digits);
    return cell;
}

void PLMPhoneAddressBookViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    pick(indexPath.row);
}

void PLMPhoneAddressBookViewController::pick(long index)
{
    if (index < 0 || index >= static_cast<long>(entries_.size()))
        return;
    auto picked = std::make_shared<PLMMobilQueryNumPriceInfoDTO>();
    picked->setMobileNum(entries_[static_cast<std::size_t>(index)].digits);
    if (block_) {
        auto block = block_;
        block(picked);
    }
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}
