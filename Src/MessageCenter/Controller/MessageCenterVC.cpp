/*
 * Shows the account's messages as a table, one section each, and opens a tapped one as a text
 * page, a web page or an app route. The rows come from the list in MessageDataManager: the page
 * keeps no copy, so each load, tap or delete changes that list first and then reloads the table.
 * recordInSection turns a section into a list position, newest end first. viewDidLoad shows what
 * is stored, then asks the server for more, and both the answer and a notification lead back to
 * refresh.
 */
#include "Src/MessageCenter/Controller/MessageCenterVC.h"

#include "Platform/Foundation/NotificationCenter.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/Application/Routes/ZtRouteParameters.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MessageCenter/Controller/MessageCenterSetViewController.h"
#include "Src/MessageCenter/Controller/MessageWebDetailVC.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"
#include "Src/MessageCenter/Push/APNSLogic.h"
#include "Src/MessageCenter/Service/MessageService.h"
#include "Src/UIWebView/KVWebSettings.h"

using platform::Value;
using platform::gfx::Rect;

namespace {

// Absent values can arrive as printed text, so the words "null", "(null)" and "<null>" count as
// empty, as well as "". The match is exact: " null" or "NULL" is kept as real text.
bool centreNullLike(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)" || text == "<null>";
}

// Counts UTF-16 units, not bytes, so a cut does not land inside the UTF-8 bytes of a Chinese
// character. With count 16, "2024-01-05 10:30:00" becomes "2024-01-05 10:30"; text that is already
// short enough is returned unchanged.
std::string centreFirstUnits(const std::string& text, std::size_t count)
{
    const std::u16string units = platform::Text::toUTF16(text);
    return units.size() <= count ? text : platform::Text::fromUTF16(units.substr(0, count));
}

platform::gfx::Color centreColor(std::uint32_t rgb)
{
    return platform::gfx::Color::fromHex(rgb);
}

std::shared_ptr<platform::ui::Label> centreLabel(
    const Rect& frame, const std::string& text, double size, std::uint32_t color, bool bold = false)
{
    auto label = platform::ui::Label::create(frame);
    label->setText(text);
    label->setFont(
        bold ? platform::gfx::Font::boldSystemFontOfSize(size) : platform::gfx::Font::systemFontOfSize(size));
    label->setTextColor(centreColor(color));
    return label;
}

} // namespace

// The constructor is protected, so std::make_shared cannot reach it and the object is made with
// new. The page must be owned by a shared_ptr, because viewDidLoad and getNewMessages call
// shared_from_this.
std::shared_ptr<MessageCenterVC> MessageCenterVC::create()
{
    return std::shared_ptr<MessageCenterVC>(new MessageCenterVC());
}

// Ties class names to factories so that a page can be made from its name; the notification
// settings page is registered here too.
void MessageCenterVC::registerClass()
{
    KVPageClassRegistry::registerType<MessageCenterVC>(
        kClassName, "CommonViewController", [] { return create(); });
    KVPageClassRegistry::registerType<MessageCenterSetViewController>("MessageCenterSetViewController",
        "CommonViewController", [] { return MessageCenterSetViewController::create(); });
}

MessageCenterVC::MessageCenterVC()
{
    setTitle(kTitle);
}

// Decides both the row's height and its "查看详情" strip, and whether a tap opens anything. Only kind
// 1 needs a body: kind "1" with messagecontent "(null)" gives false, while kind "3" with no body
// gives true.
bool MessageCenterVC::isClickable(const Value& record)
{
    const std::string kind = platform::textOrNumber(record, "opttype");
    return !(kind == "1" && centreNullLike(platform::textOrNumber(record, "messagecontent")));
}

// Gives an empty string when no user information is held; the store is then called with an empty
// account.
std::string MessageCenterVC::account() const
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->qavAccoutNO() : std::string();
}

long MessageCenterVC::numberOfMessages() const
{
    return static_cast<long>(MessageDataManager::sharedInstance().dataArray().size());
}

