/*
 * Shows two rows, the bound phone and the way to change it, and opens the change page from the
 * second. The table is added once when the view loads, but the footer note and the rows are
 * refreshed each time the page is about to appear, because the bound phone may have changed while
 * another page was on top.
 */
#include "Src/More/BoundPhone/Controller/ModifyBoundPhoneViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmModifyBoundPhoneViewController.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <cmath>

using namespace platform;

std::shared_ptr<ModifyBoundPhoneViewController> ModifyBoundPhoneViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<ModifyBoundPhoneViewController>(new ModifyBoundPhoneViewController());
}

ModifyBoundPhoneViewController::ModifyBoundPhoneViewController()
{
    setTitle("绑定手机");
}

void ModifyBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->addSubview(BoundPhonePages::choiceTable(*this));
}

void ModifyBoundPhoneViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    auto table = tableView();
    const std::string phone = BoundPhonePages::boundMobile();
    // The empty check is needed because two empty values would also be equal, and the note would
    // then show with no phone bound.
    if (!phone.empty() && phone == BoundPhonePages::logonId()) {
        const double width = table->bounds().size.width;
        auto footer = ui::View::create({ { 0, 0 }, { width, 42 } });
        footer->setBackgroundColor(gfx::Color::clearColor());
        auto label = ui::Label::create({ { 14, 10 }, { width - 28, 40 } });
        label->setFont(gfx::Font::systemFontOfSize(14));
        label->setTextColor(gfx::Color::colorWithRed(0.6, 0.6, 0.6));
        label->setNumberOfLines(0);
        label->setText(kFooterText);
        // The note wraps over as many lines as it needs: the label and the footer grow to hold them
        // where the font's lines are taller than the 40 points laid out for two.
        const double needed = std::ceil(label->sizeThatFits({ width - 28, 1000 }).height);
        // A measured height of 50.2 is rounded up to 51, which gives a label of 51 and a footer of
        // 61 with the 10 points above it. At 40 or less the first sizes stay.
        if (needed > 40) {
            label->setFrame({ { 14, 10 }, { width - 28, needed } });
            footer->setFrame({ { 0, 0 }, { width, 10 + needed } });
        }
        footer->addSubview(label);
        table->setTableFooterView(footer);
    } else {
        // Takes away a note set on an earlier appearance once the login name and the bound phone
        // no longer match.
        table->setTableFooterView(nullptr);
    }
    table->reloadData();
}

void ModifyBoundPhoneViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-个人信息-绑定手机");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> ModifyBoundPhoneViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.row == 0) {
        // Read again for each request, so a reload picks up a changed phone. With none bound, the
        // row gets an empty text and phonenum is not called.
        const std::string phone = BoundPhonePages::boundMobile();
        return BoundPhonePages::choiceCell(tableView, "绑定手机",
            phone.empty() ? std::optional<std::string>(std::string()) : InsureValidate::phonenum(phone));
    }
    return BoundPhonePages::choiceCell(tableView, "修改绑定手机", std::nullopt);
}

void ModifyBoundPhoneViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Row 0 just displays the phone, so a tap on it ends once the highlight is cleared.
    if (indexPath.row != 1)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(QuickConfirmModifyBoundPhoneViewController::create(), true);
}
