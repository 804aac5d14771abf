#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Device/AddressBook.h"

#include <functional>
#include <memory>
#include <vector>

class PLMMobilQueryNumPriceInfoDTO;

// The address-book contact picker: the people of the device's address book (read once the user has
// granted access) with each of their mobile numbers; a tap hands the number, as digits, to the
// opener's block and pops. Leaving otherwise calls nothing. A refused access shows a note.
class PLMPhoneAddressBookViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "PLMPhoneAddressBookViewController";
    using Block = std::function<void(const std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>& picked)>;
    static std::shared_ptr<PLMPhoneAddressBookViewController> create();
    void receiveObject(Block block) { block_ = std::move(block); }

    struct Entry {
        std::string name;
        std::string digits;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    bool isAccessRefused() const { return refused_; }
    void pick(long index);
    // The digits of a typed number ("+86 138-0013-8000" → "13800138000").
    static std::string digitsOf(const std::string& phone);

protected:
    PLMPhoneAddressBookViewController();
    void viewDidLoad() override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        return static_cast<long>(entries_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void load(const std::vector<platform::device::AddressBookPerson>& people);
    Block block_;
    std::shared_ptr<platform::device::AddressBook> book_;
    std::vector<Entry> entries_;
    bool refused_ = false;
};
