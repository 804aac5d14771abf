/*
 * Lists the frozen records, opens one record's details on a tap, and from there can start the
 * real-name flow behind the unfreeze row. KVFrozenRecordViewController fetches the list into
 * arrPage_, and the rows and the detail page read their fields from those raw records by key.
 * Whether the record is a withdrawal decides the detail page's sections, and isDetailSection()
 * tells the table methods which one they are dealing with. When the flow reports back, the
 * navigation stack is popped to its second page.
 */
#include "Src/Balance/Controller/KVFrozenRecordViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Balance/Model/KVBalanceService.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/UIWebView/WebViewErrorView.h"

using namespace platform;

namespace {

// Top of the table on both pages; the height gives up the same amount, so a screen 568 high leaves
// 504.
constexpr double kFrozenTableTop = 64;

gfx::Size frozenScreenSize()
{
    return ui::Screen::mainScreen().bounds().size;
}

// Text that cannot be parsed as a colour gives white instead of an empty optional, so callers need
// no check.
gfx::Color frozenColour(const char* hex)
{
    return gfx::Color::fromHexString(hex).value_or(gfx::Color::whiteColor());
}

std::shared_ptr<ui::View> frozenHairline(double y, double width)
{
    auto line = ui::View::create({ { 0, y }, { width, 0.3 } });
    line->setBackgroundColor(frozenColour("999999"));
    return line;
}

} // namespace

// ---- The records page ----

std::shared_ptr<KVFrozenRecordViewController> KVFrozenRecordViewController::create()
{
    return std::shared_ptr<KVFrozenRecordViewController>(new KVFrozenRecordViewController());
}

// Puts separators into a run of digits by byte position: "20240131093015" becomes "2024-01-31
// 09:30:15". Only the length and the absence of non-ASCII bytes are checked, so text that already
// has separators would get a second set. Callers pass the raw createTime value.
std::string KVFrozenRecordViewController::stringConvertedTimeString(const std::string& text)
{
    // Four marks have been added when the last one goes in at index 16, so 12 bytes is the
    // shortest text for which that position still exists: 12 + 4 = 16.
    if (text.size() < 12)
        return text;
    // In UTF-8 a character outside ASCII takes several bytes, and an insertion by byte index could
    // split it. With a signed char such bytes would be negative and never match, hence the
    // unsigned type.
    for (unsigned char c : text)
        if (c >= 0x80)
            return text;
    std::string result = text;
    // Each index counts the marks inserted before it, so the order must stay ascending: the month
    // ends after digit 6, but its dash goes to 7 because the first dash has shifted it.
    const std::pair<std::size_t, char> insertions[]
        = { { 4, '-' }, { 7, '-' }, { 10, ' ' }, { 13, ':' }, { 16, ':' } };
    for (const auto& [index, mark] : insertions)
        result.insert(result.begin() + static_cast<std::ptrdiff_t>(index), mark);
    return result;
}

std::string KVFrozenRecordViewController::webSiteFooterText()
{
    return "更多记录请使用电脑访问" + KVLoginSettings::walletWebSiteAddress() + "查询";
}

void KVFrozenRecordViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("冻结记录");
    auto& table = tableView();
    table->setFrame({ { 0, kFrozenTableTop },
        { frozenScreenSize().width, frozenScreenSize().height - kFrozenTableTop } });
    table->setBackgroundColor(frozenColour("f2f2f2"));
    view()->addSubview(table);
    // The footer comes before the request because the success callback writes to labFoot_ without
    // checking it.
    addTableFooterView();
    requestWithFrozenRecord();
}

void KVFrozenRecordViewController::addTableFooterView()
{
    const double w = frozenScreenSize().width;
    auto footer = ui::View::create({ { 0, 0 }, { w, 30 } });
    footer->setBackgroundColor(frozenColour("f2f2f2"));
    labFoot_ = ui::Label::create({ { 0, 0 }, { w, 30 } });
    labFoot_->setTextAlignment(gfx::TextAlignment::Center);
    labFoot_->setTextColor(frozenColour("cacaca"));
    labFoot_->setFont(gfx::Font::systemFontOfSize(12));
    labFoot_->setText(webSiteFooterText());
    labFoot_->setAccessibilityIdentifier("frozen.footer");
    footer->addSubview(labFoot_);
    tableView()->setTableFooterView(footer);
}

