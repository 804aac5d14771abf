#include "Src/OnlineCustomerService/Controller/OnlineIntelligentServiceViewController.h"

#include "Platform/UI/TapGestureRecognizer.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Controller/OnlineServiceArtificialEntry.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceIntelligentMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Rect;
using Service = OnlineServiceIntelligentService;

namespace {

constexpr double kRobotInputHeight = 44;
constexpr double kRobotLineInset = 10;

double robotTextWidth()
{
    return KVChatBubbleParts::screenWidth() - 140;
}

std::vector<std::string> robotLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find('\n', start);
        lines.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return lines;
        start = at + 1;
    }
}

// Each line of a row styled as the whole answer styles it: the numbered menu and "[" lines blue.
std::vector<platform::gfx::AttributedString> robotStyledLines(const std::string& text, bool robot)
{
    std::vector<platform::gfx::AttributedString> styled;
    bool menu = false;
    for (const auto& line : robotLines(text)) {
        platform::gfx::TextAttributes plain;
        plain.font = platform::gfx::Font::systemFontOfSize(15);
        plain.foregroundColor = KVChatBubbleParts::rgb(53, 61, 68);
        platform::gfx::AttributedString piece(line, plain);
        if (robot) {
            if (!line.empty() && line.front() == '1')
                menu = true;
            if (auto answer = mutableString(line))
                piece = *answer;
            if (menu) {
                platform::gfx::TextAttributes question;
                question.font = platform::gfx::Font::systemFontOfSize(14);
                question.foregroundColor = onlineServiceQuestionColor();
                piece.addAttributes(question);
            }
        }
        styled.push_back(piece);
    }
    return styled;
}

} // namespace

// A row's text as it is shown, measured once: every styled line with its height in the chat's width
// and the baseline of its last shown line (from the text's top), the widest line and the total height.
struct OnlineIntelligentServiceViewController::RowLayout {
    std::vector<platform::gfx::AttributedString> lines;
    std::vector<double> heights;
    std::vector<double> baselines;
    double textWidth = 0;
    double textHeight = 0;
    double rowHeight = 0;
};

namespace {

// One layout per line gives its size and its last baseline; an empty line measures as a blank.
std::shared_ptr<const OnlineIntelligentServiceViewController::RowLayout> robotRowLayout(
    const std::string& text, bool robot)
{
    auto row = std::make_shared<OnlineIntelligentServiceViewController::RowLayout>();
    row->lines = robotStyledLines(text, robot);
    for (const auto& line : row->lines) {
        const platform::gfx::AttributedString shown
            = line.length() ? line : platform::gfx::AttributedString(" ");
        platform::gfx::TextLayout layout(shown);
        layout.setMaxWidth(robotTextWidth());
        layout.setLineBreakMode(platform::gfx::LineBreakMode::WordWrap);
        const auto size = layout.size();
        const auto caret = layout.caretRectForIndex(static_cast<long>(shown.length()) - 1);
        row->textWidth = std::max(row->textWidth, size.width);
        row->baselines.push_back(row->textHeight + caret.origin.y + layout.firstBaseline());
        const double height = std::max(18.0, size.height);
        row->heights.push_back(height);
        row->textHeight += height;
    }
    row->rowHeight = std::max(54.0, std::ceil(row->textHeight + 2 * kRobotLineInset + 10));
    return row;
}

} // namespace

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

std::weak_ptr<OnlineIntelligentServiceViewController> OnlineIntelligentServiceViewController::weakSelf()
{
    return std::static_pointer_cast<OnlineIntelligentServiceViewController>(shared_from_this());
}

bool OnlineIntelligentServiceViewController::isMenuLine(const std::string& line)
{
    return !line.empty() && (line.front() == '[' || line.front() == '1');
}

std::string OnlineIntelligentServiceViewController::shownQuestionForLine(const std::string& line)
{
    const std::u16string units = platform::Text::toUTF16(line);
    if (!units.empty() && units.front() == u'1')
        return units.size() > 2 ? platform::Text::fromUTF16(units.substr(2)) : std::string();
    const auto close = units.find(u']');
    if (close == std::u16string::npos || units.size() - close - 1 < 2)
        return {};
    return platform::Text::fromUTF16(units.substr(close + 2));
}

