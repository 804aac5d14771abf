// The transfer cells and small rules without a server: bank icon addresses, the payee head and input
// rows, the home and success rows, the bottom bar, the swipe-open payee row and its snap distances,
// the contact bill's month captions and the payee-card rows' texts.

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Src/CardManagement/View/BankImageUtil.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"
#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferBalanceInfoService.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"
#include "Src/Transfer/Records/TransferToPluMoraBillViewController.h"
#include "Src/Transfer/View/KVCustomSubTitleCell.h"
#include "Src/Transfer/View/KVTransferAccountLeftCell.h"
#include "Src/Transfer/View/KVTransferAccountRightCell.h"
#include "Src/Transfer/View/KVTransferBottomView.h"
#include "Src/Transfer/View/TransferAccountsUITableViewSectionHeadTableViewCell.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforHeadTableViewCell.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforTableViewCell.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using platform::Value;

// Views and formatting rules are checked directly, with no app launch and no server: cells are
// created, given a row or a record, and then asked for their texts, frames and hidden flags. Most
// tests run a table of inputs through one function or one reused cell, so that a value left from
// the previous row would show. The head cell takes its data from the shared account form, which
// has to be filled before the cell is set. The swipe row is driven by calling its pan steps by
// hand, with a recorder as delegate to keep the order of its events.
std::string transferCellRect(const platform::gfx::Rect& r)
{
    // The %g format drops trailing zeros, so 160.0 becomes "160" and the frames can be compared as
    // short strings.
    auto n = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    return n(r.origin.x) + "," + n(r.origin.y) + "," + n(r.size.width) + "," + n(r.size.height);
}

TEST(TransferCells, BankIconAddressesTakeOnlyPathSafeNamesCutAtQuick)
{
    const std::string base = RealNameSettings::staticResourceBaseURL() + "/image/SDKClientBankIcon/";
    // The address is a std::string because it is built from the base at run time; an empty one
    // means the name was refused.
    struct Case {
        const char* abbreviation;
        std::string address;
    };
    // A name is cut where "Quick" begins, so "ICBCQuick" asks for ICBC.png. Letters, digits,
    // underscore and hyphen pass; a slash, dot, space, percent sign or Chinese character gives an
    // empty address, which keeps a name from climbing out of the icon folder. The texts "null" and
    // "(null)" count as no name.
    const Case cases[] = {
        { "CCB", base + "80px/CCB.png" },
        { "ICBCQuick", base + "80px/ICBC.png" },
        { "BOC_2-x", base + "80px/BOC_2-x.png" },
        { "", "" },
        { "null", "" },
        { "(null)", "" },
        { "../../etc/passwd", "" },
        { "CCB/../x", "" },
        { "CC B", "" },
        { "中行", "" },
        { "A%2F", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BankImageUtil::getBankImageURLWithBankNameAbbr(c.abbreviation, 80), c.address)
            << c.abbreviation;
        // The fast-pay variant has no size argument and must match the 80 pixel address for each
        // name, the refused ones included.
        EXPECT_EQ(BankImageUtil::getFastPayBankImageURLWithBankNameAbbr(c.abbreviation), c.address);
    }
    EXPECT_EQ(BankImageUtil::getBankImageURLWithBankNameAbbr("CCB", 120), base + "120px/CCB.png");
    // Everything from "Quick" on is dropped, "Pay" too, and the white icons have a folder of their
    // own.
    EXPECT_EQ(BankImageUtil::getWhiteFastPayBankImageURLWithBankNameAbbr("CMBQuickPay"),
        base + "white80px/CMB.png");
}

