#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class EGOImageView;

// "个人信息": the signed-in user's avatar, name, account name, contact address, occupation and ID
// number from the session's record, masked for display; the avatar opens the picker while the avatar
// switch is "open", "我的二维码" the own receiving code. Pushed by the account page for an active
// account. Main thread.
class PersonalinformationViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "PersonalinformationViewController";
    static std::shared_ptr<PersonalinformationViewController> create();

    const std::string& address() const { return address_; }
    const std::shared_ptr<EGOImageView>& headImage();
    // The titles of section 1 for the record, in order.
    std::vector<std::string> infoTitles() const;
    // The shown value of a section-1 title.
    std::string infoValue(const std::string& title) const;
    // A name of 9 or more characters shows its first 8 and "***".
    static std::string shownName(const std::string& name);
    // An e-mail name by the e-mail mask, anything else by the phone mask.
    static std::string shownLogonId(const std::string& logonId);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    PersonalinformationViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    double addressHeight() const;

    std::string address_;
    std::shared_ptr<EGOImageView> headImage_;
};
