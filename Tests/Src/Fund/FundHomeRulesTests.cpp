// The fund home's and its child pages' rules that need no server: which page an answer shows, what the
// held page makes of a record, the detail rows and their paging, the frozen pop-up, the yields' figures,
// the introduction's bars, the questions' one open answer, and the wealth pages' link and caller rules.

#include "Platform/Foundation/Value.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TableView.h"
#include "Src/Fund/Controller/FundQuestionViewController.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/FundDetail/Controller/FundDetailRootViewController.h"
#include "Src/Fund/FundDetail/Controller/FundDetailViewController.h"
#include "Src/Fund/FundDetail/Controller/FundSevenDaysViewController.h"
#include "Src/Fund/FundDetail/Model/BenefitDTO.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/View/FreezePopInfoView.h"
#include "Src/Fund/FundDetail/View/FundDetailCell.h"
#include "Src/Fund/FundDetail/View/FundFreezeDetailCell.h"
#include "Src/Fund/FundDetail/View/FundSevenDaysCell.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/View/FundIntroduceCells.h"
#include "Src/Fund/View/FundOpenView.h"
#include "Src/Fund/View/FundUnOpenView.h"
#include "Src/UIWebView/KVFeatureWebPages.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using Choice = KVFundHomeViewController::Choice;

// The one number serves as both product and company id, so a record built here cannot have the two
// disagree. The yield defaults to "0.0389", a fraction rather than a percentage, so tests that
// don't look at yields can leave it out.
std::shared_ptr<FundHomeDTO> homeRecord(
    const std::string& product, bool open, const std::string& flag, const std::string& benefit = "0.0389")
{
    auto dto = std::make_shared<FundHomeDTO>();
    dto->setProductId(product);
    dto->setCompanyId(product);
    dto->setIsFundOpen(open);
    dto->setFlag(flag);
    dto->setBenefit(benefit);
    return dto;
}

// Each row hands decide() a list of records and whether buying is allowed, and names the expected
// page together with the product whose record goes with it. The order of the records counts,
// because two of them can carry the same flag.
TEST(FundHomeChoice, AnAnswerChoosesThePayFundTheOtherCompanyOrTheIntroduction)
{
    struct Case {
        std::vector<std::shared_ptr<FundHomeDTO>> records;
        bool mayBuy;
        Choice choice;
        std::string product;
    };
    // A lone record is judged by its open state: product 1 is open and shows as held even with
    // flag "1", while product 2 is not open and shows as unopened. With two open records the first
    // one flagged "0" wins: flags "1","0" give product 2, and "0","0" give product 1. Two flags of
    // "1" give the introduction, and so does an empty list. In the sixth row product 1 is open
    // with flag "0", yet the closed second record together with no permission to buy still leads
    // to the introduction.
    const Case cases[] = {
        { { homeRecord("1", true, "1") }, false, Choice::Held, "1" },
        { { homeRecord("2", false, "1") }, true, Choice::UnOpen, "2" },
        { { homeRecord("1", true, "1"), homeRecord("2", true, "0") }, true, Choice::Held, "2" },
        { { homeRecord("1", true, "0"), homeRecord("2", true, "0") }, true, Choice::Held, "1" },
        { { homeRecord("1", true, "1"), homeRecord("2", true, "1") }, true, Choice::Introduce, "" },
        { { homeRecord("1", true, "0"), homeRecord("2", false, "1") }, false, Choice::Introduce, "" },
        { {}, true, Choice::Introduce, "" },
    };
    for (const auto& c : cases) {
        const auto decision = KVFundHomeViewController::decide(c.records, c.mayBuy);
        EXPECT_EQ(decision.choice, c.choice) << c.records.size() << " records, may buy " << c.mayBuy;
        // The introduction comes without a record, so a null record is read as an empty product
        // id. That lets the rows expecting "" be compared without dereferencing a null pointer.
        EXPECT_EQ(decision.record ? decision.record->productId() : std::string(), c.product);
    }
    // The records stand in the order 2, 1, 3, so the two yields have to be matched by product id
    // and not by position. Product 3 is open and flagged "0", which would make it the held fund if
    // it counted; the introduction shows that it doesn't.
    const auto introduce = KVFundHomeViewController::decide(
        { homeRecord("2", true, "1", "0.0372"), homeRecord("1", false, "1", "0.0389"),
            homeRecord("3", true, "0") },
        true);
    EXPECT_EQ(introduce.choice, Choice::Introduce) << "a third product is ignored";
    EXPECT_EQ(introduce.guangfaBenefit, "0.0389");
    EXPECT_EQ(introduce.huitianfuBenefit, "0.0372");
    // With no records the yield stays an empty string and is not turned into a zero here; the
    // introduction's cell does that when it formats the text.
    EXPECT_TRUE(KVFundHomeViewController::decide({}, true).guangfaBenefit.empty());
}