TEST(TransferCells, TheHeadCellMasksTheNameAndTheInputCellWidensOnlyTheMobileRow)
{
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    auto head = TransferToAccountWriteUserInforHeadTableViewCell::create();
    struct Case {
        const char* name;
        const char* account;
        const char* shown;
    };
    // Only the first character of the name is covered, so a name of three characters keeps two and
    // a name of one becomes a lone star. An empty name or the text "null" shows two dashes instead
    // of a mask.
    const Case cases[] = { { "李小红", "13900001111", "*小红" }, { "王", "a@b.cn", "*" }, { "", "", "--" },
        { "null", "x", "--" } };
    for (const auto& c : cases) {
        form.userName = c.name;
        form.accountName = c.account;
        // The cell reads the form when it is set, so the form's fields have to be changed before
        // this call.
        head->setCell(platform::ui::IndexPath(0, 0));
        EXPECT_EQ(head->userNameLb()->text(), c.shown) << c.name;
        EXPECT_EQ(head->userAccountLb()->text(), c.account) << "the account as it is, empty too";
    }
    // Compared by address: the cell works on the shared form itself and not on a copy.
    EXPECT_EQ(head->accountWriteInfoDTO(), &form);

    // One cell shown for the mobile row, then reused for the amount: the defaults come back.
    auto row = TransferToAccountWriteUserInforTableViewCell::create();
    // The index path takes the row first and the section second. The mobile row gets its own
    // caption width, 70, and right margin, 54.
    row->setCellUserInfor(platform::ui::IndexPath(1, 1), "手机号码:");
    EXPECT_EQ(row->cellLeftNameLb()->text(), "手机号码:");
    EXPECT_EQ(row->cellLeftWidthConstraints(), 70);
    EXPECT_EQ(row->cellUITextFieldRightConstraints(), 54);
    // Table cells are reused, so setting a plain row has to undo the mobile row's widths; a cell
    // that only ever widened would fail here.
    row->setCellUserInfor(platform::ui::IndexPath(0, 1), "金   额:");
    EXPECT_EQ(row->cellLeftWidthConstraints(), TransferToAccountWriteUserInforTableViewCell::kCaptionWidth);
    EXPECT_EQ(row->cellUITextFieldRightConstraints(),
        TransferToAccountWriteUserInforTableViewCell::kFieldRightMargin);
    // Leaves the shared form empty for whichever test runs next.
    form.initData();
}

TEST(TransferCells, TheHomeEntryRowsAndTheBottomBarSplitAsDrawn)
{
    auto cell = TransferAccountsUITableViewSectionHeadTableViewCell::create();
    // The first row draws the long line above itself and nothing below, because the second row
    // brings the short line between them.
    cell->setCell(platform::ui::IndexPath(0, 0));
    EXPECT_EQ(cell->leftLabel()->text(), "转账到普路摩");
    EXPECT_EQ(cell->leftImageName(), "transferAccounts_plumora");
    EXPECT_TRUE(cell->upShortLineUIImageView()->isHidden());
    EXPECT_TRUE(cell->bottomLongLineUIImageView()->isHidden());
    EXPECT_FALSE(cell->upLongLineUIImageView()->isHidden());
    // The same cell is set again as the last row, so each line flag has to be switched back as
    // well as on: the top line turns short and the long one closes the block below.
    cell->setCell(platform::ui::IndexPath(1, 0));
    EXPECT_EQ(cell->leftLabel()->text(), "转账到银行卡");
    EXPECT_EQ(cell->leftImageName(), "transferAccounts_bankCard");
    EXPECT_TRUE(cell->upLongLineUIImageView()->isHidden());
    EXPECT_FALSE(cell->upShortLineUIImageView()->isHidden());
    EXPECT_FALSE(cell->bottomLongLineUIImageView()->isHidden());

    // In a bar of 320 by 90 the buttons share the width, 160 each, and fill the lower 50 points,
    // starting at 40.
    auto bar = KVTransferBottomView::initWithFrame({ 0, 0, 320, 90 });
    EXPECT_EQ(transferCellRect(bar->transferToAccountBtn()->frame()), "0,40,160,50");
    EXPECT_EQ(transferCellRect(bar->transferToCardBtn()->frame()), "160,40,160,50");
    EXPECT_EQ(bar->transferToAccountBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""),
        "转账到普路摩");
    EXPECT_EQ(bar->transferToCardBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""),
        "转账到银行卡");

    // The conversation cells place their parts from each other's frames.
    auto left = KVTransferAccountLeftCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "left");
    // The picture ends at 20 + 30 = 50; the bubble starts 10 further on at 60, and the amount 15
    // inside the bubble at 75.
    EXPECT_EQ(transferCellRect(left->headerImageView()->frame()), "20,44,30,30");
    EXPECT_EQ(left->detailButton()->frame().origin.x, 60);
    EXPECT_EQ(left->amountLabel()->frame().origin.x, 75);
    EXPECT_EQ(left->statusLabel()->frame().origin.y, left->amountLabel()->frame().maxY() + 2);
    auto right
        = KVTransferAccountRightCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "right");
    // The mirrored cell is checked by distances rather than fixed positions: the bubble ends 10
    // before the picture, and the time starts 10 inside the bubble.
    EXPECT_EQ(right->detailButton()->frame().maxX() + 10, right->headerImageView()->frame().origin.x);
    EXPECT_EQ(right->timeLabel()->frame().origin.x, right->detailButton()->frame().origin.x + 10);
}

// Keeps the row's callbacks as words in the order they came, so one vector comparison checks which
// events fired, how often and in what sequence.
class SubTitleCellRecorder : public KVCustomSubTitleCellDelegate {
public:
    void cellWillPan(bool enable) override { events.push_back(enable ? "pan:YES" : "pan:NO"); }
    void cellDidOpen(KVCustomSubTitleCell&) override { events.push_back("open"); }
    void cellDidClose(KVCustomSubTitleCell&) override { events.push_back("close"); }
    void leftButtonAction() override { events.push_back("history"); }
    void rightButtonAction() override { events.push_back("remove"); }
    std::vector<std::string> events;
};

