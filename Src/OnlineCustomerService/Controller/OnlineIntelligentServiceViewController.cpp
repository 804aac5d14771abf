/*
 * Runs the robot chat from one list of lines, allMessagesFrame_, which the table reads as its data
 * source. A sent text, a tapped menu line and an opening question take the same path: append adds
 * a user row, ask sends the question, and the answer comes back through append as a robot row.
 * Lines may be added before the view exists; viewDidLoad then builds the table and input bar and
 * shows what has gathered. A shared_ptr must own the page before lines are added, because
 * scrolling takes a weak pointer to it.
 */
#include "Src/OnlineCustomerService/Controller/OnlineIntelligentServiceViewController.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/OnlineServiceArtificialEntry.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceIntelligentMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"
#include "Src/OnlineCustomerService/View/OnlineServiceCellView.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Rect;
using Service = OnlineServiceIntelligentService;

namespace {

// Height of the input bar at rest: the 34-point field with 5 points above and below it.
constexpr double kRobotInputHeight = 44;

// Goes into the row height key, so a changed screen width gives new keys and heights measured for
// the old width are not used again.
double robotTextWidth()
{
    return KVChatBubbleParts::screenWidth() - OnlineServiceCellView::kTextWidthInset;
}

} // namespace

// The constructor is protected, so make_shared can't reach it and the page is made with new.
// weakSelf depends on this shared ownership.
std::shared_ptr<OnlineIntelligentServiceViewController> OnlineIntelligentServiceViewController::create()
{
    return std::shared_ptr<OnlineIntelligentServiceViewController>(
        new OnlineIntelligentServiceViewController());
}

void OnlineIntelligentServiceViewController::registerClass()
{
    KVPageClassRegistry::registerType<OnlineIntelligentServiceViewController>(
        kClassName, "CommonViewController", [] { return create(); });
}

OnlineIntelligentServiceViewController::OnlineIntelligentServiceViewController()
{
    setTitle(kTitle);
}

// Needs a shared_ptr that already owns the page, so it can't be used from the constructor.
std::weak_ptr<OnlineIntelligentServiceViewController> OnlineIntelligentServiceViewController::weakSelf()
{
    return std::static_pointer_cast<OnlineIntelligentServiceViewController>(shared_from_this());
}

// Looks at one byte of the UTF-8 text, which is enough because both markers are ASCII: "[2].保险退保"
// passes, "2.保险" does not. The empty check comes first because front() on an empty string is
// undefined.
bool OnlineIntelligentServiceViewController::isMenuLine(const std::string& line)
{
    return !line.empty() && (line.front() == '[' || line.front() == '1');
}

// Cuts off the marker and the one separator after it. It counts in UTF-16 units, so a separator
// such as "、" is one unit, where UTF-8 takes three bytes. The "1" form drops two units: "1.理财"
// gives "理财", and "1." gives an empty string.
std::string OnlineIntelligentServiceViewController::shownQuestionForLine(const std::string& line)
{
    const std::u16string units = platform::Text::toUTF16(line);
    if (!units.empty() && units.front() == u'1')
        return units.size() > 2 ? platform::Text::fromUTF16(units.substr(2)) : std::string();
    // In "[4].理财" the bracket closes at index 2 and the text starts at index 4. Two units must
    // follow the bracket, a separator and one character, so "[4]." gives an empty string.
    const auto close = units.find(u']');
    if (close == std::u16string::npos || units.size() - close - 1 < 2)
        return {};
    return platform::Text::fromUTF16(units.substr(close + 2));
}

// The greeting goes in first so that it stands above the question. An empty question leaves the
// greeting alone and sends nothing.
void OnlineIntelligentServiceViewController::initWithQuestion(const std::string& question)
{
    loadData();
    if (question.empty())
        return;
    append(0, question);
    ask(question);
}

// Called by both initWithQuestion and viewDidLoad; loaded_ lets the greeting in once, whichever
// runs first.
void OnlineIntelligentServiceViewController::loadData()
{
    if (loaded_)
        return;
    loaded_ = true;
    append(1, kGreeting);
}

void OnlineIntelligentServiceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    // The button actions are kept by views the page owns, so a strong pointer in them would form a
    // cycle and keep the page alive.
    auto weak = weakSelf();
    auto artificial = platform::ui::Button::create(Rect(0, 0, 80, 30));
    artificial->setTitle(std::string("人工客服"));
    artificial->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(17));
    artificial->setTitleColor(platform::gfx::Color::whiteColor());
    artificial->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->gotoArtificialService();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(artificial));

    // The top 64 points are left free. In a view 667 high the table is 667 - 64 - 44 = 559 high
    // and ends at 623, where the input bar begins.
    const Rect bounds = view()->bounds();
    myTableView_ = platform::ui::TableView::create(
        Rect(0, 64, bounds.size.width, bounds.size.height - 64 - kRobotInputHeight),
        platform::ui::TableViewStyle::Plain);
    myTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    myTableView_->setBackgroundColor(platform::gfx::Color::fromHex(0xF2F2F2));
    myTableView_->setAllowsSelection(false);
    auto page = std::static_pointer_cast<OnlineIntelligentServiceViewController>(shared_from_this());
    myTableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(page));
    myTableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(page));
    view()->addSubview(myTableView_);

    footView_ = platform::ui::View::create(
        Rect(0, bounds.size.height - kRobotInputHeight, bounds.size.width, kRobotInputHeight));
    auto& foot = footView_;
    foot->setBackgroundColor(platform::gfx::Color::whiteColor());
    messageField_ = KVInputTextView::create(Rect(10, 5, bounds.size.width - 80, 34));
    messageField_->setFont(platform::gfx::Font::systemFontOfSize(14));
    messageField_->setTextColor(platform::gfx::Color::fromHex(0x353D44));
    messageField_->setPlaceHolder(kPlaceHolder);
    messageField_->setAccessibilityIdentifier("robot.input");
    messageField_->setDelegate(std::static_pointer_cast<platform::ui::TextViewDelegate>(page));
    // Baseline for textViewDidChange, which moves the frames by differences from it. It is
    // measured after the font is set, since the font decides the height.
    previousTextViewContentHeight_
        = messageField_->sizeThatFits(platform::gfx::Size(messageField_->frame().size.width, 0)).height;
    foot->addSubview(messageField_);
    sendBtn_ = platform::ui::Button::create(Rect(bounds.size.width - 65, 5, 60, 34));
    sendBtn_->setTitle(std::string("发送"));
    sendBtn_->setTitleColor(platform::gfx::Color::fromHex(0x2E8FFD));
    sendBtn_->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(15));
    sendBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->sendTextmessage();
        },
        platform::ui::ControlEventTouchUpInside);
    foot->addSubview(sendBtn_);
    view()->addSubview(foot);
    // Adds the greeting unless initWithQuestion already has; the reload then shows the lines
    // gathered before the table existed.
    loadData();
    myTableView_->reloadData();
}

void OnlineIntelligentServiceViewController::textViewDidChange(platform::ui::TextView& textView)
{
    // The bar grows (or shrinks) with the text, below three lines of the 15-pt font plus 14 points.
    const double height = textView.sizeThatFits(platform::gfx::Size(textView.frame().size.width, 0)).height;
    const double limit = 3 * platform::gfx::Font::systemFontOfSize(15).lineHeight() + 14;
    // Both heights are capped, so typing on past the limit gives 0 and changes nothing, and
    // deleting from above it shrinks the bar only once the text is below the limit again.
    const double change = std::min(height, limit) - previousTextViewContentHeight_;
    if (change == 0)
        return;
    previousTextViewContentHeight_ = std::min(height, limit);
    Rect bar = footView_->frame();
    // The bar's bottom edge stays in place: for a change of 17 it moves up 17 and grows from 44 to
    // 61, the field grows by 17 and the table gives up 17.
    bar.origin.y -= change;
    bar.size.height += change;
    footView_->setFrame(bar);
    Rect field = textView.frame();
    field.size.height += change;
    textView.setFrame(field);
    Rect sendFrame = sendBtn_->frame();
    // 39 is the button's height of 34 plus 5 points below it, so y is 5 in a 44-point bar and 22
    // in a 61-point one.
    sendFrame.origin.y = bar.size.height - 39;
    sendBtn_->setFrame(sendFrame);
    Rect table = myTableView_->frame();
    table.size.height -= change;
    myTableView_->setFrame(table);
    scrollToBottom();
}

// There is no bar until viewDidLoad, so the resting height is returned before that.
double OnlineIntelligentServiceViewController::inputBarHeight() const
{
    return footView_ ? footView_->frame().size.height : kRobotInputHeight;
}

void OnlineIntelligentServiceViewController::append(int type, const std::string& content)
{
    // Taken before the push, this is both the old row count and the index of the new row: with
    // three lines the new one becomes row 3. After the push the data source already reports four.
    const long shown = static_cast<long>(allMessagesFrame_.size());
    // A table that shows every line so far takes the new one as an inserted row: only its height is
    // measured and the lines on screen stay as they are.
    const bool insert = myTableView_ && myTableView_->numberOfRowsInSection(0) == shown;
    auto line = std::make_shared<OnlineServiceIntelligentMessageDTO>();
    line->type = type;
    line->content = content;
    allMessagesFrame_.push_back(line);
    // An insert fits only a table that held the old count; otherwise a reload brings it level with
    // the list. With no table yet, the line just waits in the list.
    if (insert)
        myTableView_->insertRowsAtIndexPaths({ { shown, 0 } }, platform::ui::TableViewRowAnimation::None);
    else if (myTableView_)
        myTableView_->reloadData();
    scrollToBottom();
}

void OnlineIntelligentServiceViewController::scrollToBottom()
{
    auto weak = weakSelf();
    // The target row is worked out when the timer fires, so lines added during the 0.2 seconds
    // count too. The empty check keeps the row from becoming -1.
    scrollTimer_ = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (!self || !self->myTableView_ || self->allMessagesFrame_.empty())
            return;
        self->myTableView_->scrollToRowAtIndexPath(
            platform::ui::IndexPath(static_cast<long>(self->allMessagesFrame_.size()) - 1, 0),
            platform::ui::TableViewScrollPosition::Bottom, false);
    });
}

