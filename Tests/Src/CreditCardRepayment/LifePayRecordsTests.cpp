// The utility and repayment records and views that pages fill by hand: the saved-account row, the
// bill head's lines, the order query record, the process-wide form record, the records list.

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryManager.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderListDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCROverInfoDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCRWriteInfoDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRBankInfoCell.h"
#include "Src/CreditCardRepayment/View/KVCCRBottomView.h"
#include "Src/CreditCardRepayment/View/KVCCROrderPayCell.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"
#include "Src/WaterEletGas/Model/PayServiceQueryDTO.h"
#include "Src/WaterEletGas/View/LifePayHistoryCell.h"
#include "Src/WaterEletGas/View/LifePayItemView.h"
#include "Src/WaterEletGas/View/PayHeadView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using platform::gfx::Color;

// From nine characters on, the first three and last four stay and three stars replace the rest.
// "123456789" loses only "45", while the 18-character number loses eleven characters to the same
// three stars, so the result doesn't tell the length.
TEST(LifePayHistoryRow, TheAccountShowsWholeBelowNineCharactersAndCutFromNineOn)
{
    struct Case {
        const char* account;
        const char* shown;
    };
    // The entries of eight and nine characters sit on both sides of the limit. The Chinese pair
    // repeats it because eight such characters take 24 bytes in UTF-8, so a byte count would cut
    // the first of them and could split a character.
    const Case cases[] = {
        { "", "" },
        { "1234", "1234" },
        { "12345678", "12345678" },
        { "123456789", "123***6789" },
        { "0987654321", "098***4321" },
        { "320100123456789012", "320***9012" },
        // Characters, not bytes.
        { "一二三四五六七八", "一二三四五六七八" },
        { "一二三四五六七八九", "一二三***六七八九" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LifePayHistoryCell::maskedAccount(c.account), c.shown) << c.account;
}

// The fixture for tests that build views or ask for the screen size; tests that only touch records
// or static functions use plain TEST.
class LifePayRowTest : public platform::testing::PlatformTest { };

// The row remembers the entry it was given and skips its work when the same object comes again. A
// caller who changes an entry in place therefore doesn't see the change by setting it again.
TEST_F(LifePayRowTest, ARowShowsItsEntryOnceAndKeepsItsIconForAnUnknownType)
{
    auto cell = LifePayHistoryCell::create();
    EXPECT_EQ(cell->iconName(), "LifePayhistory_elec.png") << "a new row's icon";
    auto entry = CommonDTO::dtoFromDic<LifePayHistoryDTO>(
        Value::dictionary({ { "chargeType", "03" }, { "chargeAccount", "1234567890" },
            { "companyName", "南京港华燃气" }, { "chargeUserName", "王五" } }));
    cell->setItem(entry);
    EXPECT_EQ(cell->iconName(), "LifePayhistory_gas.png");
    EXPECT_EQ(cell->accountLbl()->text(), "123***7890");
    EXPECT_EQ(cell->companyLbl()->text(), "南京港华燃气");
    EXPECT_EQ(cell->personNameLbl()->text(), "王五");
    // The same entry again reads nothing, even when it changed meanwhile.
    entry->companyName = "改过的公司";
    cell->setItem(entry);
    EXPECT_EQ(cell->companyLbl()->text(), "南京港华燃气");
    // Another entry of an unknown type: its texts, the icon it had.
    auto other = CommonDTO::dtoFromDic<LifePayHistoryDTO>(
        Value::dictionary({ { "chargeType", "09" }, { "chargeAccount", "8888" } }));
    cell->setItem(other);
    EXPECT_EQ(cell->iconName(), "LifePayhistory_gas.png");
    EXPECT_EQ(cell->accountLbl()->text(), "8888");
    EXPECT_EQ(cell->personNameLbl()->text(), "******");

    const char* const icons[]
        = { "LifePayhistory_water.png", "LifePayhistory_elec.png", "LifePayhistory_gas.png",
              "LifePayhistory_guhua.png", "LifePayhistory_kuaidai.png", "LifePayhistory_tongxun.png" };
    // The codes run from "01" to "06", in the order of the icons above. The match is on the whole
    // two-character text, so "1" finds nothing although "01" does.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(LifePayHistoryCell::listIconName("0" + std::to_string(i + 1)), icons[i]);
    EXPECT_EQ(LifePayHistoryCell::listIconName("00"), "");
    EXPECT_EQ(LifePayHistoryCell::listIconName("1"), "");
}

// Buttons are found by tag, 1000 to 1005, counted row by row. The owner's handler gets the button
// itself and tells the items apart by that tag, so the tags and the order of the image lists must
// stay in step.
TEST_F(LifePayRowTest, TheGridHasSixSquareButtonsInThreeColumnsWithTheirIcons)
{
    std::vector<long> pressed;
    auto grid = LifePayItemView::initWithOwnerWithEvent(
        [&](platform::ui::Button& b) { pressed.push_back(b.tag()); });
    // The grid is 10 points narrower than the screen and split into three columns: on a 375-point
    // screen it is 365 wide, each button about 121.67.
    const double width = platform::ui::Screen::mainScreen().bounds().size.width - 10;
    EXPECT_DOUBLE_EQ(grid->frame().size.width, width);
    EXPECT_DOUBLE_EQ(grid->btnWidth(), width / 3);
    EXPECT_DOUBLE_EQ(grid->frame().size.height, 2 * grid->btnHeignt());
    ASSERT_EQ(grid->itemNameNormalList().size(), 6u);
    EXPECT_EQ(grid->itemNameNormalList()[3], "LifePay_guhua_normal.png");
    EXPECT_EQ(grid->itemNamePressedList()[4], "LifePay_kuandai_pressed.png");
    for (long i = 0; i < 6; ++i) {
        auto button = std::dynamic_pointer_cast<platform::ui::Button>(grid->viewWithTag(1000 + i));
        ASSERT_TRUE(button) << i;
        // The remainder gives the column and the quotient the row: button 4 is in column 1 of row
        // 1, so its origin is one button width across and one button height down.
        EXPECT_DOUBLE_EQ(button->frame().origin.x, (i % 3) * grid->btnWidth()) << i;
        EXPECT_DOUBLE_EQ(button->frame().origin.y, (i / 3) * grid->btnHeignt()) << i;
        EXPECT_TRUE(button->imageForState(platform::ui::ControlStateNormal)) << i;
        button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    }
    // Comparing the whole list proves that each button reports exactly once and with its own tag.
    EXPECT_EQ(pressed, (std::vector<long> { 1000, 1001, 1002, 1003, 1004, 1005 }));
    EXPECT_EQ(grid->itemBtn()->tag(), 1005) << "the last button made";
}

// The fields are optional texts, so "not given" and "given but empty" stay apart. Null, "null" and
// "(null)" count as not given, and a number is turned into text: 1250 becomes "1250".
TEST(PayServiceQueryRecord, AMissingOrNullLikeValueLeavesItsFieldUnset)
{
    PayServiceQueryDTO record;
    record.encodeFromDictionary(Value::dictionary({ { "companyName", "国网南京供电公司" },
        { "orderId", Value() }, { "orderName", "null" }, { "orderNo", "(null)" }, { "payAmount", 1250 },
        { "status", "" }, { "statusName", "交易成功" } }));
    EXPECT_EQ(record.companyName, std::optional<std::string>("国网南京供电公司"));
    EXPECT_FALSE(record.orderId) << "null";
    EXPECT_FALSE(record.orderName) << "\"null\"";
    EXPECT_FALSE(record.orderNo) << "\"(null)\"";
    EXPECT_EQ(record.payAmount, std::optional<std::string>("1250"));
    EXPECT_FALSE(record.payTime) << "missing";
    EXPECT_EQ(record.status, std::optional<std::string>("")) << "the empty text is a value";
    EXPECT_EQ(record.statusName, std::optional<std::string>("交易成功"));
    // A later reading without a key keeps what the field had.
    record.encodeFromDictionary(Value::dictionary({ { "payTime", "2026-12-17 10:00:00" } }));
    EXPECT_EQ(record.companyName, std::optional<std::string>("国网南京供电公司"));
    EXPECT_EQ(record.payTime, std::optional<std::string>("2026-12-17 10:00:00"));
}

TEST_F(LifePayRowTest, TheBillHeadWritesItsLinesWithGreyCaptions)
{
    struct Case {
        const char* name;
        const char* fen;
        const char* holder;
        const char* arrears;
    };
    // Amounts come as fen in text and are shown in yuan with two decimals: "4560" gives 45.60, "5"
    // gives 0.05. A star replaces the first character of the name, so a one-character name is only
    // a star. The last row pairs a "null" name with a good amount to show that each line picks its
    // dashes by itself.
    const Case cases[] = {
        { "张三丰", "4560", "用户姓名：*三丰", "欠费金额：45.60元" },
        { "李", "5", "用户姓名：*", "欠费金额：0.05元" },
        { "", "", "用户姓名：--", "欠费金额：--" },
        { "null", "120000", "用户姓名：--", "欠费金额：1200.00元" },
    };
    for (const auto& c : cases) {
        LifePayServiceDTO bill;
        bill.cityName = "南京";
        bill.companyName = "国网南京供电公司";
        bill.chargeAccount = "0987654321";
        bill.customerName = c.name;
        bill.payAmount = c.fen;
        const auto lines = PayHeadView::itemLines(bill);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], "缴费地区：南京");
        EXPECT_EQ(lines[1], "缴费单位：国网南京供电公司");
        EXPECT_EQ(lines[2], "缴费号码：0987654321");
        EXPECT_EQ(lines[3], c.holder) << c.name;
        EXPECT_EQ(lines[4], c.arrears) << c.fen;
    }
    // A bill on which nothing was set must give dashes too, not a bare caption.
    LifePayServiceDTO none;
    EXPECT_EQ(PayHeadView::itemLines(none)[0], "缴费地区：--");
    EXPECT_EQ(PayHeadView::itemLines(none)[2], "缴费号码：--");

    std::vector<int> taps;
    auto head = PayHeadView::initWithOwnerWithEvent([&](platform::ui::Button&) { taps.push_back(1); });
    LifePayServiceDTO bill;
    bill.cityName = "南京";
    bill.customerName = "张三丰";
    bill.payAmount = "4560";
    head->setItem(bill);
    ASSERT_EQ(head->lineLabels().size(), 5u);
    const auto text = head->lineLabels()[3]->attributedText();
    EXPECT_EQ(text.string(), "用户姓名：*三丰");
    // The caption 用户姓名： takes characters 0 to 4, its colon included, so 4 is the last grey one and
    // 5, the star, begins the value.
    EXPECT_EQ(text.attributesAtIndex(4).foregroundColor, Color::fromHex(0x999999)) << "the caption";
    EXPECT_EQ(text.attributesAtIndex(5).foregroundColor, Color::blackColor()) << "the value";
    head->payButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    EXPECT_EQ(taps.size(), 1u);

    // The amount line: an entry field in fee mode "5", else the amount orange up to its unit.
    head->creatChargeInputPayView("4", "45.60元");
    EXPECT_FALSE(head->amountField());
    const auto amount = head->amountLabel()->attributedText();
    EXPECT_EQ(amount.string(), "缴费金额：45.60元");
    EXPECT_EQ(amount.attributesAtIndex(5).foregroundColor, Color::fromHex(0xFF5A00));
    EXPECT_EQ(amount.attributesAtIndex(9).foregroundColor, Color::fromHex(0xFF5A00));
    EXPECT_EQ(amount.attributesAtIndex(10).foregroundColor, Color::blackColor()) << "元";
    // The same head is switched to mode "5": the entry field appears and the label must drop the
    // earlier amount, leaving just its caption.
    head->creatChargeInputPayView("5", "");
    ASSERT_TRUE(head->amountField());
    EXPECT_EQ(head->amountField()->placeholder(), "请输入缴费金额");
    EXPECT_EQ(head->amountLabel()->text(), "缴费金额：");
}