// Amounts go in as fen in text form and come out as yuan with two decimals and a thousands comma.
// The available part is derived: 100000 held less 30000 frozen leaves 70000 fen, shown as 700.00.
TEST(FundHeldPage, TheRecordsFiguresBecomeTheViewsTexts)
{
    FundHomeDTO dto;
    dto.setHoldingFundAmount("100000");
    dto.setFreezeAmount("30000");
    dto.setIncomeAmount("123456");
    dto.setYestodayIncome("0");
    dto.setBenefit("0.0389");
    dto.setTenThoudBenefit("1.0567");
    auto texts = FundOpenView::textsFor(dto);
    EXPECT_EQ(texts.holding, "1,000.00");
    EXPECT_FALSE(texts.availableHidden);
    EXPECT_EQ(texts.available, "700.00可用");
    EXPECT_EQ(texts.income, "1,234.56");
    // An income of zero is replaced by words, and the words take the smaller font size, 50 against
    // the 70 used for a figure. Text and size therefore have to change together.
    EXPECT_EQ(texts.yesterday, "暂无收益");
    EXPECT_EQ(texts.yesterdayFontSize, 50);
    EXPECT_EQ(texts.sevenDayProfit, "3.8900%");
    EXPECT_EQ(texts.millionIncom, "1.0567");
    EXPECT_TRUE(texts.exportEnabled);

    // The same record is changed and read again, so the fields not touched keep their values. One
    // fen is the smallest income and must already count as a figure, 0.01. A frozen amount of zero
    // hides the available text, since it would only repeat the holding.
    dto.setYestodayIncome("1");
    dto.setFreezeAmount("0");
    texts = FundOpenView::textsFor(dto);
    EXPECT_EQ(texts.yesterday, "0.01");
    EXPECT_EQ(texts.yesterdayFontSize, 70);
    EXPECT_TRUE(texts.availableHidden);

    // Holding and frozen amount are now both 100000 fen, which leaves nothing to transfer out, so
    // the export button is disabled although the holding itself is not zero.
    dto.setFreezeAmount("100000");
    EXPECT_FALSE(FundOpenView::textsFor(dto).exportEnabled) << "all of it frozen";
}

// The amounts are fen, so the limit of five million yuan is 500000000, and the limit itself
// already blocks. The row with 1000000000 is the reason for comparing numbers: as text it sorts
// before "500000000" because '1' comes before '5', and ten million yuan would pass as less than
// five. An empty amount counts as not blocking.
TEST(FundHeldPage, BuyingMoreStopsFromFiveMillionYuanComparedAsNumbers)
{
    const std::pair<const char*, bool> cases[] = {
        { "499999999", false },
        { "500000000", true },
        { "999999999", true },
        { "1000000000", true },
        { "0", false },
        { "", false },
    };
    for (const auto& [fen, blocks] : cases)
        EXPECT_EQ(FundOpenView::holdingBlocksImport(fen), blocks) << fen;
}

TEST(FundHeldPage, TheSwitchShowsTheHandedRecordsFlagAndTheTagsRoute)
{
    auto view = FundOpenView::create({ { 0, 0 }, { 320, 500 } });
    std::vector<long> tags;
    view->fundOpenButtonTouchBlock = [&](platform::ui::Button& button) { tags.push_back(button.tag()); };
    // Calling buttonTouched directly needs no window or tap position. The handler receives the
    // button itself and tells the buttons apart by tag, so the recorded list checks three things
    // at once: that each touch is passed on, that it is passed on once, and in which order.
    for (auto* button : { view->selectPayFundBtn().get(), view->reminderBtn().get(), view->exportBtn().get(),
             view->importBtn().get(), view->fundProtocol().get(), view->yesterdayIncomBtn().get() })
        view->buttonTouched(*button);
    EXPECT_EQ(tags, (std::vector<long> { 1104, 1105, 1106, 1107, 1108, 1109 }));
    // The four figures take the tags just below the buttons' range, 1100 to 1103 against 1104 to
    // 1109. Code that routes by tag depends on these numbers, so renumbering a view means changing
    // its handler too.
    EXPECT_EQ(view->allMoneyView()->tag(), 1100);
    EXPECT_EQ(view->allIncomView()->tag(), 1101);
    EXPECT_EQ(view->sevenDayProfitView()->tag(), 1102);
    EXPECT_EQ(view->millionIncom()->tag(), 1103);
    // The switch starts off and then follows what it is told.
    EXPECT_FALSE(view->isPayFundSelect());
    view->setIsPayFundSelect(true);
    EXPECT_TRUE(view->isPayFundSelect());
}

