#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The base of the component's full-screen forms that belong to one payment (adding a card, quick-pay
// signing, the SMS check, binding a phone, the pages after a payment). Its view is a table. Besides
// the shared look and feedback it carries the payment rules: which pages get the back arrow, what
// leaving each page means (back to the cashier, or the question whether to give the payment up and
// the caller's answer), when swipe-back is allowed and when the next-step button may be touched.
// The pages are known by class. Main thread only.
class WQBaseTableViewController : public platform::ui::ViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public platform::ui::GestureRecognizerDelegate,
                                  public platform::ui::TextFieldDelegate,
                                  public platform::ui::AlertViewDelegate {
public:
    static constexpr long kNextStepButtonTag = 100000001;
    static constexpr long kAbandonPaymentAlertTag = 1110;
    static constexpr const char* kAbandonPaymentMessage = "付款未完成，是否放弃支付?\n\n";

    static std::shared_ptr<WQBaseTableViewController> create();

    const std::shared_ptr<platform::ui::TableView>& tableView();
    bool isBackBarButtonItemShow() const { return isBackBarButtonItemShow_; }
    void setIsBackBarButtonItemShow(bool show) { isBackBarButtonItemShow_ = show; }
    // Made on first read: the page turns grey and loses its separators; the panel is not added to
    // any view (the page adds it and puts its fields and buttons in it).
    const std::shared_ptr<platform::ui::ImageView>& contentBgView();

    void setTitle(std::string title) override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    long preferredInterfaceOrientationForPresentation() const;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override
    {
        return platform::ui::StatusBarStyle::LightContent;
    }
    bool prefersStatusBarHidden() const override { return false; }

    std::shared_ptr<platform::ui::Button> createNextStepBtnWithTitle(
        const std::string& title, WQPageAction action);
    // A text sheet 50 points above the middle for 2 s (6 s from 21 characters); nothing for a
    // missing, null or blank text.
    void presentSheet(const platform::Value& text);
    // The same at the given offset, 3 s (6 s from 21 characters).
    void presentSheet(const platform::Value& text, double posY);
    void showLoading();
    void showSafetyCheckLoading();
    void dismissHuD();
    void hideKeyboard();
    virtual void backAction();
    // Enables the next-step button (tag 100000001 in contentBgView) for the field's text as typed.
    void setNextButtonStaus(platform::ui::TextField* sender);
    // Reports the paid order ("0000" and its pay order id) to the caller when it listens.
    void didPaymentOrderSuccess();
    // The last page of the navigation stack of that class (or a subclass).
    template <class T> std::shared_ptr<T> getPointController() const
    {
        std::shared_ptr<T> found;
        if (auto nav = navigationController()) {
            for (auto& page : nav->viewControllers()) {
                if (auto match = std::dynamic_pointer_cast<T>(page))
                    found = match;
            }
        }
        return found;
    }
    // Fen as yuan between two spaces: "12345" gives " 123.45 ", "-5" gives " -0.05 ".
    static std::string formatMoneyWithAmount(const std::string& fen);

    // Table defaults: no sections, no rows.
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // Swipe-back: refused on a root page and on the pages left only through their back button.
    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
    // The answer of the abandon question.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQBaseTableViewController() = default;
    // A page that has the back arrow even as the root of its stack (beside the four known here).
    virtual bool showsBackButtonAsRootPage() const { return false; }
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void addBackButton();
    void leavePage();
    void askAbandonPayment();
    void askGiveUp(const std::string& text);
    bool isFollowUpPage() const;

    bool isBackBarButtonItemShow_ = false;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::ImageView> contentBgView_;
};