// The pages share one record through shareInstance, so a value written through one handle is seen
// through the next. Because it outlives a page, it has to be emptied by initData or old card data
// would turn up in the next form.
TEST(RepaymentFormRecord, OneRecordServesTheProcessAndEmptiesOnRequest)
{
    auto& record = KVCCRWriteInfoDTO::shareInstance();
    ASSERT_TRUE(record);
    EXPECT_EQ(record.get(), KVCCRWriteInfoDTO::shareInstance().get());
    record->cardNo = "6225880011112222";
    record->bankName = "招商银行";
    record->remindDay = "05";
    record->productdId = "P1";
    EXPECT_EQ(KVCCRWriteInfoDTO::shareInstance()->cardNo, "6225880011112222");
    record->initData();
    // The record is emptied in place, so the handle taken at the start stays valid. The fields
    // that were never filled here are checked along with the four that were.
    for (const std::string* field : { &record->cardNo, &record->bankName, &record->bankCode,
             &record->cardHolderName, &record->remindDay, &record->productdId, &record->bankIconUrl })
        EXPECT_TRUE(field->empty());
}

TEST(RepaymentRecordsList, RecordsAreAddedRemovedEverywhereAndLookedUpByPosition)
{
    KVCCRHistoryManager manager;
    // The three records are made alike and differ only as objects. Deleting the first must leave
    // the other two, which shows that records are matched by identity and not by content.
    auto a = std::make_shared<KVCCROverInfoDTO>();
    auto b = std::make_shared<KVCCROverInfoDTO>();
    auto c = std::make_shared<KVCCROverInfoDTO>();
    manager.addOneData(a);
    // The list is now a, b, a, c: the same record may stand in it twice, and the null added next
    // is ignored, so four remain and position 2 is the second a.
    manager.addDataArr({ b, a, c });
    manager.addOneData(nullptr);
    ASSERT_EQ(manager.repaymentRecordArr().size(), 4u);
    EXPECT_EQ(manager.getDataWithIndex(2), a);
    // One call removes both places of the record and the rest close up: b, c. Position 2, valid
    // before, now gives null, so positions kept from before a deletion can't be reused.
    manager.deleteOneData(a);
    EXPECT_EQ(manager.repaymentRecordArr(), (std::vector<KVCCRHistoryManager::Record> { b, c }));
    EXPECT_EQ(manager.getDataWithIndex(1), c);
    EXPECT_FALSE(manager.getDataWithIndex(2)) << "outside the list";
    EXPECT_FALSE(manager.getDataWithIndex(-1));
    // Deleting doesn't move a record into the list of deleted ones; that list stays empty.
    EXPECT_TRUE(manager.repaymentDeleteRecordArr().empty());
    manager.resetData();
    EXPECT_TRUE(manager.repaymentRecordArr().empty());

    KVCCRHistoryOrderListDTO list;
    ASSERT_TRUE(list.historyDTO) << "an empty card summary at creation";
    EXPECT_TRUE(list.historyDTO->cardNo.empty());
    list.analyteDataFrom(Value::array({ Value::dictionary({ { "createdTime", "2026-12-01 10:00:00" } }) }));
    list.totalCount = 3;
    // A reset isn't a return to the state at creation: the orders and the count are cleared, but
    // the card summary becomes null where a new list has an empty one. Code that reads the summary
    // after a reset must check it first.
    list.resetAllData();
    EXPECT_TRUE(list.historyOrderInfoArr.empty());
    EXPECT_EQ(list.totalCount, 0);
    EXPECT_FALSE(list.historyDTO);
}

