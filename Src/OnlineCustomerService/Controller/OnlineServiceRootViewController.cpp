/*
 * Builds the customer-service home: a header with two round buttons above a table that reads its
 * rows straight from questions_. viewDidLoad sets up the views and then requests the hot
 * questions; success and failure both refill questions_ and reload the table. Row 0 counts as the
 * heading in drawing and in selection, so questions that can be opened start at row 1. A chosen
 * question and the robot button both end in openRobot, while the other button goes to the
 * human-agent entry that the robot page uses too.
 */
#include "Src/OnlineCustomerService/Controller/OnlineServiceRootViewController.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/OnlineCustomerService/Controller/OnlineIntelligentServiceViewController.h"
#include "Src/OnlineCustomerService/OnlineServiceArtificialEntry.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

using platform::gfx::Rect;

namespace {

// Also sets where the question table begins: 64 + 150 = 214 points from the top.
constexpr double kRootHeaderHeight = 150;

} // namespace

// Uses new because the constructor is protected. The page must be shared-owned before viewDidLoad,
// which calls shared_from_this.
std::shared_ptr<OnlineServiceRootViewController> OnlineServiceRootViewController::create()
{
    return std::shared_ptr<OnlineServiceRootViewController>(new OnlineServiceRootViewController());
}

void OnlineServiceRootViewController::registerClass()
{
    KVPageClassRegistry::registerType<OnlineServiceRootViewController>(
        kClassName, "CommonViewController", [] { return create(); });
}

OnlineServiceRootViewController::OnlineServiceRootViewController()
{
    setTitle(kTitle);
}

void OnlineServiceRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    const Rect bounds = view()->bounds();
    auto header = platform::ui::View::create(Rect(0, 64, bounds.size.width, kRootHeaderHeight));
    header->setBackgroundColor(KVChatBubbleParts::rgb(45, 131, 211));
    std::weak_ptr<OnlineServiceRootViewController> weak
        = std::static_pointer_cast<OnlineServiceRootViewController>(shared_from_this());
    const double side = 80;
    const double gap = 27;
    // Centres the two buttons and their gap. At a width of 375, left is (375 - 160 - 27) / 2 = 94,
    // so the buttons start at 94 and 201 and the second ends at 281, again 94 from the edge.
    const double left = (bounds.size.width - 2 * side - gap) / 2;
    int index = 0;
    for (const auto& [tag, text] : { std::pair { 1001L, "智能客服" }, std::pair { 1002L, "人工客服" } }) {
        auto button = platform::ui::Button::create(Rect(left + index * (side + gap), 20, side, side));
        button->setTag(tag);
        button->setTitle(std::string(index == 0 ? "澈" : "客"));
        button->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(30));
        button->setBackgroundColor(platform::gfx::Color(1, 1, 1, 0.25));
        // Half the side as corner radius turns the square button into a circle.
        button->layer().setCornerRadius(side / 2);
        // A lambda can't capture a structured binding before C++20, so the tag is passed through a
        // plain variable.
        const long pressed = tag;
        button->addAction(
            [weak, pressed](platform::ui::Control&) {
                if (auto self = weak.lock())
                    self->processImagePressedWithViewTag(pressed);
            },
            platform::ui::ControlEventTouchUpInside);
        header->addSubview(button);
        // The label is 10 points wider than the button on each side, which keeps it centred below
        // the button.
        auto label = platform::ui::Label::create(Rect(left + index * (side + gap) - 10, 105, side + 20, 21));
        label->setText(text);
        label->setTextColor(platform::gfx::Color::whiteColor());
        label->setTextAlignment(platform::gfx::TextAlignment::Center);
        header->addSubview(label);
        ++index;
    }
    view()->addSubview(header);
    questionTable_ = platform::ui::TableView::create(
        Rect(0, 64 + kRootHeaderHeight, bounds.size.width, bounds.size.height - 64 - kRootHeaderHeight));
    questionTable_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    auto page = std::static_pointer_cast<OnlineServiceRootViewController>(shared_from_this());
    questionTable_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(page));
    questionTable_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(page));
    questionTable_->setAccessibilityIdentifier("service.questions");
    view()->addSubview(questionTable_);
    // Comes last because both callbacks reload questionTable_, which has to exist by then. Until
    // one of them runs, questions_ is empty and the table has no rows.
    getFAQListInfoRequest();
}