// Maps sections to the list back to front. With 3 messages, section 0 gives index 2 and section 2
// gives index 0; section 3 gives -1 and so nullptr, as does any section of an empty list. The
// pointer leads into the shared list, so use it before that list changes, or copy the record
// first.
const Value* MessageCenterVC::recordInSection(long section) const
{
    const auto& items = MessageDataManager::sharedInstance().dataArray();
    const long index = static_cast<long>(items.size()) - 1 - section;
    if (section < 0 || index < 0)
        return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

void MessageCenterVC::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    const Rect bounds = view()->bounds();
    // The empty state stays under the table, which turns clear when there is nothing to list.
    auto picture = platform::gfx::Image::imageNamed("empty_message");
    // A missing picture counts as 0 by 0, which still leaves the label a valid place. With a
    // height of 667 and a picture 100 high, pictureY is (667 - 64 - 100) / 2 = 251.5 and the label
    // starts at 365.5.
    const platform::gfx::Size pictureSize = picture ? picture->size() : platform::gfx::Size(0, 0);
    const double pictureY = (bounds.size.height - 64 - pictureSize.height) / 2;
    auto emptyPicture = platform::ui::ImageView::create(
        Rect((bounds.size.width - pictureSize.width) / 2, pictureY, pictureSize.width, pictureSize.height));
    emptyPicture->setImage(picture);
    emptyPicture->setAccessibilityIdentifier("messages.empty");
    view()->addSubview(emptyPicture);
    emptyLabel_ = centreLabel(
        Rect(0, pictureY + pictureSize.height + 14, bounds.size.width, 40), kEmptyText, 16, 0x999999);
    emptyLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    view()->addSubview(emptyLabel_);
    // The page's view lies under the navigation bar: the list starts below it.
    messageTableView_ = platform::ui::TableView::create(
        Rect(0, 64, bounds.size.width, bounds.size.height - 64), platform::ui::TableViewStyle::Grouped);
    messageTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    messageTableView_->setAccessibilityIdentifier("messages.list");
    auto page = std::static_pointer_cast<MessageCenterVC>(shared_from_this());
    // The table asks the page for its rows and reports taps and swipes to it, so both roles are
    // set before the first reload in refresh.
    messageTableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(page));
    messageTableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(page));
    view()->addSubview(messageTableView_);
    (void)MessageDataManager::sharedInstance().allMessagesForAccountID(account());
    // Stored messages appear at once, before the server answers. The list returned by the load is
    // dropped because the table's methods read dataArray() instead.
    refresh();
    // Another read of the new messages (a tapped push's) may answer after this page's own: the list
    // follows whichever stored them.
    std::weak_ptr<MessageCenterVC> weak = page;
    // The block holds the page weakly, so being registered does not keep a closed page alive; a
    // late notification then does nothing.
    platform::NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(page),
        MessageService::kNewMessagesStored, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) {
                (void)MessageDataManager::sharedInstance().allMessagesForAccountID(self->account());
                self->refresh();
            }
        });
    // Comes last because its answer calls refresh, which needs messageTableView_ to exist.
    getNewMessages();
}

void MessageCenterVC::viewDidAppear(bool animated)
{
    setPageTitle("设置-消息中心-消息中心");
    CommonViewController::viewDidAppear(animated);
}

// Brings the background, the footer and the rows in line with the number of messages. Call it
// whenever that number may have changed: with none, the clear background lets the empty picture
// and label show through and the end text goes away. It needs the table made in viewDidLoad.
void MessageCenterVC::refresh()
{
    const bool any = numberOfMessages() > 0;
    messageTableView_->setBackgroundColor(any ? centreColor(0xF2F2F2) : platform::gfx::Color::clearColor());
    if (any) {
        auto end = centreLabel(Rect(0, 0, view()->bounds().size.width, 44), kEndText, 12, 0xCACACA);
        end->setTextAlignment(platform::gfx::TextAlignment::Center);
        messageTableView_->setTableFooterView(end);
    } else {
        messageTableView_->setTableFooterView(nullptr);
    }
    messageTableView_->reloadData();
}

// One handler serves both outcomes, so the activity overlay is removed on success and on failure
// alike. The overlay goes up before the request is sent, so even an immediate answer finds it
// there to remove.
void MessageCenterVC::getNewMessages()
{
    displayOverFlowActivityView(view());
    std::weak_ptr<MessageCenterVC> weak = std::static_pointer_cast<MessageCenterVC>(shared_from_this());
    auto answered = [weak](bool ok, const std::string& message) {
        auto self = weak.lock();
        // The request may outlive the page; once the page is gone there is no view to update and
        // the answer is ignored here.
        if (!self)
            return;
        removeOverFlowActivityView(self->view());
        if (ok) {
            (void)MessageDataManager::sharedInstance().allMessagesForAccountID(self->account());
            self->refresh();
            return;
        }
        // A failure leaves the list as it was and only shows a sheet. Server text such as "(null)"
        // is replaced by the general busy text.
        presentSheet(self->view(), centreNullLike(message) ? std::string(kBusyText) : message);
    };
    // The failure callback also carries a number, which is dropped; just its message reaches the
    // shared handler.
    MessageService::getNewMessagesWithSuccess(
        answered, [answered](long, const std::string& message) { answered(false, message); });
}

