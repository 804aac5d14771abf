#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

std::shared_ptr<WQRefactorBaseTableViewController> WQRefactorBaseTableViewController::create()
{
    return std::shared_ptr<WQRefactorBaseTableViewController>(new WQRefactorBaseTableViewController());
}

void WQRefactorBaseTableViewController::loadView()
{
    auto table = ui::TableView::create(ui::Screen::mainScreen().bounds(), ui::TableViewStyle::Plain);
    auto self = std::static_pointer_cast<WQRefactorBaseTableViewController>(sharedController());
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView_ = table;
    setView(table);
}

const std::shared_ptr<ui::TableView>& WQRefactorBaseTableViewController::tableView()
{
    loadViewIfNeeded();
    return tableView_;
}

const std::shared_ptr<ui::ImageView>& WQRefactorBaseTableViewController::contentBgView()
{
    if (!contentBgView_) {
        contentBgView_ = wqMakeContentBgView(*this);
        tableView()->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return contentBgView_;
}

void WQRefactorBaseTableViewController::setTitle(std::string title)
{
    navigationItem()->setTitleView(wqWhiteTitleLabel(title));
}

unsigned WQRefactorBaseTableViewController::supportedInterfaceOrientations() const
{
    return static_cast<unsigned>(WQMainScreenManager::sharedInstance().wqSupportedInterfaceOrientations());
}

long WQRefactorBaseTableViewController::preferredInterfaceOrientationForPresentation() const
{
    return WQMainScreenManager::sharedInstance().wqPreferredInterfaceOrForPresentation();
}

void WQRefactorBaseTableViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    navigationItem()->setTitle("");
    contentBgView()->setHidden(false);
}

void WQRefactorBaseTableViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        auto self = std::static_pointer_cast<WQRefactorBaseTableViewController>(sharedController());
        nav->interactivePopGestureRecognizer()->setDelegate(
            std::static_pointer_cast<ui::GestureRecognizerDelegate>(self));
    }
}

void WQRefactorBaseTableViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    tableView()->endEditing(true);
}

std::shared_ptr<ui::Button> WQRefactorBaseTableViewController::createNextStepBtnWithTitle(
    const std::string& title, WQPageAction action)
{
    double w = WQMainScreenManager::sharedInstance().deviceWidth();
    return wqNextStepButton(*this, title, std::move(action), { 0, 0, w * 0.90625, 40 }, kNextStepButtonTag);
}

void WQRefactorBaseTableViewController::presentSheet(const Value& text)
{
    wqPresentSheet(*this, text, -50, 2);
}

void WQRefactorBaseTableViewController::presentSheet(const Value& text, double posY)
{
    wqPresentSheet(*this, text, static_cast<float>(posY), 3);
}

void WQRefactorBaseTableViewController::showLoading()
{
    wqShowLoading(*this);
}

void WQRefactorBaseTableViewController::showSafetyCheckLoading()
{
    wqShowSafetyCheckLoading(*this);
}

void WQRefactorBaseTableViewController::dismissHuD()
{
    wqDismissOverlays(*this);
}

void WQRefactorBaseTableViewController::hideKeyboard()
{
    tableView()->endEditing(true);
}

void WQRefactorBaseTableViewController::createBackButton()
{
    std::weak_ptr<ViewController> weakSelf = sharedController();
    wqAddBackButton(*this, [weakSelf] {
        if (auto self = std::static_pointer_cast<WQRefactorBaseTableViewController>(weakSelf.lock()))
            self->backAction();
    });
}

void WQRefactorBaseTableViewController::backAction()
{
    wqLeavePage(*this);
}

long WQRefactorBaseTableViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 0;
}

long WQRefactorBaseTableViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return 0;
}

std::shared_ptr<ui::TableViewCell> WQRefactorBaseTableViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return ui::TableViewCell::create(ui::TableViewCellStyle::Default, "WQRefactorBaseCell");
}