TEST(TransferCells, APayeeRowSnapsOpenPastHalfTheRightButtonAndClosesOtherwise)
{
    struct Case {
        bool startOpen;
        double moveTo; // the translation of the finger from where it went down
        bool open;
        // A drag that moves the row reports "pan:NO" first. It ends with "pan:YES" when the row
        // falls back to the state it started in, or with "open" or "close" when the state changed;
        // a drag in the direction the row cannot go reports nothing.
        std::vector<std::string> events;
    };
    // Right button 65, left 85: a closed row opens from 32.5 revealed; an open one stays from 107.5.
    const Case cases[] = {
        { false, -32, false, { "pan:NO", "pan:YES" } },
        { false, -33, true, { "pan:NO", "open" } },
        { false, 20, false, {} },
        { false, -151, true, { "pan:NO", "open" } },
        { true, 42, true, { "pan:NO", "pan:YES" } },
        { true, 43, false, { "pan:NO", "close" } },
        { true, -20, true, {} },
        { true, 150, false, { "pan:NO", "close" } },
    };
    // The table sits on both sides of each limit. Closed, 32 revealed falls back and 33 opens.
    // Open, a finger moved by 42 leaves 150 - 42 = 108 showing and stays, while 43 leaves 107 and
    // closes.
    for (const auto& c : cases) {
        auto cell = KVCustomSubTitleCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "payee");
        auto recorder = std::make_shared<SubTitleCellRecorder>();
        // Both buttons together, 65 + 85; this is also how far the content moves to the left when
        // the row is open.
        EXPECT_EQ(cell->buttonTotalWidth(), 150);
        // Opens the row by a real drag, 40 being past the 32.5 limit, so that the pan state is
        // what a user would have left.
        if (c.startOpen) {
            cell->panBegan(0);
            cell->panChanged(-40);
            cell->panEnded();
            ASSERT_TRUE(cell->isOpen());
        }
        // Set after the opening drag, whose events would otherwise stand in front of the expected
        // ones.
        cell->setDelegate(recorder);
        cell->panBegan(0);
        cell->panChanged(c.moveTo);
        // A drag over the full 150, like -151 on a closed row or 150 on an open one, has to settle
        // the row during the move itself, so the finger's lifting is left out there to prove it.
        if (!(c.moveTo <= -150 && !c.startOpen) && !(c.startOpen && c.moveTo >= 150))
            cell->panEnded();
        EXPECT_EQ(cell->isOpen(), c.open) << c.startOpen << " " << c.moveTo;
        EXPECT_EQ(recorder->events, c.events) << c.startOpen << " " << c.moveTo;
        EXPECT_EQ(cell->myContentView()->frame().origin.x, c.open ? -150 : 0);
    }
}

TEST(TransferCells, APayeeRowShowsItsRecordReportsTapsAndObeysTheToggle)
{
    auto cell = KVCustomSubTitleCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "payee");
    // A second row, touched by nothing but the notification below, shows that the toggle reaches
    // rows other than the first.
    auto other = KVCustomSubTitleCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "payee");
    auto recorder = std::make_shared<SubTitleCellRecorder>();
    cell->setDelegate(recorder);
    // The right button is pressed first, hence "remove" before "history"; swapped actions would
    // turn the two words round.
    cell->rightButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    cell->leftButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    EXPECT_EQ(recorder->events, std::vector<std::string>({ "remove", "history" }));
    EXPECT_EQ(cell->rightButton()->titleForState(platform::ui::ControlStateNormal).value_or(""), "移除");
    EXPECT_EQ(cell->leftButton()->titleForState(platform::ui::ControlStateNormal).value_or(""), "转账历史");

    auto card = std::make_shared<KVTransferHistoryDTO>();
    card->cardHoldName = "王小明";
    // Too long for the row: the first 14 characters stay and three dots follow. The tail is the
    // last four digits of the card number.
    card->bankName = "中国农业银行股份有限公司北京分行营业部";
    card->cardNumberStr = "6228480010099887766";
    cell->setTransferHistoryDTO(card);
    EXPECT_EQ(cell->titleLabel()->text(), "王小明");
    EXPECT_EQ(cell->detailTitleLabel()->text(), "中国农业银行股份有限公司北京...  尾号7766");
    // A bank given as "null" leaves the text in front of the tail empty, and a number shorter than
    // four digits is shown whole.
    EXPECT_EQ(KVCustomSubTitleCell::cardDetail("null", "123"), "  尾号123");
    auto account = std::make_shared<KVTansferAccountDTO>();
    // The missing name turns into dashes, while the mobile number keeps its first three and last
    // two digits with six stars between them.
    account->contactName = "(null)";
    account->contactUserName = "13900001111";
    cell->setTransferAccountDTO(account);
    EXPECT_EQ(cell->titleLabel()->text(), "--");
    EXPECT_EQ(cell->detailTitleLabel()->text(), "139******11");

    // The payload is a shared pointer to a bool, and a poster has to send that same type. False
    // switches the swipe off.
    platform::NotificationCenter::defaultCenter().post(
        KVCustomSubTitleCell::kToggleNotification, std::make_shared<bool>(false));
    EXPECT_FALSE(cell->panRecognizer()->isEnabled());
    EXPECT_FALSE(other->panRecognizer()->isEnabled()) << "every row";
    // The toggle has to work both ways, or rows would stay locked once the swipe was switched off.
    platform::NotificationCenter::defaultCenter().post(
        KVCustomSubTitleCell::kToggleNotification, std::make_shared<bool>(true));
    EXPECT_TRUE(cell->panRecognizer()->isEnabled());
    EXPECT_TRUE(other->panRecognizer()->isEnabled());
}