long MessageCenterVC::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return numberOfMessages();
}

long MessageCenterVC::numberOfRowsInSection(platform::ui::TableView&, long)
{
    // With one row per section, the section alone identifies a message, and the 7-point headers
    // and footers make the gaps between messages.
    return 1;
}

std::shared_ptr<platform::ui::TableViewCell> MessageCenterVC::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // A new cell is built on each call instead of reusing one, so no subviews of an earlier
    // message need to be cleared.
    auto cell = platform::ui::TableViewCell::create(
        platform::ui::TableViewCellStyle::Default, "messageCellIdentifier");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const Value* record = recordInSection(indexPath.section);
    // A section without a record gets a blank cell, which keeps the table supplied if it asks
    // beyond the list.
    if (!record)
        return cell;
    const double width = view()->bounds().size.width;
    const bool clickable = isClickable(*record);
    auto content = cell->contentView();
    // Any value other than "YES" shows the dot, a missing flag included.
    const bool unread = platform::textOrNumber(*record, "isRead") != "YES";
    auto dot = platform::ui::View::create(Rect(10, 18, 8, 8));
    dot->setBackgroundColor(centreColor(0xE8503C));
    // Half of the 8-point side, which makes the square a circle.
    dot->layer().setCornerRadius(4);
    dot->setHidden(!unread);
    dot->setAccessibilityIdentifier("messages.unread");
    content->addSubview(dot);
    // The type icon: the local picture until the message's own has loaded (https only, see the loader).
    auto typeImage = EGOImageView::initWithPlaceholderImage(platform::gfx::Image::imageNamed("infoType"));
    typeImage->setFrame(Rect(24, 12, 20, 20));
    typeImage->setAccessibilityIdentifier("messages.typeImage");
    const std::string icon = platform::textOrNumber(*record, "typeimg");
    // An empty address is passed as no address, so the placeholder picture stays.
    typeImage->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    content->addSubview(typeImage);
    const std::string title = platform::textOrNumber(*record, "title");
    if (!centreNullLike(title)) {
        auto label = centreLabel(Rect(52, 10, 200, 24), title, 16, 0x353D44, true);
        // As wide as the title needs within 200 points, plus 5.
        const double needed = label->sizeThatFits(platform::gfx::Size(200, 2000)).width;
        label->setFrame(Rect(52, 10, std::min(200.0, needed) + 5, 24));
        content->addSubview(label);
    }
    const std::string time = platform::textOrNumber(*record, "pubtime");
    if (!time.empty())
        content->addSubview(
            centreLabel(Rect(width - 130, 10, 120, 24), centreFirstUnits(time, 16), 12, 0x909090));
    const std::string summary = platform::textOrNumber(*record, "message");
    if (!summary.empty()) {
        auto label = centreLabel(Rect(24, 44, width - 48, 50), summary, 14, 0x858E99);
        label->setAccessibilityIdentifier("messages.summary");
        label->setNumberOfLines(2);
        content->addSubview(label);
    }
    // This strip starts at 105, below the summary, which ends at 44 + 50 = 94. Its labels end at
    // 112 + 30 = 142, inside the 150 points that heightForRowAtIndexPath gives to clickable
    // messages; change the two together.
    if (clickable) {
        auto line = platform::ui::View::create(Rect(10, 105, width - 20, 0.5));
        line->setBackgroundColor(centreColor(0xDCDCDC));
        content->addSubview(line);
        content->addSubview(centreLabel(Rect(24, 112, 100, 30), "查看详情", 14, 0x2E8FFD));
        content->addSubview(centreLabel(Rect(width - 30, 112, 20, 30), ">", 14, 0x909090));
    }
    return cell;
}

std::optional<double> MessageCenterVC::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    const Value* record = recordInSection(indexPath.section);
    // Must use the same test as the cell, or the detail strip would be cut off or leave an empty
    // space. A section without a record gets 110.
    return record && isClickable(*record) ? 150.0 : 110.0;
}

std::optional<double> MessageCenterVC::heightForHeaderInSection(platform::ui::TableView&, long)
{
    return 7.0;
}

std::optional<double> MessageCenterVC::heightForFooterInSection(platform::ui::TableView&, long)
{
    return 7.0;
}

void MessageCenterVC::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    selectSection(indexPath.section);
}

