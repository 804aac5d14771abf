#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// The About page: the app's version and the company paragraph under a header picture. Nothing on it
// reacts to a tap.
class AboutUsViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "AboutUsViewController";
    static std::shared_ptr<AboutUsViewController> create();
    static void registerClass();

    // "V " and the bundle's short version.
    static std::string versionText();
    // The paragraph's row height for a screen width: its height at 14 pt within width − 16 (at most
    // the screen height), plus 28.
    static double paragraphRowHeight(const std::string& paragraph, double screenWidth, double screenHeight);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return false;
    }
    std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return std::nullopt;
    }

protected:
    AboutUsViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
};