TEST(TransferCells, MonthCaptionsNeverReadPastAShortKey)
{
    struct Case {
        const char* key;
        const char* caption;
    };
    // A key of fewer than six characters is returned as it is, since there is no month to cut from
    // it; a longer one uses its first six, so "2016052" still reads as May.
    const Case cases[]
        = { { "201605", "2016年05月" }, { "20161", "20161" }, { "", "" }, { "2016052", "2016年05月" } };
    for (const auto& c : cases)
        EXPECT_EQ(TransferToPluMoraBillViewController::sectionTitle(c.key), c.caption) << c.key;
    // Totals in whole fen, never through a float.
    EXPECT_EQ(KVTransferAccountListManagerDTO::yuanOfFen("1999999999999"), "19999999999.99");
    // A sum below one yuan is padded: 7 fen needs a zero before the digit and another before the
    // point.
    EXPECT_EQ(KVTransferAccountListManagerDTO::yuanOfFen("7"), "0.07");
}

TEST(TransferCells, PayeeCardRowsCutTheBankAndShowTheTailAndHolder)
{
    using Page = KVTransferReceiveBankCardViewController;
    // A short name passes without dots; the 16 characters of the next one are cut to 14 plus three
    // dots, the same cut as in the payee row.
    EXPECT_EQ(Page::rowTitle("中国建设银行"), "中国建设银行");
    EXPECT_EQ(Page::rowTitle("中国农业银行股份有限公司北京分行"), "中国农业银行股份有限公司北京...");
    struct Case {
        const char* number;
        const char* holder;
        const char* detail;
    };
    // The tail is the last four digits, or the whole number if it has just four. A holder of
    // "null" leaves nothing after the two spaces, and a number of "(null)" leaves the tail empty,
    // so the placeholder text never reaches the screen.
    const Case cases[] = { { "6217001234567890123", "王小明", "尾号0123  王小明" },
        { "1234", "李", "尾号1234  李" }, { "12345", "null", "尾号2345  " }, { "(null)", "", "尾号  " } };
    for (const auto& c : cases)
        EXPECT_EQ(Page::rowDetail(c.number, c.holder), c.detail) << c.number;
}

TEST(TransferCells, TheContactQueryReadsItsContactsWithDashesForMissingNames)
{
    // Three entries: a full one, one without a name, and a bare string that is no dictionary. The
    // string is skipped and does not spoil the other two, so two contacts come back.
    const Value reply = Value::dictionary({ { "ResponseCode", "0000" },
        { "responseData",
            Value::array(
                { Value::dictionary({ { "contactName", "李小红" }, { "contactUserName", "13900001111" },
                      { "contactUserNo", "8800010000002001" } }),
                    Value::dictionary({ { "contactUserName", "a@b.cn" }, { "contactUserNo", "2" } }),
                    Value("x") }) } });
    const auto contacts = KVTransferBalanceInfoService::parse(reply);
    // Fatal, because the lines below index both contacts.
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0]->contactName, "李小红");
    EXPECT_EQ(contacts[0]->contactUserNo, "8800010000002001");
    EXPECT_EQ(contacts[1]->contactName, "--");
    EXPECT_EQ(contacts[1]->contactUserName, "a@b.cn");
    // A success without a list is an empty result and not an error.
    EXPECT_TRUE(
        KVTransferBalanceInfoService::parse(Value::dictionary({ { "ResponseCode", "0000" } })).empty());
}

} // namespace