TEST_F(LifePayRowTest, TheUnusedRepaymentViewsLayTheirPartsOut)
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    auto bottom = KVCCRBottomView::create({ 0, 0, width, 80 });
    // The button takes the full width and the lower 50 points of the 80-point view: 30 + 50
    // reaches its bottom edge.
    EXPECT_EQ(bottom->repaymentBtn()->frame(), platform::gfx::Rect({ 0, 30 }, { width, 50 }));
    EXPECT_FALSE(bottom->repaymentBtn()->titleForState(platform::ui::ControlStateNormal)) << "no title";
    auto pay = KVCCROrderPayCell::create();
    EXPECT_EQ(pay->titleLabel()->text(), "信用卡还款");
    EXPECT_EQ(pay->amountCaptionLabel()->text(), "还款金额(元)：");
    EXPECT_EQ(pay->repayButton()->titleForState(platform::ui::ControlStateNormal),
        std::optional<std::string>("立即还款"));
    auto bank = KVCCRBankInfoCell::create();
    // The logo ends at 15 + 25 = 40, which leaves 10 points before the title at 50.
    EXPECT_EQ(bank->logoImageView()->frame(), platform::gfx::Rect({ 15, 20 }, { 25, 25 }));
    EXPECT_DOUBLE_EQ(bank->titleLabel()->frame().origin.x, 50);
    EXPECT_DOUBLE_EQ(bank->titleLabel()->frame().origin.y, 15);
    // The detail line hangs 5 points below the title's bottom edge, so it is checked against the
    // title's frame and not a fixed number; a taller title moves it down.
    EXPECT_DOUBLE_EQ(bank->detailLabel()->frame().origin.y, bank->titleLabel()->frame().maxY() + 5);
}

} // namespace
