#include "Src/PhonePassword/Controller/FindPayPwdModeViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/PhonePassword/Controller/FindPayPasswordBySecurityController.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"

#include <mutex>

using namespace platform;

std::shared_ptr<FindPayPwdModeView> FindPayPwdModeView::create(const gfx::Rect& frame)
{
    std::shared_ptr<FindPayPwdModeView> view(new FindPayPwdModeView(frame));
    const double width = frame.size.width;
    view->notice_ = ui::Label::create({ { 10, 6 }, { width - 20, 40 } });
    view->notice_->setFont(gfx::Font::systemFontOfSize(12));
    view->notice_->setTextColor(gfx::Color::colorWithWhite(153 / 255.0));
    view->notice_->setNumberOfLines(0);
    view->notice_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    view->notice_->setText(Bundle::main().localizedString("findPayPwdModeViewText"));
    view->addSubview(view->notice_);
    view->table_ = ui::TableView::create({ { 0, 50 }, { width, 130 } }, ui::TableViewStyle::Plain);
    view->table_->setScrollEnabled(false);
    view->table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view->table_->setBackgroundColor(gfx::Color::clearColor());
    view->addSubview(view->table_);
    return view;
}

void FindPayPwdModeView::setTableDelegate(const std::shared_ptr<ui::TableViewDataSource>& source,
    const std::shared_ptr<ui::TableViewDelegate>& delegate)
{
    table_->setDataSource(source);
    table_->setDelegate(delegate);
    table_->reloadData();
}

std::shared_ptr<FindPayPwdModeViewController> FindPayPwdModeViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FindPayPwdModeViewController>(
            kClassName, "", [] { return FindPayPwdModeViewController::create(); });
    });
    return std::shared_ptr<FindPayPwdModeViewController>(new FindPayPwdModeViewController());
}

void FindPayPwdModeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto record = FindPayPasswordDTO::inFlow(navigationController().get());
    setTitle(PayPasswordPages::resetTitle(record ? record->findPwdType : 0));
    const auto screen = ui::Screen::mainScreen().bounds();
    scroll_ = ui::ScrollView::create(screen);
    scroll_->setAlwaysBounceVertical(true);
    scroll_->setBackgroundColor(gfx::Color::colorWithWhite(237 / 255.0));
    modeView_ = FindPayPwdModeView::create({ { 0, 64 }, screen.size });
    auto self = std::static_pointer_cast<FindPayPwdModeViewController>(sharedController());
    modeView_->setTableDelegate(self, self);
    scroll_->addSubview(modeView_);
    view()->addSubview(scroll_);
}

void FindPayPwdModeViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    navigationItem()->setHidesBackButton(true);
    auto button = ui::Button::create({ { 0, 0 }, { 60, 44 } });
    if (auto image = gfx::Image::imageNamed("order_backbtn_icon"))
        button->setImage(image);
    else
        button->setTitle(std::string("返回"));
    button->setImageEdgeInsets({ 0, -45, 0, 0 });
    std::weak_ptr<FindPayPwdModeViewController> weak
        = std::static_pointer_cast<FindPayPwdModeViewController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->backTapped();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

std::shared_ptr<ui::TableViewCell> FindPayPwdModeViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create();
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->textLabel()->setFont(gfx::Font::systemFontOfSize(14));
    cell->textLabel()->setText(Bundle::main().localizedString(
        indexPath.section == 0 ? "findPayPwdbySecurity" : "findPayPwdbyQuickCard"));
    cell->layer().setBorderWidth(0.5);
    cell->layer().setBorderColor(gfx::Color::colorWithWhite(213 / 255.0));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void FindPayPwdModeViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.section == 0) {
        PayPasswordPages::reportClick("100201");
        navigation->pushViewController(FindPayPasswordBySecurityController::create(), true);
        return;
    }
    PayPasswordPages::reportClick("100202");
    navigation->pushViewController(ResetPayPasswordSendMessageViewController::create(), true);
}

void FindPayPwdModeViewController::backTapped()
{
    PayPasswordPages::reportClick("100203");
    auto navigation = navigationController();
    if (!navigation)
        return;
    const auto& pages = navigation->viewControllers();
    if (!pages.empty() && std::dynamic_pointer_cast<FindPayPwdModeViewController>(pages.front())) {
        navigation->dismissViewControllerAnimated(true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}