// Marks the message read first and opens it afterwards, so one that cannot be opened still loses
// its dot when tapped.
void MessageCenterVC::selectSection(long section)
{
    const Value* found = recordInSection(section);
    if (!found)
        return;
    // Copied because found points into the shared list, which the update below changes.
    const Value record = *found;
    // Only an exact "NO" is updated, so tapping a message already marked "YES" writes nothing.
    if (platform::textOrNumber(record, "isRead") == "NO") {
        Value read = record;
        read.set("isRead", "YES");
        // The same back-to-front mapping as recordInSection; the record found above proves the
        // section is in range, so the result cannot be negative before the cast.
        const std::size_t index = static_cast<std::size_t>(numberOfMessages() - section - 1);
        MessageDataManager::sharedInstance().updataMessageAtIndex(index, account(), read);
        // The number of messages is unchanged, so the footer and background can stay and a plain
        // reload is enough.
        messageTableView_->reloadData();
    }
    if (!isClickable(record))
        return;
    // No page comes back for a route, which has already been handled inside the call, so nothing
    // is pushed here for it.
    if (auto page = messageDetailViewController(record))
        if (auto navigation = navigationController())
            navigation->pushViewController(page, true);
}

// Builds the page for kinds 1 and 3 but leaves pushing it to the caller. Kind 2 acts at once by
// running the route and returns none, so calling this merely to test a message has a visible
// effect.
std::shared_ptr<platform::ui::ViewController> MessageCenterVC::messageDetailViewController(
    const Value& record)
{
    const long kind = record["opttype"].integerValue();
    if (kind == 1)
        return MessageContentDetailVC::initWithUserInfo(record);
    if (kind == 3) {
        // Only web addresses open: "http" followed by anything else is not one.
        if (MessageWebDetailVC::webAddress(platform::textOrNumber(record, "optcontent")).empty())
            return nullptr;
        // Takes the raw text, since initWithURL applies webAddress itself.
        return MessageWebDetailVC::initWithURL(platform::textOrNumber(record, "optcontent"));
    }
    if (kind == 2) {
        // The route decides what opens; only registered routes of the app's own scheme match.
        const std::string link = APNSLogic::routeLink(
            platform::textOrNumber(record, "optcontent"), KVWebSettings::appURLScheme());
        if (!link.empty()) {
            ZtRouteParameters parameters;
            // Hands this page to the route's handler as the controller the request came from.
            parameters.setController("sourceViewController",
                std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
            (void)ZtRoutes::routeURL(platform::net::URL::parse(link), parameters);
        }
    }
    return nullptr;
}

void MessageCenterVC::backNavItemTapped()
{
    CommonViewController::backNavItemTapped();
    // Unopenable messages are marked read only now, so the dot still shows after this leaving.
    bool unread = false;
    for (const auto& record : MessageDataManager::sharedInstance().dataArray())
        unread = unread || platform::textOrNumber(record, "isRead") == "NO";
    // The dot is decided from the flags as they stood before updateSomeMessagesToReaded runs.
    // hasUnreadMsg_ is set here and is not cleared again in this class.
    if (unread) {
        hasUnreadMsg_ = true;
        APNSLogic::showHomeVCRedPoint(true);
        MessageDataManager::sharedInstance().updateSomeMessagesToReaded(account());
    } else {
        APNSLogic::showHomeVCRedPoint(false);
    }
}

void MessageCenterVC::commitEditingStyle(platform::ui::TableView& tableView,
    platform::ui::TableViewCellEditingStyle style, const platform::ui::IndexPath& indexPath)
{
    // Editing is closed for whatever style arrives, and before a delete reloads the table.
    tableView.setEditing(false, true);
    if (style == platform::ui::TableViewCellEditingStyle::Delete)
        deleteSection(indexPath.section);
}

void MessageCenterVC::deleteSection(long section)
{
    // This check also protects the cast below: with 3 messages, section 3 would give -1, which
    // turns into a huge index as std::size_t. Section 0 gives 2, the last entry.
    if (!recordInSection(section))
        return;
    MessageDataManager::sharedInstance().removeMessageAtIndex(
        static_cast<std::size_t>(numberOfMessages() - section - 1), account());
    // A full refresh, not just a reload, because deleting the last message must bring up the empty
    // state.
    refresh();
}

std::optional<std::string> MessageCenterVC::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return std::string("删除");
}

std::shared_ptr<MessageContentDetailVC> MessageContentDetailVC::initWithUserInfo(Value userInfo)
{
    std::shared_ptr<MessageContentDetailVC> page(new MessageContentDetailVC());
    // Stored before the page is shown, since viewDidLoad builds the detail view from it.
    page->userInfo_ = std::move(userInfo);
    page->setTitle(kTitle);
    return page;
}