TEST(FundNotOpened, YieldsShowAsPercentAndTheBankRowIsFixed)
{
    EXPECT_EQ(FundUnOpenView::profitText("0.0389"), "3.8900%");
    EXPECT_EQ(FundUnOpenView::millionText("1.0215"), "1.0215");
    auto top = FundIntroduceTopCell::create();
    // The first yield fills the bar to ten times its value: 0.0389 gives 0.389, so a full bar
    // would stand for ten percent. The bank's bar keeps the same scale, 0.35% being 0.0035 and its
    // bar 0.035, which is what makes the bars comparable. The second yield is passed empty and
    // must read as zero in both the text and the bar.
    top->setfundSevenDayProfit("0.0389", "");
    EXPECT_NEAR(top->guangfaProgress()->progress(), 0.389, 1e-6);
    EXPECT_EQ(top->guangfaProfit()->text(), "3.8900%");
    EXPECT_EQ(top->huitianfuProfit()->text(), "0.0000%") << "an absent yield";
    EXPECT_EQ(top->huitianfuProgress()->progress(), 0);
    EXPECT_EQ(top->bankProfit()->text(), "大约只有0.35%");
    EXPECT_NEAR(top->bankProgress()->progress(), 0.035, 1e-9);
    auto foot = FundIntroduceFootCell::create();
    // The two buttons of the foot cell are told apart by tag, as on the held page, but numbered
    // from 100.
    EXPECT_EQ(foot->startMakeMoneyBtn()->tag(), 100);
    EXPECT_EQ(foot->chengyuProtocol()->tag(), 101);
    foot->buttonTouched(*foot->startMakeMoneyBtn()) /* no block: nothing happens */;
}

// The creation time is the same for all entries, so what differs between two rows is just the type
// code and the amount in fen.
std::shared_ptr<FundDetailDTO> detailEntry(const std::string& type, const std::string& fen)
{
    auto dto = std::make_shared<FundDetailDTO>();
    dto->setTypeCode(type);
    dto->setAmount(fen);
    dto->setCreateTime("2026-12-16 10:00:00");
    return dto;
}

// The type code decides sign and colour together: "01" and "03" are money in, "02" is money out.
// The amount itself arrives without a sign. The row with 5 fen checks the padding, since it must
// read 0.05 and not 0.5.
TEST(FundDetailRows, MoneyInIsOrangeAndMoneyOutGreen)
{
    struct Case {
        const char* type;
        const char* fen;
        const char* text;
        unsigned color;
    };
    const Case cases[] = {
        { "01", "5000", "+50.00", 0xFF5A00 },
        { "02", "12345", "-123.45", 0x00CA74 },
        { "03", "5", "+0.05", 0xFF5A00 },
    };
    for (const auto& c : cases) {
        auto money = FundDetailCell::moneyFor(*detailEntry(c.type, c.fen));
        // The result may be empty, as it is for type "09" below, so it is asserted before being
        // dereferenced.
        ASSERT_TRUE(money) << c.type;
        EXPECT_EQ(money->text, c.text);
        EXPECT_EQ(money->color, platform::gfx::Color::fromHex(c.color));
    }
    EXPECT_FALSE(FundDetailCell::moneyFor(*detailEntry("09", "5")));
    auto cell = FundDetailCell::create();
    cell->setItem(detailEntry("02", "12345"));
    EXPECT_EQ(cell->moneyLabel()->text(), "-123.45");
    // The second item goes into the same cell on purpose: that an unknown type leaves the label
    // alone can be seen only on a cell already showing an amount.
    cell->setItem(detailEntry("09", "1"));
    EXPECT_EQ(cell->moneyLabel()->text(), "-123.45") << "an unknown type leaves the money as it was";
}

