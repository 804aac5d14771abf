#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVBase/Timer/KVTimer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::gfx::Color;
using platform::ui::TableView;
using platform::ui::TableViewStyle;

std::shared_ptr<CommonViewController> CommonViewController::controller()
{
    return std::shared_ptr<CommonViewController>(new CommonViewController());
}

CommonViewController::CommonViewController()
{
    setIOS7FullScreenLayout(true);
    isInModuleControllerState_ = false;
}

CommonViewController::~CommonViewController()
{
    for (auto* table : { &tableView_, &groupTableView_, &tpTableView_, &tpGroupTableView_ }) {
        if (*table) {
            (*table)->setDelegate({});
            (*table)->setDataSource({});
            table->reset();
        }
    }
    stopAllTimers(this);
}

std::shared_ptr<TableView> CommonViewController::makeTable(TableViewStyle style, Color background)
{
    auto table = TableView::create({}, style);
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::SingleLine);
    table->setScrollEnabled(true);
    table->setIndicatorStyle(platform::ui::ScrollView::IndicatorStyle::White);
    table->setUserInteractionEnabled(true);
    auto self = sharedPage();
    table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(background);
    return table;
}

const std::shared_ptr<TableView>& CommonViewController::tableView()
{
    if (!tableView_)
        tableView_ = makeTable(TableViewStyle::Plain, Color::whiteColor());
    return tableView_;
}

const std::shared_ptr<TableView>& CommonViewController::groupTableView()
{
    if (!groupTableView_)
        groupTableView_ = makeTable(TableViewStyle::Grouped, Color::clearColor());
    return groupTableView_;
}

const std::shared_ptr<TableView>& CommonViewController::tpTableView()
{
    if (!tpTableView_) {
        tpTableView_ = makeTable(TableViewStyle::Plain, Color::clearColor());
        platform::ui::KeyboardAvoidance::attach(tpTableView_);
    }
    return tpTableView_;
}

const std::shared_ptr<TableView>& CommonViewController::tpGroupTableView()
{
    if (!tpGroupTableView_) {
        tpGroupTableView_ = makeTable(TableViewStyle::Grouped, Color::clearColor());
        platform::ui::KeyboardAvoidance::attach(tpGroupTableView_);
    }
    return tpGroupTableView_;
}

const std::shared_ptr<platform::ui::View>& CommonViewController::backView()
{
    if (!backView_) {
        backView_ = platform::ui::View::create({ 0, 0, 320, height(*view()) + 44 });
        backView_->setBackgroundColor(Color(0, 0, 0, 0.5));
        backView_->setAlpha(0.2);
    }
    return backView_;
}

void CommonViewController::setIOS7FullScreenLayout(bool fullScreen)
{
    iOS7FullScreenLayout_ = fullScreen;
    setEdgesForExtendedLayout(fullScreen ? platform::ui::RectEdgeAll : platform::ui::RectEdgeNone);
    setExtendedLayoutIncludesOpaqueBars(false);
    setAutomaticallyAdjustsScrollViewInsets(false);
}

void CommonViewController::loadView()
{
    ViewController::loadView();
    view()->setBackgroundColor(Color(243 / 255.0, 243 / 255.0, 243 / 255.0, 1));
    view()->setOpaque(true);
}

void CommonViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    pageTitle_ = title();
    if (!isHidenBackBtn_)
        initBackBtn();
    if (isInModuleControllerState_)
        initRightBarButton("关闭");
}

void CommonViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    platform::ui::Application::shared().setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
}

void CommonViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (!pageTitle_.empty())
        VQXIOSKVDataCollection::PagesInCollection(pageTitle_);
    for (auto& subview : view()->subviews()) {
        subview->setExclusiveTouch(true);
        subview->setMultipleTouchEnabled(false);
    }
    if (auto navigation = navigationController()) {
        for (auto& subview : navigation->navigationBar()->subviews()) {
            subview->setExclusiveTouch(true);
            subview->setMultipleTouchEnabled(false);
        }
    }
}

void CommonViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (!pageTitle_.empty())
        VQXIOSKVDataCollection::PagesOutCollection(pageTitle_);
}

void CommonViewController::initBackBtn()
{
    double barHeight = 0;
    if (auto navigation = navigationController())
        barHeight = height(*navigation->navigationBar());
    auto button = platform::ui::Button::create({ 0, 0, 60, barHeight }, platform::ui::ButtonType::Custom);
    button->setImage(kvCommonImage("order_backbtn_icon"));
    button->setImageEdgeInsets({ 0, -45, 0, 0 });
    button->setBackgroundColor(Color::clearColor());
    // An arrow without words: screen readers and scripts know it by these.
    button->setAccessibilityLabel("返回");
    button->setAccessibilityIdentifier("nav.back");
    std::weak_ptr<CommonViewController> weak = sharedPage();
    button->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->backNavItemTapped();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(button));
}

void CommonViewController::backNavItemTapped()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void CommonViewController::initRightBarButton(const std::string& title)
{
    auto button = platform::ui::Button::create({ 0, 0, 40, 30 }, platform::ui::ButtonType::Custom);
    button->setTitle(title);
    button->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(17));
    std::weak_ptr<CommonViewController> weak = sharedPage();
    button->addAction(
        [weak](platform::ui::Control& sender) {
            if (auto self = weak.lock())
                self->submitEvent(static_cast<platform::ui::Button&>(sender));
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(button));
}

void CommonViewController::submitEvent(platform::ui::Button&)
{
    if (isInModuleControllerState_)
        dismissViewControllerAnimated(true, [] {});
}

platform::gfx::Rect CommonViewController::visibleBoundsShowNav(bool showNav, bool showTabBar) const
{
    platform::gfx::Rect bounds = platform::ui::Screen::mainScreen().bounds();
    if (iOS7FullScreenLayout_)
        return bounds;
    bounds.size.height -= 20;
    if (showNav)
        bounds.size.height -= 44;
    if (showTabBar)
        bounds.size.height -= 48;
    return bounds;
}

void CommonViewController::tableViewAddBackgroundView(TableView& table)
{
    auto image = streImageNamed("tableview_background.png", 0, 0);
    auto background
        = platform::ui::ImageView::create(image ? image->stretchableImageWithLeftCapWidth(10, 10) : nullptr);
    table.setBackgroundView(background);
}

long CommonViewController::numberOfSectionsInTableView(TableView&)
{
    return 0;
}

long CommonViewController::numberOfRowsInSection(TableView&, long)
{
    return 0;
}

std::shared_ptr<platform::ui::TableViewCell> CommonViewController::cellForRowAtIndexPath(
    TableView&, const platform::ui::IndexPath&)
{
    return platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, {});
}