void OnlineIntelligentServiceViewController::initWithQuestion(const std::string& question)
{
    loadData();
    if (question.empty())
        return;
    append(0, question);
    ask(question);
}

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
    loadData();
    myTableView_->reloadData();
}

void OnlineIntelligentServiceViewController::textViewDidChange(platform::ui::TextView& textView)
{
    // The bar grows (or shrinks) with the text, below three lines of the 15-pt font plus 14 points.
    const double height = textView.sizeThatFits(platform::gfx::Size(textView.frame().size.width, 0)).height;
    const double limit = 3 * platform::gfx::Font::systemFontOfSize(15).lineHeight() + 14;
    const double change = std::min(height, limit) - previousTextViewContentHeight_;
    if (change == 0)
        return;
    previousTextViewContentHeight_ = std::min(height, limit);
    Rect bar = footView_->frame();
    bar.origin.y -= change;
    bar.size.height += change;
    footView_->setFrame(bar);
    Rect field = textView.frame();
    field.size.height += change;
    textView.setFrame(field);
    Rect sendFrame = sendBtn_->frame();
    sendFrame.origin.y = bar.size.height - 39;
    sendBtn_->setFrame(sendFrame);
    Rect table = myTableView_->frame();
    table.size.height -= change;
    myTableView_->setFrame(table);
    scrollToBottom();
}

double OnlineIntelligentServiceViewController::inputBarHeight() const
{
    return footView_ ? footView_->frame().size.height : kRobotInputHeight;
}

void OnlineIntelligentServiceViewController::append(int type, const std::string& content)
{
    const long shown = static_cast<long>(allMessagesFrame_.size());
    // A table that shows every line so far takes the new one as an inserted row: only its height is
    // measured and the lines on screen stay as they are.
    const bool insert = myTableView_ && myTableView_->numberOfRowsInSection(0) == shown;
    auto line = std::make_shared<OnlineServiceIntelligentMessageDTO>();
    line->type = type;
    line->content = content;
    allMessagesFrame_.push_back(line);
    if (insert)
        myTableView_->insertRowsAtIndexPaths({ { shown, 0 } }, platform::ui::TableViewRowAnimation::None);
    else if (myTableView_)
        myTableView_->reloadData();
    scrollToBottom();
}

void OnlineIntelligentServiceViewController::scrollToBottom()
{
    auto weak = weakSelf();
    scrollTimer_ = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (!self || !self->myTableView_ || self->allMessagesFrame_.empty())
            return;
        self->myTableView_->scrollToRowAtIndexPath(
            platform::ui::IndexPath(static_cast<long>(self->allMessagesFrame_.size()) - 1, 0),
            platform::ui::TableViewScrollPosition::Bottom, false);
    });
}

void OnlineIntelligentServiceViewController::ask(const std::string& question)
{
    auto weak = weakSelf();
    Service::askRobotAndGetAnswerWithSuccess(
        question,
        [weak](const platform::Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const platform::Value& result = reply["result"];
            if (result.isString() && !result.string().empty())
                self->append(1, result.string());
        },
        [weak](const std::string&, const std::string& message) {
            if (auto self = weak.lock())
                presentSheet(self->view(), message);
        });
}

void OnlineIntelligentServiceViewController::sendTextmessage()
{
    const std::string text = messageField_->text();
    if (text.empty()) {
        presentSheet(view(), KVArtificialServiceViewController::kEmptyTextTip);
        return;
    }
    if (KVArtificialServiceViewController::unicodeLengthOfString(text) > 200) {
        presentSheet(view(), KVArtificialServiceViewController::kTooLongTip);
        return;
    }
    messageField_->setText({});
    textViewDidChange(*messageField_);
    append(0, text);
    ask(text);
}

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
    const double height = rowLayout(line)->rowHeight;
    rowHeights_.emplace(std::move(key), height);
    return height;
}

