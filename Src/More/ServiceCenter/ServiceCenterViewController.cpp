/*
 * Builds the service centre page: a grouped table under a picture header with an online-service
 * button, above a fixed strip with the feedback button. leftNameList_ supplies the sections, rows
 * and titles, but values, footers and tap actions are chosen by literal section and row numbers,
 * so the list and those branches must change together. A tap either pushes a page through
 * pushPage() or asks the system to open a URL, with a message when it cannot. Numbers, names and
 * addresses are read from ServiceCenterSettings when a cell is built or an action runs.
 */
#include "Src/More/ServiceCenter/ServiceCenterViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/More/ServiceCenter/AboutUsViewController.h"
#include "Src/More/ServiceCenter/KVUserFeedbackViewController.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"
#include "Src/More/ServiceCenter/ShareViewController.h"
#include "Src/OnlineCustomerService/OnlineServiceArtificialEntry.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <cmath>

using namespace platform;

namespace {

constexpr const char* kCellIdentifier = "ServiceCenterViewControllerCellIdentifier";

void scReportClick(const char* code)
{
    ServiceCenterSettings::reportClick(code);
}

// Layout uses the whole screen's size rather than this page's view, so the table callbacks get the
// same width whether or not the view has been laid out.
gfx::Size scScreen()
{
    return ui::Screen::mainScreen().bounds().size;
}

// The clear background lets the white cell, the header picture or the grey page show behind the
// text.
std::shared_ptr<ui::Label> scLabel(const gfx::Rect& frame, const std::string& text, double size,
    gfx::Color color, gfx::TextAlignment alignment)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

} // namespace

std::shared_ptr<ServiceCenterViewController> ServiceCenterViewController::create()
{
    return std::shared_ptr<ServiceCenterViewController>(new ServiceCenterViewController());
}

void ServiceCenterViewController::registerClass()
{
    // The registry gets a factory rather than an instance, so each call to it builds a new page
    // through the same create() that direct callers use.
    KVPageClassRegistry::registerType<ServiceCenterViewController>(kClassName, "", [] { return create(); });
}

ServiceCenterViewController::ServiceCenterViewController()
{
    setTitle("服务中心");
}

void ServiceCenterViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Order matters here: section 0 row 1 is the hotline, section 1 rows 0 to 2 show a value on
    // the right, and section 2 carries the hours note and the rating action. A title inserted in
    // the middle shifts the behaviour of the rows after it.
    leftNameList_ = { { "帮助中心", "客服电话" },
        { "普路摩微信", "普路摩微博", "普路摩官网", "关于", "分享" }, { "给我评分" } };
    const auto screen = scScreen();
    auto table = groupTableView();
    // The table stops 60 points short of the screen's bottom, where the feedback strip begins: on
    // a 568-point screen it covers 0 to 508 and the strip 508 to 568.
    table->setFrame({ { 0, 0 }, { screen.width, screen.height - 60 } });
    table->setContentInset({ 64, 0, 0, 0 });
    // The list starts below the navigation bar, as the inset asks.
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setTableHeaderView(makeHeader(screen.width));

    auto bottom = ui::View::create({ { 0, screen.height - 60 }, { screen.width, 60 } });
    bottom->setBackgroundColor(gfx::Color::clearColor());
    // Margins of 14 on both sides: a 320-point screen gives a button 292 wide. With 10 above and
    // below, its 40 points fill the 60-point strip.
    downButton_ = ui::Button::create({ { 14, 10 }, { screen.width - 28, 40 } });
    downButton_->setBackgroundColor(gfx::Color::whiteColor());
    downButton_->setTitle(std::string("意见反馈"));
    downButton_->setTitleColor(gfx::Color::whiteColor());
    downButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    auto pressed = ServiceCenterSettings::buttonImage("button_pressed.png");
    downButton_->setBackgroundImage(pressed, ui::ControlStateNormal);
    downButton_->setBackgroundImage(pressed, ui::ControlStateHighlighted);
    downButton_->layer().setCornerRadius(5);
    // The corner radius shapes the layer, and masking cuts the background picture to that shape;
    // without it the picture's square corners could show.
    downButton_->layer().setMasksToBounds(true);
    downButton_->setAccessibilityIdentifier("serviceCenter.feedback");
    // The page owns the button and the button owns its action, so capturing the page strongly
    // would form a cycle and keep it alive. With the weak pointer a tap after the page is gone
    // does nothing. sharedController() must yield this page, as the static cast is unchecked.
    std::weak_ptr<ServiceCenterViewController> weak
        = std::static_pointer_cast<ServiceCenterViewController>(sharedController());
    downButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->gotoUserFeedback();
        },
        ui::ControlEventTouchUpInside);
    bottom->addSubview(downButton_);
    view()->addSubview(bottom);
    // Added last, the table lies above the strip, but the two frames only meet at an edge, so it
    // does not take the feedback button's touches.
    view()->addSubview(table);
}