// Replaces the whole list on either outcome, so a repeated call leaves no old rows behind. The
// weak pointer lets a reply that arrives after the page is gone pass without effect.
void OnlineServiceRootViewController::getFAQListInfoRequest()
{
    std::weak_ptr<OnlineServiceRootViewController> weak
        = std::static_pointer_cast<OnlineServiceRootViewController>(shared_from_this());
    OnlineServiceIntelligentService::getHotQuestionsWithSuccess(
        kHotQuestionCount,
        [weak](const platform::Value& list) {
            auto self = weak.lock();
            if (!self)
                return;
            // The heading takes row 0 and pushes the server's questions to row 1 and on. Entries
            // that are not strings are skipped, and an empty list leaves the heading alone.
            self->questions_ = { kHeading };
            for (const auto& question : list.arrayItems())
                if (question.isString())
                    self->questions_.push_back(question.string());
            self->questionTable_->reloadData();
        },
        [weak](const std::string&, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            // No heading is added here: the first string of the default list takes row 0, which is
            // drawn as the heading and opens nothing. The error itself is not shown to the user.
            self->questions_.clear();
            const platform::Value list = OnlineServiceIntelligentService::defaultFAQListArray();
            for (const auto& question : list.arrayItems())
                if (question.isString())
                    self->questions_.push_back(question.string());
            self->questionTable_->reloadData();
        });
}

// The tags are those given to the buttons in viewDidLoad and must stay in step with them; any
// other tag does nothing.
void OnlineServiceRootViewController::processImagePressedWithViewTag(long tag)
{
    if (tag == 1001)
        intelligentImagePressed();
    else if (tag == 1002)
        artificialImagePressed();
}

// With an empty question the robot page opens with just its greeting.
void OnlineServiceRootViewController::intelligentImagePressed()
{
    openRobot({});
}

void OnlineServiceRootViewController::artificialImagePressed()
{
    OnlineServiceArtificialEntry::open(sharedController());
}

// The question is handed over before the push, so its row is already in the list when the robot
// page loads its view. Without a navigation controller nothing is shown and the new page is
// released on return.
void OnlineServiceRootViewController::openRobot(const std::string& question)
{
    auto robot = OnlineIntelligentServiceViewController::create();
    robot->initWithQuestion(question);
    if (auto navigation = navigationController())
        navigation->pushViewController(robot, true);
}

// Refuses the heading and rows outside the list: with three strings, rows 1 and 2 open the robot,
// while -1, 0 and 3 do nothing.
void OnlineServiceRootViewController::openQuestion(long row)
{
    if (row <= 0 || row >= static_cast<long>(questions_.size()))
        return;
    openRobot(questions_[static_cast<std::size_t>(row)]);
}

long OnlineServiceRootViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long OnlineServiceRootViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return static_cast<long>(questions_.size());
}

std::shared_ptr<platform::ui::TableViewCell> OnlineServiceRootViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("OnlineServiceRootViewCellIdentifier");
    if (!cell)
        cell = platform::ui::TableViewCell::create(
            platform::ui::TableViewCellStyle::Default, "OnlineServiceRootViewCellIdentifier");
    // Colour and alignment are set for both kinds of row, because a reused cell may have been the
    // heading before and would keep its look.
    const bool heading = indexPath.row == 0;
    auto label = cell->textLabel();
    label->setText(questions_.at(static_cast<std::size_t>(indexPath.row)));
    label->setFont(platform::gfx::Font::systemFontOfSize(15));
    label->setNumberOfLines(0);
    label->setTextColor(platform::gfx::Color::fromHex(heading ? 0x2E8FFD : 0x353D44));
    label->setTextAlignment(
        heading ? platform::gfx::TextAlignment::Center : platform::gfx::TextAlignment::Left);
    return cell;
}

// Measures the text at 17 points across the full screen width, with 44 as the least height: a text
// 20 high gets 44, one 61 high gets 61.
std::optional<double> OnlineServiceRootViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    platform::gfx::TextAttributes attributes;
    attributes.font = platform::gfx::Font::systemFontOfSize(17);
    const auto size = platform::gfx::TextLayout::boundingSize(
        platform::gfx::AttributedString(questions_.at(static_cast<std::size_t>(indexPath.row)), attributes),
        platform::gfx::Size(KVChatBubbleParts::screenWidth(), 0));
    return std::max(44.0, size.height);
}

void OnlineServiceRootViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // Deselecting first means the row is not still highlighted when the user comes back from the
    // robot page.
    tableView.deselectRowAtIndexPath(indexPath, false);
    openQuestion(indexPath.row);
}