// Adds no user row itself; callers append that first, so the question stands above its answer.
// Both callbacks hold the page weakly, and a reply that comes after the page is gone is dropped.
void OnlineIntelligentServiceViewController::ask(const std::string& question)
{
    auto weak = weakSelf();
    Service::askRobotAndGetAnswerWithSuccess(
        question,
        [weak](const platform::Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // A result that is empty or not a string adds no row and shows no message.
            const platform::Value& result = reply["result"];
            if (result.isString() && !result.string().empty())
                self->append(1, result.string());
        },
        [weak](const std::string&, const std::string& message) {
            if (auto self = weak.lock())
                presentSheet(self->view(), message);
        });
}

// The checks run before the field is cleared, so a refused text stays there to be edited.
void OnlineIntelligentServiceViewController::sendTextmessage()
{
    const std::string text = messageField_->text();
    if (text.empty()) {
        presentSheet(view(), KVArtificialServiceViewController::kEmptyTextTip);
        return;
    }
    // A length of 200 is still accepted, 201 is not.
    if (KVArtificialServiceViewController::unicodeLengthOfString(text) > 200) {
        presentSheet(view(), KVArtificialServiceViewController::kTooLongTip);
        return;
    }
    // text is a copy, so it survives the clearing. Calling textViewDidChange directly brings the
    // bar back to its resting height before the new row is added.
    messageField_->setText({});
    textViewDidChange(*messageField_);
    append(0, text);
    ask(text);
}

// A tap on "[2].保险退保" shows "保险退保" as the user's row but sends the robot the whole line, number
// included.
void OnlineIntelligentServiceViewController::textTouched(const std::string& line)
{
    if (!isMenuLine(line))
        return;
    append(0, shownQuestionForLine(line));
    ask(line);
}

void OnlineIntelligentServiceViewController::gotoArtificialService()
{
    if (messageField_)
        messageField_->resignFirstResponder();
    OnlineServiceArtificialEntry::open(sharedController());
}

// The chat id lives in a shared object, not in the page, so it would outlast this conversation if
// it were not cleared here.
void OnlineIntelligentServiceViewController::backNavItemTapped()
{
    if (messageField_)
        messageField_->resignFirstResponder();
    // The next conversation starts with a new random chat id.
    OnlineServiceSessionStatusInfo::sharedStatusInfo().setChatId({});
    CommonViewController::backNavItemTapped();
}

long OnlineIntelligentServiceViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

// Reads the live list, so a change to it must be followed by an insert or a reload, as append
// does.
long OnlineIntelligentServiceViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return static_cast<long>(allMessagesFrame_.size());
}

std::optional<double> OnlineIntelligentServiceViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    const auto& line = *allMessagesFrame_.at(static_cast<std::size_t>(indexPath.row));
    // Laying a line's text out is the cost of a row, so a height is measured once for its text, side
    // and width; a reload of a long conversation then only looks the heights up.
    std::string key = rowKey(line);
    if (auto known = rowHeights_.find(key); known != rowHeights_.end())
        return known->second;
    // Measured as the row shows it: the user's own text in its own style.
    const double height
        = std::ceil(OnlineServiceCellView::cellViewSizeWithString(line.content, line.type == 0).height);
    // Equal texts on the same side share one entry. The key is not used again, so it can be moved.
    rowHeights_.emplace(std::move(key), height);
    return height;
}

// A user line "1" at width 300 gives "300.000000U1". The letter ends the number, so digits at the
// start of the text can't be read as part of the width.
std::string OnlineIntelligentServiceViewController::rowKey(const OnlineServiceIntelligentMessageDTO& line)
{
    std::string key = std::to_string(robotTextWidth());
    key += line.type == 0 ? 'U' : 'R';
    key += line.content;
    return key;
}

std::shared_ptr<platform::ui::TableViewCell> OnlineIntelligentServiceViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell)
        cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "Cell");
    cell->setBackgroundColor(platform::gfx::Color::clearColor());
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // A reused cell still holds its former row view, which would show through under the new one.
    // The loop walks a copy because removing a view changes the cell's own list.
    for (const auto& old : std::vector(cell->contentView()->subviews()))
        old->removeFromSuperview();
    const auto& line = *allMessagesFrame_.at(static_cast<std::size_t>(indexPath.row));
    auto row = OnlineServiceCellView::initWithString(line.content, line.type);
    // The cast goes down to the page type first, because a static cast can't cross from one base
    // class to a sibling. Taps on the row's text then arrive in textTouched.
    row->textView()->setDelegate(std::static_pointer_cast<OnlineAttributedTextTouched>(
        std::static_pointer_cast<OnlineIntelligentServiceViewController>(shared_from_this())));
    cell->contentView()->addSubview(row);
    return cell;
}