const std::shared_ptr<WebViewErrorView>& KVFrozenRecordViewController::webErrorView()
{
    if (!webErrorView_) {
        webErrorView_ = WebViewErrorView::create({ { 0, 0 }, tableView()->frame().size });
        std::weak_ptr<KVFrozenRecordViewController> weak
            = std::static_pointer_cast<KVFrozenRecordViewController>(sharedController());
        webErrorView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
            if (auto page = weak.lock())
                page->tapErrorView();
        }));
    }
    return webErrorView_;
}

// Fetches the records and rebuilds the page from the reply. Both callbacks hold the page weakly
// and do nothing when it has gone by the time the reply arrives.
void KVFrozenRecordViewController::requestWithFrozenRecord()
{
    std::weak_ptr<KVFrozenRecordViewController> weak
        = std::static_pointer_cast<KVFrozenRecordViewController>(sharedController());
    KVBalanceService::requestFrozenRecordSucess(
        [weak](const Value& data) {
            auto page = weak.lock();
            if (!page)
                return;
            if (page->webErrorView_ && page->webErrorView_->superview())
                page->webErrorView_->removeFromSuperview();
            // Cleared first, so a repeated request replaces the rows. If pageList is not an array
            // the list stays empty.
            page->arrPage_.clear();
            const Value& list = data["pageList"];
            if (list.isArray())
                for (std::size_t i = 0; i < list.size(); ++i)
                    page->arrPage_.push_back(list[i]);
            // Only the exact text "1" counts as a single page; another value, such as "3", keeps
            // the footer that points to the web site.
            const bool single = platform::textOrNumber(data, "pages") == "1";
            page->labFoot_->setText(single ? kNoMoreText : webSiteFooterText());
            page->tableView()->reloadData();
        },
        [weak](bool, const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            // arrPage_ is left as it was; the error view lies over the table, and a later success
            // takes it off.
            auto& error = page->webErrorView();
            error->setFrame({ { 0, 0 }, page->tableView()->frame().size });
            page->tableView()->addSubview(error);
        });
}

long KVFrozenRecordViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long KVFrozenRecordViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(arrPage_.size());
}

std::shared_ptr<ui::TableViewCell> KVFrozenRecordViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = KVFrozenRecordTableViewCell::initWithStyle("KVFrozenRecordTableViewCell");
    // A negative row becomes a very large size_t, so the single upper-bound test rejects it too. A
    // row out of range gives a cell without a record.
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index < arrPage_.size())
        cell->setRecord(arrPage_[index]);
    return cell;
}

std::optional<double> KVFrozenRecordViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return 63;
}

void KVFrozenRecordViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= arrPage_.size() || !navigationController())
        return;
    auto detail = KVFrozenDetailViewController::create();
    // Must come before the push, as the detail page fills its amount label in viewDidLoad() and
    // counts its sections from the record.
    detail->setDicDetail(arrPage_[index]);
    navigationController()->pushViewController(detail, true);
}

// ---- The row ----

std::shared_ptr<KVFrozenRecordTableViewCell> KVFrozenRecordTableViewCell::initWithStyle(
    std::string reuseIdentifier)
{
    auto cell = std::shared_ptr<KVFrozenRecordTableViewCell>(
        new KVFrozenRecordTableViewCell(std::move(reuseIdentifier)));
    cell->install();
    cell->contentView()->addSubview(cell->titleLabel());
    cell->contentView()->addSubview(cell->timeLabel());
    cell->contentView()->addSubview(cell->MoneyLabel());
    return cell;
}

KVFrozenRecordTableViewCell::KVFrozenRecordTableViewCell(std::string reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Value1, std::move(reuseIdentifier))
{
}

void KVFrozenRecordTableViewCell::setRecord(const Value& record)
{
    titleLabel()->setText(platform::textOrNumber(record, "businessType"));
    timeLabel()->setText(KVFrozenRecordViewController::stringConvertedTimeString(
        platform::textOrNumber(record, "createTime")));
    MoneyLabel()->setText(convertedIntoYuan(platform::textOrNumber(record, "amount")));
}

const std::shared_ptr<ui::Label>& KVFrozenRecordTableViewCell::titleLabel()
{
    if (!titleLabel_) {
        // The boxes are a little taller than the type size so the glyphs are never cut.
        titleLabel_ = ui::Label::create({ { 14, 11 }, { 150, 22 } });
        titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
        titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
        titleLabel_->setBackgroundColor(gfx::Color::clearColor());
    }
    return titleLabel_;
}