// The end date is cut from a full date and time to its first ten characters. The amount here has
// no thousands comma, 100000 fen reading 1000.00, unlike the held page's 1,000.00.
TEST(FundDetailRows, AFrozenItemShowsItsEndDateOnlyForADateTime)
{
    auto item = std::make_shared<FundDetailDTO>();
    item->setFreezeTitle("定期理财冻结");
    item->setFreezeAmount("100000");
    item->setFreezeDays("30");
    item->setFreezeEndDate("2027-01-16 09:00:00");
    auto pop = FreezePopInfoView::create({ { 0, 0 }, { 200, 100 } });
    pop->setPostDTO(item);
    EXPECT_EQ(pop->amountLbl()->text(), "1000.00元");
    EXPECT_EQ(pop->timeLbl()->text(), "30天");
    // The end-date label may be null, because the pop-up creates it only when there is a date to
    // show; it has to be checked before its text is read.
    ASSERT_TRUE(pop->endDateLbl());
    EXPECT_EQ(pop->endDateLbl()->text(), "2027-01-16");
    auto cell = FundFreezeDetailCell::create();
    cell->setItem(item);
    EXPECT_EQ(cell->freezeTimeLabel()->text(), "2027-01-16");
    EXPECT_EQ(cell->freezeMoney()->text(), "1000.00");

    // The item is copied, so shortening the date does not alter the one already handed to the
    // first pop-up and cell. A date without a time part is treated as no end date. The pop-up then
    // leaves the row out, while the cell keeps its label and shows it empty.
    auto bare = std::make_shared<FundDetailDTO>(*item);
    bare->setFreezeEndDate("2027-01-16");
    auto barePop = FreezePopInfoView::create({ { 0, 0 }, { 200, 100 } });
    barePop->setPostDTO(bare);
    EXPECT_FALSE(barePop->endDateLbl()) << "no fourth row";
    auto bareCell = FundFreezeDetailCell::create();
    bareCell->setItem(bare);
    EXPECT_TRUE(bareCell->freezeTimeLabel()->text().empty());
}

// The amounts run upward from 100 fen, so ten entries read 1.00 to 1.09 yuan and no two rows of a
// page are equal.
FundDetailList detailPage(int count, const std::string& type = "01")
{
    FundDetailList list;
    for (int i = 0; i < count; ++i)
        list.push_back(detailEntry(type, std::to_string(100 + i)));
    return list;
}

// Gives the text of the first label directly inside the table's footer. No footer and a footer
// without a label both give an empty string, so callers can't tell these two apart and test only
// whether a note is shown.
std::string detailFooterText(const platform::ui::TableView& table)
{
    auto footer = table.tableFooterView();
    if (!footer)
        return {};
    for (const auto& subview : footer->subviews())
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(subview))
            return label->text();
    return {};
}

