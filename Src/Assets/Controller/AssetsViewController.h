#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"

#include <memory>
#include <string>

class AssetsListHomepageViewController;
class AssetsGongGeViewController;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The "我的" tab: its own title bar (the user's name and the bill button) over one of the two layouts
// as a child page, the list ("A") or the grid ("B"). It shows the stored choice at once, asks the
// server for the variant at each appearance of a signed-in, reachable user and swaps the layout as
// soon as an answer differs.
class AssetsViewController : public CommonRefreshTableViewController {
public:
    static constexpr const char* kClassName = "AssetsViewController";
    static constexpr const char* kPageName = "普路摩-导航-我的";
    static constexpr double kTitleBarHeight = 64;
    static std::shared_ptr<AssetsViewController> create();
    // Registers the tab's pages by class name; idempotent.
    static void registerClass();

    // "A" the list, "B" the grid; any other text does nothing.
    void setChildViewController(const std::string& choice);
    void requestAssetsSwithService();
    void ifChanceABTest();
    void touchBillBtn();

    // 1 list, 2 grid, 0 none yet.
    long ABtype() const { return ABtype_; }
    const std::shared_ptr<AssetsListHomepageViewController>& assetsListHVC();
    const std::shared_ptr<AssetsGongGeViewController>& asstsGongGeHV();
    bool hasListLayout() const { return listMade_ != nullptr; }
    bool hasGridLayout() const { return gridMade_ != nullptr; }
    const std::shared_ptr<platform::ui::Label>& userNameLb() const { return userNameLb_; }
    const std::shared_ptr<platform::ui::Button>& billButton() const { return billButton_; }

protected:
    AssetsViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void embed(const std::shared_ptr<CommonViewController>& layout);
    void takeOff(const std::shared_ptr<CommonViewController>& layout);
    platform::gfx::Rect layoutFrame() const;

    long ABtype_ = 0;
    std::shared_ptr<AssetsListHomepageViewController> listMade_;
    std::shared_ptr<AssetsGongGeViewController> gridMade_;
    std::shared_ptr<platform::ui::View> titleBar_;
    std::shared_ptr<platform::ui::Label> userNameLb_;
    std::shared_ptr<platform::ui::Button> billButton_;
};
