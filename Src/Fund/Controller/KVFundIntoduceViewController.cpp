/*
 * Shows a two-row table, yields above buttons, over a coloured strip that fills the gap when the
 * table is pulled down. The yield setters only store their strings, so a caller sets both and then
 * calls reloadYields to show them. Button touches reach footButtonTouched through a block on the
 * foot cell; it hands the start button on to introduceMakeMoneyTouch and opens the agreements
 * itself.
 */
#include "Src/Fund/Controller/KVFundIntoduceViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/Controller/KVFundProtocolViewController.h"
#include "Src/Fund/View/FundIntroduceCells.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVAuthNavigationController.h"

using namespace platform;

std::shared_ptr<KVFundIntoduceViewController> KVFundIntoduceViewController::create()
{
    return std::shared_ptr<KVFundIntoduceViewController>(new KVFundIntoduceViewController());
}

void KVFundIntoduceViewController::registerClass()
{
    // A page built by this factory starts with these two yields, while one from create() has both
    // empty until the setters run.
    KVPageClassRegistry::registerType<KVFundIntoduceViewController>(kClassName, "", [] {
        auto page = create();
        page->setGuanfaBenefit("0.0389");
        page->setHuitianfuBenefit("0.0372");
        return page;
    });
}

KVFundIntoduceViewController::KVFundIntoduceViewController()
{
    setTitle("澄苑");
}

void KVFundIntoduceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::clearColor());
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The strip is added before the table and so lies behind it; the table's clear background lets
    // it show. It must exist before the table can scroll, because scrollViewDidScroll uses it
    // directly.
    pullBackView_ = ui::View::create({ { 0, 0 }, { width, 0 } });
    pullBackView_->setBackgroundColor(gfx::Color::fromHex(0x2D83D3));
    view()->addSubview(pullBackView_);
    auto& table = tableView();
    table->setFrame(view()->bounds());
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    view()->addSubview(table);
}

void KVFundIntoduceViewController::reloadYields()
{
    // Before the view is loaded there is nothing to redraw: the first load reads the current
    // strings in cellForRowAtIndexPath.
    if (isViewLoaded())
        tableView()->reloadData();
}

long KVFundIntoduceViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long KVFundIntoduceViewController::numberOfRowsInSection(ui::TableView&, long)
{
    // "topCellKey", "footCellKey".
    return 2;
}

std::shared_ptr<ui::TableViewCell> KVFundIntoduceViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.row == 0) {
        auto cell = std::dynamic_pointer_cast<FundIntroduceTopCell>(
            tableView.dequeueReusableCellWithIdentifier(FundIntroduceTopCell::kReuseIdentifier));
        if (!cell)
            cell = FundIntroduceTopCell::create();
        // Set on reused cells as well as new ones, otherwise reloadData would bring back a cell
        // with the old yields.
        cell->setfundSevenDayProfit(guanfaBenefit_, huitianfuBenefit_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<FundIntroduceFootCell>(
        tableView.dequeueReusableCellWithIdentifier(FundIntroduceFootCell::kReuseIdentifier));
    if (!cell)
        cell = FundIntroduceFootCell::create();
    // The page holds the table, which holds the cell and its block, so a strong pointer here would
    // form a cycle and keep the page alive.
    std::weak_ptr<KVFundIntoduceViewController> weak
        = std::static_pointer_cast<KVFundIntoduceViewController>(sharedController());
    cell->startMakeMoneyBlock = [weak](ui::Button& button) {
        if (auto self = weak.lock())
            self->footButtonTouched(button);
    };
    return cell;
}

std::optional<double> KVFundIntoduceViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.row == 0 ? FundIntroduceTopCell::height() : FundIntroduceFootCell::height();
}

void KVFundIntoduceViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double offset = scrollView.contentOffset().y;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // Pulling down makes the offset negative: at -40 the strip is 40 high and covers the gap above
    // the first row. At 0 or scrolled up it has no height.
    pullBackView_->setFrame({ { 0, 0 }, { width, offset < 0 ? -offset : 0 } });
}

void KVFundIntoduceViewController::footButtonTouched(ui::Button& button)
{
    if (button.tag() == FundIntroduceFootCell::kStartTag) {
        // Calling an empty std::function throws, so without a block from the home the touch does
        // nothing.
        if (introduceMakeMoneyTouch)
            introduceMakeMoneyTouch(button);
        return;
    }
    if (button.tag() == FundIntroduceFootCell::kProtocolTag) {
        // The empty id asks for both agreements, as the introduction is not tied to one product.
        auto protocol = KVFundProtocolViewController::initWithChengyuFund("");
        presentViewController(KVAuthNavigationController::initWithRootViewController(protocol), true);
    }
}