// The completion is called by hand in place of a server's answer. The three figures with it are
// the page, the number of pages and a count that here equals the records handed over, so { 1, 3,
// 10 } is page 1 of 3 with ten records.
TEST(FundDetailPaging, PagesAppendAFailedLoadMoreKeepsTheRowsAndTheLastPageTellsTheWebSite)
{
    auto list = FundDetailViewController::initWithType("01", "1");
    ASSERT_TRUE(list->view());
    auto& table = *list->tableView();
    list->getFundDetailInfoCompletionWithRequest(true, std::nullopt, detailPage(10), { 1, 3, 10 });
    EXPECT_EQ(list->numberOfRowsInSection(table, 0), 11) << "ten rows and the more row";
    EXPECT_TRUE(list->hasMore());

    // The page number goes up when the request starts, before an answer arrives. A failure
    // therefore has to take it back from 2 to 1; otherwise the next attempt would ask for page 3
    // and page 2 would be skipped.
    list->loadMoreData();
    EXPECT_EQ(list->currentPage(), 2);
    list->getFundDetailInfoCompletionWithRequest(false, std::string("网络不给力"), std::nullopt, {});
    EXPECT_EQ(list->incomeArray().size(), 10u) << "a failed next page keeps what is shown";
    EXPECT_EQ(list->currentPage(), 1) << "and asks the same page next time";

    // Pages 2 and 3 are appended to the first, giving 10 + 10 + 3 = 23 entries. Page 3 of 3 is the
    // last, so the extra row goes and the footer's note takes over.
    list->loadMoreData();
    list->getFundDetailInfoCompletionWithRequest(true, std::nullopt, detailPage(10), { 2, 3, 10 });
    list->loadMoreData();
    list->getFundDetailInfoCompletionWithRequest(true, std::nullopt, detailPage(3), { 3, 3, 3 });
    EXPECT_EQ(list->incomeArray().size(), 23u);
    EXPECT_EQ(list->numberOfRowsInSection(table, 0), 23) << "no more row after the last page";
    EXPECT_EQ(detailFooterText(table), FundDetailViewController::kWebOnlyNote);

    // A refresh replaces everything with page 1; a failed one empties the list.
    list->refreshData();
    list->getFundDetailInfoCompletionWithRequest(true, std::nullopt, detailPage(10), { 1, 3, 10 });
    EXPECT_EQ(list->incomeArray().size(), 10u);
    list->refreshData();
    // These are the same arguments as in the failed load-more above, yet here the rows are
    // dropped. The list must therefore remember which call started the request, refreshData or
    // loadMoreData.
    list->getFundDetailInfoCompletionWithRequest(false, std::string("网络不给力"), std::nullopt, {});
    EXPECT_TRUE(list->incomeArray().empty());
}

TEST(FundDetailPaging, NoRecordsShowTheEmptyPictureUntilRecordsArrive)
{
    auto list = FundDetailViewController::initWithType("03", "1");
    ASSERT_TRUE(list->view());
    // The answer succeeds but carries a message and no list. That is shown as the empty picture
    // with no rows, not as a failure.
    list->getFundDetailInfoCompletionWithRequest(true, std::string("查询无记录"), std::nullopt, {});
    EXPECT_TRUE(list->showsEmpty());
    EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 0), 0);
    list->refreshData();
    list->getFundDetailInfoCompletionWithRequest(true, std::nullopt, detailPage(1, "03"), { 1, 1, 1 });
    EXPECT_FALSE(list->showsEmpty());
    EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 0), 1);
    EXPECT_EQ(detailFooterText(*list->tableView()), "") << "a single page has no note";
}

// The number given at creation is the tab selected first, not a type code: index 1 holds type
// "01", but index 3 holds type "04". Product and frozen flag are set before the view is asked for,
// and the tabs and lists counted afterwards reflect them. Without the flag there is no fourth
// list, so listAt(3) gives null.
TEST(FundDetailTabs, TheFrozenTabShowsOnlyWithAFrozenPart)
{
    auto without = FundDetailRootViewController::initWithType(1);
    without->setProductId("1");
    ASSERT_TRUE(without->view());
    EXPECT_EQ(without->incomeSegment()->numberOfSegments(), 3);
    EXPECT_EQ(without->incomeSegment()->selectedSegmentIndex(), 1);
    EXPECT_EQ(without->listAt(1)->type(), "01");
    EXPECT_EQ(without->listAt(1)->productId(), "1");
    EXPECT_FALSE(without->listAt(3));
    auto with = FundDetailRootViewController::initWithType(3);
    with->setIsHasFreezeDetail(true);
    ASSERT_TRUE(with->view());
    EXPECT_EQ(with->incomeSegment()->numberOfSegments(), 4);
    EXPECT_EQ(with->shownIndex(), 3);
    EXPECT_EQ(with->listAt(3)->type(), "04");
}