void MessageContentDetailVC::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    const Rect bounds = view()->bounds();
    scrollView_ = platform::ui::ScrollView::create(bounds);
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBackgroundColor(platform::gfx::Color::whiteColor());
    scrollView_->setAccessibilityIdentifier("messages.detail");
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(scrollView_);
    // A message without body text yields no detail view, and the page stays an empty white scroll
    // view.
    if (auto detail = MessageContentDetailView::initWithFrame(
            Rect(0, 74, bounds.size.width, bounds.size.height + 200), userInfo_)) {
        scrollView_->addSubview(detail);
        // Runs after addSubview on purpose: layoutSubviews looks for a scroll view as its parent
        // in order to set the content size.
        detail->layoutIfNeeded();
    }
}

std::shared_ptr<MessageContentDetailView> MessageContentDetailView::initWithFrame(
    const Rect& frame, const Value& userInfo)
{
    // The presence of "aps" picks the keys. {"title":"A","aps":{"alert":"B"}} shows title A and
    // body B; without "aps", the same title key would be ignored.
    const bool pushed = userInfo.contains("aps");
    const std::string title = platform::textOrNumber(userInfo, pushed ? "title" : "messagetitle");
    const std::string body = pushed ? platform::textOrNumber(userInfo["aps"], "alert")
                                    : platform::textOrNumber(userInfo, "messagecontent");
    // Returning early here means that every view handed out has contentTextView_, which
    // layoutSubviews uses unchecked; the title and time labels may be null.
    if (body.empty())
        return nullptr;
    std::shared_ptr<MessageContentDetailView> view(new MessageContentDetailView(frame));
    if (!title.empty()) {
        // Labels start with an empty frame and get their place in layoutSubviews; 0 lines means
        // the text may wrap freely.
        view->titleLabel_ = centreLabel(Rect(), title, 18, 0x353D44, true);
        view->titleLabel_->setBackgroundColor(platform::gfx::Color::clearColor());
        view->titleLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
        view->titleLabel_->setNumberOfLines(0);
        view->addSubview(view->titleLabel_);
    }
    const std::string time = platform::textOrNumber(userInfo, "pubtime");
    if (!time.empty()) {
        view->timeLabel_ = centreLabel(Rect(), centreFirstUnits(time, 19), 12, 0x909090);
        view->timeLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
        view->addSubview(view->timeLabel_);
    }
    view->contentTextView_ = centreLabel(Rect(), body, 15, 0x666666);
    view->contentTextView_->setBackgroundColor(platform::gfx::Color::clearColor());
    view->contentTextView_->setNumberOfLines(0);
    view->addSubview(view->contentTextView_);
    return view;
}

// Stacks the labels, with bottom holding the lower edge so far. A title 22 high ends at 27, the
// time fills 32 to 52 and the body starts at 57. Without a title, the time starts at 5 and the
// body at 30; with neither, the body starts at 5.
void MessageContentDetailView::layoutSubviews()
{
    const double w = bounds().size.width;
    const platform::gfx::Size within(w - 20, 20000);
    double bottom = 0;
    if (titleLabel_) {
        const platform::gfx::Size size = titleLabel_->sizeThatFits(within);
        const double width = std::min(size.width, w - 20);
        titleLabel_->setFrame(Rect((w - width) / 2, 5, width, size.height));
        bottom = 5 + size.height;
    }
    if (timeLabel_) {
        timeLabel_->setFrame(Rect(10, bottom + 5, w - 20, 20));
        bottom += 25;
    }
    const double height = contentTextView_->sizeThatFits(within).height;
    contentTextView_->setFrame(Rect(10, bottom + 5, w - 20, height));
    const double bodyBottom = bottom + 5 + height;
    // Only a body ending below the screen changes the content size: on a screen 667 high, a body
    // ending at 700 gives a content height of 800, and one ending at 600 leaves it alone.
    if (auto scroll = std::dynamic_pointer_cast<platform::ui::ScrollView>(superview()))
        if (bodyBottom > platform::ui::Screen::mainScreen().bounds().size.height)
            scroll->setContentSize(platform::gfx::Size(scroll->contentSize().width, bodyBottom + 100));
}

void MessageContentDetailVC::viewDidAppear(bool animated)
{
    setPageTitle("设置-消息中心-详情");
    CommonViewController::viewDidAppear(animated);
}