std::string OnlineIntelligentServiceViewController::rowKey(const OnlineServiceIntelligentMessageDTO& line)
{
    std::string key = std::to_string(robotTextWidth());
    key += line.type == 1 ? 'R' : 'U';
    key += line.content;
    return key;
}

std::shared_ptr<const OnlineIntelligentServiceViewController::RowLayout>
OnlineIntelligentServiceViewController::rowLayout(const OnlineServiceIntelligentMessageDTO& line)
{
    // The rows measured last are kept whole: a new row's height is asked for just before its cell,
    // which then shows what the height was measured from. Older ones are measured again when they
    // come back on screen.
    std::string key = rowKey(line);
    if (auto known = rowLayouts_.find(key); known != rowLayouts_.end())
        return known->second;
    if (rowLayouts_.size() >= kKeptRowLayouts)
        rowLayouts_.clear();
    auto layout = robotRowLayout(line.content, line.type == 1);
    rowLayouts_.emplace(std::move(key), layout);
    return layout;
}

std::shared_ptr<platform::ui::TableViewCell> OnlineIntelligentServiceViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "Cell");
    cell->setBackgroundColor(platform::gfx::Color::clearColor());
    const auto& line = *allMessagesFrame_.at(static_cast<std::size_t>(indexPath.row));
    const bool robot = line.type == 1;
    const auto measured = rowLayout(line);
    const auto& styled = measured->lines;
    const double textWidth = measured->textWidth;
    const double textHeight = measured->textHeight;
    const double width = KVChatBubbleParts::screenWidth();
    const double bubbleWidth = textWidth + 2 * kRobotLineInset;
    auto avatar = platform::ui::Label::create(Rect(robot ? 10 : width - 50, 5, 40, 40));
    avatar->setText(robot ? "澈" : "我");
    avatar->setTextAlignment(platform::gfx::TextAlignment::Center);
    avatar->setTextColor(platform::gfx::Color::whiteColor());
    avatar->setBackgroundColor(
        robot ? KVChatBubbleParts::rgb(60, 179, 113) : KVChatBubbleParts::rgb(46, 143, 253));
    avatar->layer().setCornerRadius(20);
    avatar->layer().setMasksToBounds(true);
    cell->contentView()->addSubview(avatar);
    auto bubble = platform::ui::View::create(
        Rect(robot ? 55 : width - 55 - bubbleWidth, 5, bubbleWidth, textHeight + 2 * kRobotLineInset));
    bubble->setBackgroundColor(
        robot ? platform::gfx::Color::whiteColor() : KVChatBubbleParts::rgb(166, 214, 255));
    bubble->layer().setCornerRadius(8);
    cell->contentView()->addSubview(bubble);
    double y = 0;
    auto weak = weakSelf();
    const auto lines = robotLines(line.content);
    auto text = platform::ui::View::create(Rect(kRobotLineInset, kRobotLineInset, textWidth, textHeight));
    text->setAccessibilityIdentifier("robot.text");
    auto baselines = std::make_shared<std::vector<double>>(measured->baselines);
    for (std::size_t i = 0; i < styled.size(); ++i) {
        const double height = measured->heights[i];
        auto label = platform::ui::Label::create(Rect(0, y, textWidth, height));
        label->setNumberOfLines(0);
        label->setAttributedText(styled[i]);
        text->addSubview(label);
        y += height;
    }
    if (robot) {
        // A tap belongs to the first line whose baseline lies at or below it, so a tap between two
        // baselines reports the lower line; below the last baseline nothing is reported.
        std::weak_ptr<platform::ui::View> weakText = text;
        text->addGestureRecognizer(platform::ui::TapGestureRecognizer::create(
            [weak, weakText, baselines, lines](platform::ui::GestureRecognizer& tap) {
                auto self = weak.lock();
                auto view = weakText.lock();
                if (!self || !view)
                    return;
                const auto point = tap.locationInView(view.get());
                if (point.x < 0)
                    return;
                for (std::size_t i = 0; i < baselines->size(); ++i)
                    if (point.y <= (*baselines)[i]) {
                        self->textTouched(lines[i]);
                        return;
                    }
            }));
    }
    bubble->addSubview(text);
    return cell;
}
