#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The base of the component's full-screen pages that belong to no one payment step (login, account
// binding, pay-password recovery): the tools of WQBaseTableViewController without its payment rules.
// Its pages ask for the back arrow themselves; back always leaves the page. Main thread only.
class WQRefactorBaseTableViewController : public platform::ui::ViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate,
                                          public platform::ui::GestureRecognizerDelegate,
                                          public platform::ui::TextFieldDelegate {
public:
    static constexpr long kNextStepButtonTag = 1000;

    static std::shared_ptr<WQRefactorBaseTableViewController> create();

    const std::shared_ptr<platform::ui::TableView>& tableView();
    const std::shared_ptr<platform::ui::ImageView>& contentBgView();

    void setTitle(std::string title) override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    long preferredInterfaceOrientationForPresentation() const;

    std::shared_ptr<platform::ui::Button> createNextStepBtnWithTitle(
        const std::string& title, WQPageAction action);
    void presentSheet(const platform::Value& text);
    void presentSheet(const platform::Value& text, double posY);
    void showLoading();
    void showSafetyCheckLoading();
    void dismissHuD();
    void hideKeyboard();
    void createBackButton();
    virtual void backAction();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQRefactorBaseTableViewController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::ImageView> contentBgView_;
};
