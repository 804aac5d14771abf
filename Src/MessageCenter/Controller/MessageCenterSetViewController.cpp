/*
 * Shows a single row that tells whether the system lets the app alert the user about new messages.
 * The state is only displayed: a hint sends the user to the system settings to change it. It is
 * read while the row is being built, so a row already on screen keeps its old text until the table
 * asks for the cell again.
 */
#include "Src/MessageCenter/Controller/MessageCenterSetViewController.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {

// One bit of the notification type mask, tested with "&": a mask of 7 contains it, a mask of 3
// does not.
constexpr unsigned kAlertType = 4;

} // namespace

std::shared_ptr<MessageCenterSetViewController> MessageCenterSetViewController::create()
{
    return std::shared_ptr<MessageCenterSetViewController>(new MessageCenterSetViewController());
}

// Looks at the alert bit alone, so an app allowed only other kinds of notification counts as off.
bool MessageCenterSetViewController::getInformationSwitch()
{
    const auto& application = platform::ui::Application::shared();
    // The user-notification settings are the answer wherever they exist; the remote types are the
    // older systems' one.
    if (application.isRegisteredForRemoteNotifications())
        return (application.currentUserNotificationTypes() & kAlertType) != 0;
    return (application.enabledRemoteNotificationTypes() & kAlertType) != 0;
}

void MessageCenterSetViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    auto table = tableView();
    table->setFrame(view()->bounds());
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // Full screen under the navigation bar: the inset keeps the row below it, from the start.
    table->setContentInset(platform::gfx::EdgeInsets { 64, 0, 0, 0 });
    // Matches the inset above: content offset -64 puts the row's top edge 64 points down. With an
    // offset of 0 the row would start beneath the bar.
    table->setContentOffset(platform::gfx::Point(0, -64));
    table->setBackgroundColor(Color::clearColor());
    table->setAccessibilityIdentifier("messages.settings");
    view()->addSubview(table);
}

void MessageCenterSetViewController::viewDidAppear(bool animated)
{
    // Set before the base call, so the title is in place when the base class handles the
    // appearance.
    setPageTitle("账户-账户首页-新消息通知");
    CommonViewController::viewDidAppear(animated);
}

long MessageCenterSetViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long MessageCenterSetViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return 1;
}

// Builds a new cell on every call instead of reusing one, so subviews never pile up in an old cell
// and the state label is always freshly read.
std::shared_ptr<platform::ui::TableViewCell> MessageCenterSetViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath&)
{
    auto cell = platform::ui::TableViewCell::create(
        platform::ui::TableViewCellStyle::Default, "MessageCenterSetCellId");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // Taken from the table, since a cell that was just created has not yet been sized to its row.
    const double width = tableView.bounds().size.width;
    auto content = cell->contentView();
    // The panel covers 10 to 110 of the 120-point row, leaving a clear strip of 10 points above
    // and below it.
    auto panel = platform::ui::View::create(Rect(0, 10, width, 100));
    panel->setBackgroundColor(Color::whiteColor());
    content->addSubview(panel);
    auto name = platform::ui::Label::create(Rect(15, 0, 160, 50));
    name->setText("接收新消息通知");
    name->setFont(platform::gfx::Font::systemFontOfSize(16));
    name->setTextColor(Color::fromHex(0x353D44));
    panel->addSubview(name);
    // Ends 15 points from the right edge, like the name's margin at the left: at a width of 320 it
    // spans 205 to 305.
    auto state = platform::ui::Label::create(Rect(width - 115, 0, 100, 50));
    // The tag lets the label be found among the panel's subviews, two others of which are labels
    // as well.
    state->setTag(kStateTag);
    state->setText(getInformationSwitch() ? kOnText : kOffText);
    state->setFont(platform::gfx::Font::systemFontOfSize(16));
    state->setTextColor(Color::fromHex(0x909090));
    state->setTextAlignment(platform::gfx::TextAlignment::Right);
    panel->addSubview(state);
    auto line = platform::ui::View::create(Rect(15, 50, width - 15, 0.5));
    line->setBackgroundColor(Color::fromHex(0xDCDCDC));
    panel->addSubview(line);
    // Starts just under the line at 50 and ends at 96, inside the panel's 100 points; two lines of
    // text have to fit there.
    auto hint = platform::ui::Label::create(Rect(15, 54, width - 30, 42));
    hint->setText("如需更改，请在系统的“设置”-“通知”中找到本应用进行修改");
    hint->setFont(platform::gfx::Font::systemFontOfSize(12));
    hint->setTextColor(Color::fromHex(0x999999));
    hint->setNumberOfLines(2);
    panel->addSubview(hint);
    return cell;
}

std::optional<double> MessageCenterSetViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    // Has to stay in step with the panel's frame in the cell: 10 above, 100 for the panel and 10
    // below.
    return 120.0;
}

void MessageCenterSetViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // A tap has no other effect, so the selection is cleared at once and the row does not stay
    // selected.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