// Builds the 197-point table header and sets serviceButton_ as a side effect, so that member is
// usable only after viewDidLoad() has called this.
std::shared_ptr<ui::View> ServiceCenterViewController::makeHeader(double width)
{
    auto header = ui::ImageView::create(gfx::Rect { { 0, 0 }, { width, 197 } });
    // As in UIKit, an image view ignores touches by default, and so do the views inside it;
    // without this the online-service button would not react.
    header->setUserInteractionEnabled(true);
    header->setBackgroundColor(gfx::Color::whiteColor());
    // A missing picture is skipped and leaves the plain background. Otherwise the caps sit at half
    // the width and height, so only the middle stretches to the screen's width.
    if (auto image = gfx::Image::imageNamed("serviceCenterHead"))
        header->setImage(image->stretchableImageWithLeftCapWidth(
            static_cast<long>(image->size().width / 2), static_cast<long>(image->size().height / 2)));
    // The half-point line ends at 196.5 + 0.5 = 197, exactly the header's bottom edge.
    auto line = ui::View::create({ { 0, 196.5 }, { width, 0.5 } });
    line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    header->addSubview(line);

    // Centred across the width: on 320 points it starts at (320 - 119) / 2 = 100.5. It ends at 82
    // + 33 = 115, which leaves 14 points before the caption at 129.
    serviceButton_ = ui::Button::create({ { (width - 119) / 2, 82 }, { 119, 33 } });
    serviceButton_->setBackgroundColor(gfx::Color::clearColor());
    serviceButton_->setTitle(std::string("在线客服"));
    serviceButton_->setTitleColor(gfx::Color::whiteColor());
    serviceButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    serviceButton_->layer().setBorderWidth(1);
    serviceButton_->layer().setBorderColor(gfx::Color::whiteColor());
    // Just over half the 33-point height, which rounds the ends fully.
    serviceButton_->layer().setCornerRadius(17);
    serviceButton_->setAccessibilityIdentifier("serviceCenter.online");
    // Weak for the same reason as the feedback button: the page owns serviceButton_.
    std::weak_ptr<ServiceCenterViewController> weak
        = std::static_pointer_cast<ServiceCenterViewController>(sharedController());
    serviceButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->gotoCustomerService();
        },
        ui::ControlEventTouchUpInside);
    header->addSubview(serviceButton_);
    header->addSubview(scLabel({ { 0, 129 }, { width, 14 } }, "全心竭诚为您服务", 13,
        gfx::Color::whiteColor(), gfx::TextAlignment::Center));
    return header;
}

void ServiceCenterViewController::viewWillAppear(bool animated)
{
    // Set before the base class runs, so whatever it does with the page title on appearing finds
    // this page's.
    setPageTitle("账户-账户首页-服务中心");
    CommonViewController::viewWillAppear(animated);
    // The style is application-wide, so it is set at each appearance: a page pushed from here may
    // have changed it by the time the user returns.
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
}

long ServiceCenterViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(leftNameList_.size());
}

long ServiceCenterViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    // The range test comes before the cast, because a negative section would turn into a huge
    // index.
    if (section < 0 || section >= static_cast<long>(leftNameList_.size()))
        return 0;
    return static_cast<long>(leftNameList_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> ServiceCenterViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    // A reused cell keeps nothing of the row it showed before.
    const auto leftovers = cell->contentView()->subviews();
    // The loop runs over a copy of the list, since each removal changes the content view's own
    // subviews.
    for (const auto& subview : leftovers)
        subview->removeFromSuperview();
    cell->contentView()->setBackgroundColor(gfx::Color::whiteColor());
    const double width = scScreen().width;
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Unchecked indexing: it relies on the table asking only for positions that the two count
    // methods reported from this same list.
    const std::string& title = leftNameList_[section][row];
    cell->contentView()->addSubview(scLabel(
        { { 14, 14 }, { 100, 16 } }, title, 16, gfx::Color::fromHex(0x353D44), gfx::TextAlignment::Left));
    // The hotline row dials instead of opening a page. It is the one row without an arrow, and its
    // number is blue and sits further right.
    const bool hotLine = section == 0 && row == 1;
    if (!hotLine) {
        auto arrow = ui::ImageView::create(gfx::Rect { { width - 20.5, 17 }, { 6.5, 10 } });
        arrow->setImage(gfx::Image::imageNamed("seting_rightarrow.png"));
        cell->contentView()->addSubview(arrow);
    }
    std::string value;
    gfx::Color valueColor = gfx::Color::fromHex(0x909090);
    // The value ends 12 points left of the arrow. At a width of 320 the arrow starts at 299.5, so
    // the label spans 137.5 to 287.5, clear of the title that ends at 114. Without an arrow, the
    // hotline's label ends at 306, the same 14-point margin as the title has on the left.
    double valueRight = width - 20.5 - 12;
    if (hotLine) {
        value = ServiceCenterSettings::hotLine();
        valueColor = gfx::Color::fromHex(0x1F86ED);
        valueRight = width - 14;
    } else if (section == 1 && row == 0) {
        value = ServiceCenterSettings::weixinAccount();
    } else if (section == 1 && row == 1) {
        value = ServiceCenterSettings::weiboName();
    } else if (section == 1 && row == 2) {
        value = ServiceCenterSettings::websiteName();
    }
    // Rows without a value, such as help or sharing, get no label at all.
    if (!value.empty())
        cell->contentView()->addSubview(scLabel(
            { { valueRight - 150, 14 }, { 150, 14 } }, value, 14, valueColor, gfx::TextAlignment::Right));
    return cell;
}

std::optional<double> ServiceCenterViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // Matches the title label: 14 above, 16 for the text and 14 below.
    return 44;
}

std::optional<double> ServiceCenterViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 8;
}

std::shared_ptr<ui::View> ServiceCenterViewController::viewForHeaderInSection(ui::TableView&, long)
{
    // The height here has to equal the one heightForHeaderInSection() returns, or the grey band
    // and its slot differ.
    auto gap = ui::View::create({ { 0, 0 }, { scScreen().width, 8 } });
    gap->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    return gap;
}

// Measures the note as it will wrap, up to 100 points high. The font size and the width of screen
// minus 20 must stay equal to those of the label in viewForFooterInSection(), or the text and its
// space disagree. Rounding up, say 31.2 to 32, keeps the last line from being clipped.
double ServiceCenterViewController::footerNoteHeight() const
{
    gfx::TextLayout layout(kServiceHoursNote, gfx::Font::systemFontOfSize(13));
    layout.setMaxWidth(scScreen().width - 20);
    layout.setMaxHeight(100);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    return std::ceil(layout.size().height);
}

std::optional<double> ServiceCenterViewController::heightForFooterInSection(ui::TableView&, long section)
{
    // The note gets 10 points above and 10 below, so a 32-point text makes a 52-point footer. The
    // other sections return 0.1 rather than 0, because a grouped table in UIKit can take zero as a
    // request for its default gap.
    return section == 2 ? footerNoteHeight() + 20 : 0.1;
}

std::shared_ptr<ui::View> ServiceCenterViewController::viewForFooterInSection(ui::TableView&, long section)
{
    const double width = scScreen().width;
    if (section != 2) {
        auto clearView = ui::View::create({ { 0, 0 }, { width, 0.1 } });
        clearView->setBackgroundColor(gfx::Color::clearColor());
        return clearView;
    }
    const double height = footerNoteHeight();
    auto note = ui::View::create({ { 0, 0 }, { width, height + 20 } });
    note->setBackgroundColor(gfx::Color::clearColor());
    auto label = scLabel({ { 14, 10 }, { width - 20, height } }, kServiceHoursNote, 13,
        gfx::Color::fromHex(0x909090), gfx::TextAlignment::Left);
    // Zero lifts the line limit; with the usual single line the wrapped note would be cut short.
    label->setNumberOfLines(0);
    note->addSubview(label);
    return note;
}

void ServiceCenterViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Deselecting first clears the highlight whichever branch follows, so the row is not still
    // marked when the user comes back.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const long section = indexPath.section;
    const long row = indexPath.row;
    if (section == 0 && row == 0) {
        // Where a branch reports a click, the code goes out before the action, so the tap counts
        // even if nothing can then be opened, as with the hotline on a device that cannot call.
        scReportClick("101001");
        showHelperView();
    } else if (section == 0 && row == 1) {
        scReportClick("101002");
        callHotLine();
    } else if (section == 1 && row == 0) {
        scReportClick("101003");
        weixinProcess();
    } else if (section == 1 && row == 1) {
        scReportClick("101004");
        pushPage(KVWebViewController::initWithUrl(ServiceCenterSettings::weiboURL()));
    } else if (section == 1 && row == 2) {
        pushPage(KVWebViewController::initWithUrl(ServiceCenterSettings::websiteURL()));
    } else if (section == 1 && row == 3) {
        scReportClick("101005");
        pushPage(AboutUsViewController::create());
    } else if (section == 1 && row == 4) {
        scReportClick("101006");
        pushPage(ShareViewController::create());
    } else if (section == 2) {
        jump2FiveStarsMark();
    }
}

// Without a navigation controller, or with a null page, the push is skipped silently; the caller
// is not told.
void ServiceCenterViewController::pushPage(const std::shared_ptr<ui::ViewController>& page)
{
    if (auto navigation = navigationController(); navigation && page)
        navigation->pushViewController(page, true);
}

void ServiceCenterViewController::gotoCustomerService()
{
    scReportClick("101000");
    OnlineServiceArtificialEntry::open(sharedController());
}

void ServiceCenterViewController::gotoUserFeedback()
{
    scReportClick("101007");
    pushPage(KVUserFeedbackViewController::create());
}

void ServiceCenterViewController::showHelperView()
{
    // The address is built at the tap, so it follows the static-page host configured at that
    // moment.
    pushPage(HelpCenterWebViewController::initWithUrl(ServiceCenterSettings::helpCentreURL()));
}

// Dials when the system can open a "tel" URL. Otherwise a sheet shows a localized message, a colon
// and the second hotline, which is the same number as the row's unless it was set apart.
void ServiceCenterViewController::callHotLine()
{
    auto& application = ui::Application::shared();
    const std::string url = ServiceCenterSettings::hotLineURL();
    if (application.canOpenURL(url)) {
        // The system asks the user before it dials.
        application.openURL(url);
        return;
    }
    presentWindowSheet(Bundle::main().localizedString("Unsupport tel", "Unsupport tel") + ":"
            + ServiceCenterSettings::secondHotLine(),
        (scScreen().height - 20) / 2);
}

// The account goes onto the pasteboard before the check, replacing what was there, so the user can
// paste it later even when the app is not installed and only the alert appears.
void ServiceCenterViewController::weixinProcess()
{
    ui::Pasteboard::generalPasteboard().setString(ServiceCenterSettings::weixinAccount());
    auto& application = ui::Application::shared();
    if (application.canOpenURL(kWeixinScheme)) {
        // The sheet comes before openURL(), because opening the other app takes the user away from
        // this page.
        presentSheet(sharedController(), kCopiedText);
        application.openURL(kWeixinScheme);
        return;
    }
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kNoWeixinText), nullptr, {},
        Bundle::main().localizedString("OK", "OK"), std::nullopt);
    alert->show();
}

// Follows the hotline's pattern: open the store page if the system can, else show a sheet. The
// position passed is half the screen height less 20, so 274 on a 568-point screen.
void ServiceCenterViewController::jump2FiveStarsMark()
{
    auto& application = ui::Application::shared();
    const std::string url = ServiceCenterSettings::storeURL();
    if (application.canOpenURL(url)) {
        application.openURL(url);
        return;
    }
    presentWindowSheet(Bundle::main().localizedString("Sorry,can not evaluagte", "Sorry,can not evaluagte"),
        (scScreen().height - 20) / 2);
}