const std::shared_ptr<ui::Label>& KVFrozenRecordTableViewCell::timeLabel()
{
    if (!timeLabel_) {
        timeLabel_ = ui::Label::create({ { 14, 37 }, { 150, 16 } });
        timeLabel_->setFont(gfx::Font::systemFontOfSize(12));
        timeLabel_->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
        timeLabel_->setBackgroundColor(gfx::Color::clearColor());
    }
    return timeLabel_;
}

const std::shared_ptr<ui::Label>& KVFrozenRecordTableViewCell::MoneyLabel()
{
    if (!MoneyLabel_) {
        // Starts 164 from the right edge and is 150 wide, which leaves a margin of 14 like the one
        // on the left: on a screen 375 wide it runs from 211 to 361.
        MoneyLabel_ = ui::Label::create({ { frozenScreenSize().width - 164, 11 }, { 150, 22 } });
        MoneyLabel_->setFont(gfx::Font::systemFontOfSize(15));
        MoneyLabel_->setTextColor(gfx::Color::colorWithWhite(0.4));
        MoneyLabel_->setTextAlignment(gfx::TextAlignment::Right);
        MoneyLabel_->setBackgroundColor(gfx::Color::clearColor());
    }
    return MoneyLabel_;
}

// ---- The detail page ----

std::shared_ptr<KVFrozenDetailViewController> KVFrozenDetailViewController::create()
{
    return std::shared_ptr<KVFrozenDetailViewController>(new KVFrozenDetailViewController());
}

// An exact match on the business type. Any other text, empty included, counts as not a withdrawal,
// and the detail page then shows the unfreeze row.
bool KVFrozenDetailViewController::isWithdrawal(const Value& record)
{
    return platform::textOrNumber(record, "businessType") == "提现";
}

void KVFrozenDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("冻结详情");
    const double w = frozenScreenSize().width;
    auto& table = tableView();
    table->setFrame({ { 0, kFrozenTableTop }, { w, frozenScreenSize().height - kFrozenTableTop } });
    table->setBackgroundColor(frozenColour("f2f2f2"));
    auto header = ui::View::create({ { 0, 0 }, { w, 110 } });
    header->setBackgroundColor(gfx::Color::whiteColor());
    auto caption = ui::Label::create({ { 0, 30 }, { w, 11 } });
    caption->setText("冻结金额");
    caption->setTextColor(frozenColour("909090"));
    caption->setFont(gfx::Font::systemFontOfSize(13));
    caption->setTextAlignment(gfx::TextAlignment::Center);
    header->addSubview(caption);
    amountLabel_ = ui::Label::create({ { 0, 55 }, { w, 25 } });
    amountLabel_->setText(convertedIntoYuan(platform::textOrNumber(dicDetail_, "amount")));
    amountLabel_->setTextColor(frozenColour("353d44"));
    amountLabel_->setFont(gfx::Font::systemFontOfSize(30));
    amountLabel_->setTextAlignment(gfx::TextAlignment::Center);
    amountLabel_->setAccessibilityIdentifier("frozenDetail.amount");
    header->addSubview(amountLabel_);
    header->addSubview(frozenHairline(109.7, w));
    table->setTableHeaderView(header);
    auto footer = ui::View::create({ { 0, 0 }, { w, 30 } });
    footer->setBackgroundColor(frozenColour("f2f2f2"));
    footer->addSubview(frozenHairline(0, w));
    table->setTableFooterView(footer);
    view()->addSubview(table);
}

// A withdrawal has one section, 0, and it holds the details. Any other record has the unfreeze row
// in section 0 and the details in section 1.
bool KVFrozenDetailViewController::isDetailSection(long section) const
{
    return isWithdrawal(dicDetail_) ? section == 0 : section == 1;
}

long KVFrozenDetailViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return isWithdrawal(dicDetail_) ? 1 : 2;
}

long KVFrozenDetailViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return isDetailSection(section) ? 4 : 1;
}

// Measures the text with a throwaway label whose font, line setting and width must equal those of
// the body label in cellForRowAtIndexPath(); otherwise the row height and the drawn text would
// disagree. The result is capped at 1000, so longer text gets no more room than that.
double KVFrozenDetailViewController::instructionsHeight() const
{
    auto label = ui::Label::create();
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setNumberOfLines(0);
    label->setText(platform::textOrNumber(dicDetail_, "instructions"));
    const double height = label->sizeThatFits({ frozenScreenSize().width - 28, 1000 }).height;
    return height > 1000 ? 1000 : height;
}