TEST(FundYields, FiguresShowAsPercentOrPerTenThousandAndEmptyRepliesLeaveTheRows)
{
    BenefitDTO day;
    day.setBenefit("0.0389");
    day.setTenThoudBenifit("1.0652");
    EXPECT_EQ(FundSevenDaysCell::figureText(day, 0), "3.8900%");
    EXPECT_EQ(FundSevenDaysCell::figureText(day, 1), "1.0652");
    // Text that is not a number is shown as a zero yield. The ten records below are copies of this
    // one, which does no harm because only their number is checked.
    day.setBenefit("abc");
    EXPECT_EQ(FundSevenDaysCell::figureText(day, 0), "0.0000%");

    auto yields = FundSevenDaysViewController::initWithType(1);
    ASSERT_TRUE(yields->view());
    EXPECT_EQ(yields->profitInfoSegment()->selectedSegmentIndex(), 1);
    BenefitList ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(std::make_shared<BenefitDTO>(day));
    yields->getFundSevenDaysRateInfoCompletionWithRequest(true, std::nullopt, ten, { 1, 3, 10 });
    EXPECT_EQ(yields->fundList().size(), 10u);
    EXPECT_TRUE(yields->hasMore());
    // A success without a list and a failure are different outcomes: the first leaves the ten rows
    // standing, the second clears them and also ends paging.
    yields->getFundSevenDaysRateInfoCompletionWithRequest(true, std::nullopt, std::nullopt, {});
    EXPECT_EQ(yields->fundList().size(), 10u) << "no records change nothing";
    yields->getFundSevenDaysRateInfoCompletionWithRequest(false, std::string("抱歉"), std::nullopt, {});
    EXPECT_TRUE(yields->fundList().empty());
    EXPECT_FALSE(yields->hasMore()) << "paging ends until a refresh";
}

TEST(FundQuestions, OneAnswerIsOpenAtATime)
{
    auto page = FundQuestionViewController::create();
    ASSERT_TRUE(page->view());
    // The list comes from the app, so its length is not fixed here. At least three questions are
    // needed because sections 0 and 2 are opened below.
    const long count = static_cast<long>(page->questionsList().size());
    ASSERT_GE(count, 3) << "the app's question list";
    auto& table = *page->tpTableView();
    EXPECT_EQ(page->numberOfSectionsInTableView(table), count);
    EXPECT_FALSE(page->selectIndexPath());
    // Section 0 is the delicate case: an index of zero must still count as an open answer and not
    // as none. A closed question has one row, and the answer adds a second.
    page->selectSection(0);
    EXPECT_EQ(page->selectIndexPath(), 0);
    EXPECT_EQ(page->numberOfRowsInSection(table, 0), 2);
    page->selectSection(2);
    EXPECT_EQ(page->selectIndexPath(), 2);
    EXPECT_EQ(page->numberOfRowsInSection(table, 0), 1) << "the earlier answer closed";
    // The index path is written row first, then section: row 1 of section 2, the answer of the
    // question just opened. No other section has a second row at this moment.
    page->didSelectRowAtIndexPath(table, { 1, 2 });
    EXPECT_FALSE(page->selectIndexPath()) << "tapping the open answer closes it";
    // The last section is opened from the closed state, to show that the rule holds up to the end
    // of the list whatever its length.
    page->selectSection(count - 1);
    EXPECT_EQ(page->selectIndexPath(), count - 1) << "any number of questions";
}

TEST(WealthPages, OnlyMarkedLinksOpenANewPageAndOnlyWealthPagesMayBuy)
{
    // The parsed address is dereferenced at once, so this helper is meant for well-formed
    // addresses only.
    auto request = [](const std::string& address) {
        return platform::net::URLRequest(*platform::net::URL::parse(address));
    };
    // The parameter must be present and have exactly this value. The two requests after it fail
    // one condition each: one lacks the parameter, the other carries a different value.
    EXPECT_TRUE(LicaiRootViewController::isNewPageLink(
        request("https://wealth.example/lcportal/app/buy.htm?navigationType=LinkClicked")));
    EXPECT_FALSE(
        LicaiRootViewController::isNewPageLink(request("https://wealth.example/lcportal/app/buy.htm")));
    EXPECT_FALSE(LicaiRootViewController::isNewPageLink(
        request("https://wealth.example/lcportal/app/buy.htm?navigationType=Other")));
    // The host is registered through a static call and not taken out again, so it stays known to
    // tests that run later in the same process.
    LicaiBuyWebViewController::addWealthHost("wealth.example");
    EXPECT_TRUE(LicaiBuyWebViewController::isWealthAddress("https://wealth.example/lcportal/app/buy.htm"));
    // The path is the same as in the accepted address, so the host alone decides. In the file
    // address below, the known name is part of the path and the host is empty, which must not
    // count as a match.
    EXPECT_FALSE(LicaiBuyWebViewController::isWealthAddress("https://evil.example/lcportal/app/buy.htm"));
    EXPECT_FALSE(LicaiBuyWebViewController::isWealthAddress("file:///wealth.example/buy.htm"));
}

} // namespace