std::shared_ptr<ui::TableViewCell> KVFrozenDetailViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, "KVFrozenDetailCell");
    if (!isDetailSection(indexPath.section)) {
        cell->textLabel()->setText(kUnfreezeRow);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
        return cell;
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->detailTextLabel()->setTextColor(frozenColour("666666"));
    cell->detailTextLabel()->setFont(gfx::Font::systemFontOfSize(15));
    const auto text
        = [](const Value& record, const char* key) { return platform::textOrNumber(record, key); };
    switch (indexPath.row) {
    case 0:
        cell->textLabel()->setText("业务类型");
        cell->detailTextLabel()->setText(text(dicDetail_, "businessType"));
        break;
    case 1:
        cell->textLabel()->setText("交易流水");
        cell->detailTextLabel()->setText(text(dicDetail_, "requestId"));
        break;
    case 2:
        cell->textLabel()->setText("交易时间");
        cell->detailTextLabel()->setText(
            KVFrozenRecordViewController::stringConvertedTimeString(text(dicDetail_, "createTime")));
        break;
    default: {
        const double w = frozenScreenSize().width;
        auto title = ui::Label::create({ { 14, 14 }, { w, 20 } });
        title->setText("说明");
        title->setTextColor(frozenColour("353d44"));
        cell->contentView()->addSubview(title);
        auto body = ui::Label::create({ { 14, 44 }, { w - 28, instructionsHeight() } });
        body->setText(text(dicDetail_, "instructions"));
        body->setTextColor(frozenColour("666666"));
        body->setFont(gfx::Font::systemFontOfSize(15));
        body->setNumberOfLines(0);
        cell->contentView()->addSubview(body);
        break;
    }
    }
    return cell;
}

std::optional<double> KVFrozenDetailViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // The body starts at 44, so adding 58 leaves 14 below it: a text 36 tall ends at 80 in a row
    // of 94.
    if (isDetailSection(indexPath.section) && indexPath.row == 3)
        return instructionsHeight() + 58;
    return 44;
}

std::optional<double> KVFrozenDetailViewController::heightForHeaderInSection(ui::TableView&, long section)
{
    // The 14 matches the view built in viewForHeaderInSection(); the unfreeze section has neither
    // height nor view.
    return isDetailSection(section) ? 14 : 0;
}

std::shared_ptr<ui::View> KVFrozenDetailViewController::viewForHeaderInSection(ui::TableView&, long section)
{
    if (!isDetailSection(section))
        return nullptr;
    const double w = frozenScreenSize().width;
    auto header = ui::View::create({ { 0, 0 }, { w, 14 } });
    header->setBackgroundColor(frozenColour("f2f2f2"));
    header->addSubview(frozenHairline(13.7, w));
    // For a record that is not a withdrawal this header sits between the unfreeze row and the
    // details and needs a line on its upper edge as well. For a withdrawal it follows the table
    // header, whose own line at 109.7 already marks that edge.
    if (!isWithdrawal(dicDetail_))
        header->addSubview(frozenHairline(0, w));
    return header;
}

void KVFrozenDetailViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (!isDetailSection(indexPath.section))
        openUnfreeze();
}

void KVFrozenDetailViewController::openUnfreeze()
{
    auto root = KVRealNameEntries::rootViewControllerWithType(2);
    if (!root)
        return;
    auto flow = KVProtocolNavigationController::initWithRootViewController(root);
    // The type entry and the delegate are both set before presenting, so the flow has them from
    // its first screen. The delegate is weak, so the flow does not keep this page alive.
    flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
        Value(KVProtocolNavigationController::kPrimaryRealname));
    flow->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(
        std::static_pointer_cast<KVFrozenDetailViewController>(sharedController())));
    presentViewController(flow, true);
}

// Ignores the result and the data: the stack is popped the same way whether the flow succeeded or
// not.
void KVFrozenDetailViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Index 1 is the second page from the bottom. With four pages stacked, the upper two are
    // popped; with a single page there is no index 1 and nothing happens.
    const auto pages = navigation->viewControllers();
    if (pages.size() > 1)
        (void)navigation->popToViewController(pages[1], true);
}
