// The transfer detail builders as tables of reply in, detail out; the row-only builder; the rule of the
// "立即支付" bar.

#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Model/AllOrderDetailService.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVBillDetailService.h"
#include "Src/Order/Model/KVRedPacketService.h"
#include "Src/Order/Model/LifePaymentDetailService.h"
#include "Src/Order/Model/MobilePhoneTrafficService.h"
#include "Src/Order/Model/KVTransferOrderDetailInfoService.h"
#include "Src/Order/Model/OrderBaseDTO.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::Value;
using Builder = KVTransferOrderDetailInfoBaseDTO;

// Keeps the order of the rows, so comparing the result checks which rows exist and where they
// stand.
std::vector<std::string> titles(const KVBillDetailDTO& detail)
{
    std::vector<std::string> out;
    for (const auto& row : detail.rows)
        out.push_back(row.title);
    return out;
}

// Loses the order of the rows, and a repeated title keeps its last value. Looking up a missing
// title with [] gives an empty string, so a dropped row shows up as a mismatch with the expected
// text.
std::map<std::string, std::string> rowsOf(const KVBillDetailDTO& detail)
{
    std::map<std::string, std::string> out;
    for (const auto& row : detail.rows)
        out[row.title] = row.value;
    return out;
}

// A complete card transfer reply in which a test overwrites just the fields it is about. The
// amount is in yuan with a decimal point, unlike accountOrder below, which counts in fen. The
// one-letter times "p", "n" and "t" are markers: they show which time field ended up in the
// detail.
Value cardOrder(std::initializer_list<Value::Entry> changes)
{
    Value order = Value::dictionary({ { "transferAmount", "1234.5" }, { "payStatus", "02" },
        { "transferFee", "0" }, { "cardHoldName", "李小红" }, { "bankName", "招商银行" },
        { "cardNo", "6222020200112233445" }, { "noticeTxt", "房租" }, { "createTime", "2026-12-01 10:00:00" },
        { "busType", "转账到银行卡" }, { "payType", "余额" }, { "orderNo", "TC1" },
        { "payTypeSignCode", "QAV_BALANCE" }, { "payTime", "p" }, { "noticeTime", "n" },
        { "transferTime", "t" }, { "payVersion", "2" }, { "errorMsg", "" } });
    for (const auto& [key, value] : changes)
        order.set(key, value);
    return order;
}

// A fee that is missing, the text "null" or too small to show at two decimals counts as free:
// 0.0001 would print as 0.00. A real fee is padded, 2.5 to 2.50, and is worded differently in the
// two places: the head has a space where the row has a full-width colon.
TEST(TransferDetailBuilderTest, CardTransferFeesShowInTheHeadAndAsTheLastRow)
{
    struct Case {
        Value fee;
        std::string head;
        std::string row;
    };
    const Case cases[] = { { Value("0"), "免手续费", "免手续费" },
        { Value("0.0001"), "免手续费", "免手续费" }, { Value(), "免手续费", "免手续费" },
        { Value("null"), "免手续费", "免手续费" }, { Value("2.5"), "(手续费 2.50元)", "(手续费：2.50元)" } };
    for (const auto& c : cases) {
        auto detail = Builder::encodeTransferDataFromDictionary(cardOrder({ { "transferFee", c.fee } }));
        // A fatal check, since the lines after it dereference the pointer. It ends the whole test,
        // so the remaining cases of the table do not run.
        ASSERT_TRUE(detail);
        EXPECT_TRUE(detail->isShowFeeLabel);
        EXPECT_EQ(detail->feeText, c.head) << c.fee.description();
        EXPECT_EQ(detail->rows.back().title, "手续费");
        EXPECT_EQ(detail->rows.back().value, c.row) << c.fee.description();
    }
}

// The row is the bank's name, two spaces and the card's last four characters. A number of four
// characters is shown whole, and a missing one leaves the label without digits.
TEST(TransferDetailBuilderTest, CardTransferBankAndTailRowsCutAndKeepAsTheyShould)
{
    struct Case {
        const char* name;
        Value bank;
        Value card;
        std::string shown;
    };
    // A name of up to fourteen characters stays whole; the fifteenth makes the builder keep the
    // first fourteen and add three dots. The text "(null)" counts as no name, but the two spaces
    // before the tail remain.
    const Case cases[] = {
        { "long card", Value("招商银行"), Value("6222020200112233445"), "招商银行  尾号3445" },
        { "short card is its own tail", Value("招商银行"), Value("1234"), "招商银行  尾号1234" },
        { "five characters give four", Value("招商银行"), Value("12345"), "招商银行  尾号2345" },
        { "no card", Value("招商银行"), Value(), "招商银行  尾号" },
        { "fourteen characters whole", Value("一二三四五六七八九十一二三四"), Value("1234"),
            "一二三四五六七八九十一二三四  尾号1234" },
        { "fifteen characters cut", Value("一二三四五六七八九十一二三四五"), Value("1234"),
            "一二三四五六七八九十一二三四...  尾号1234" },
        { "(null) bank", Value("(null)"), Value("1234"), "  尾号1234" },
    };
    for (const auto& c : cases) {
        auto detail = Builder::encodeTransferDataFromDictionary(
            cardOrder({ { "bankName", c.bank }, { "cardNo", c.card } }));
        EXPECT_EQ(rowsOf(*detail)["收款银行"], c.shown) << c.name;
    }
}

// An absent pay type and an empty remark take their rows away entirely instead of leaving a title
// with no value. The rows around them keep their order, as the comparison with the full reply
// shows.
TEST(TransferDetailBuilderTest, CardTransferWithoutPayTypeOrRemarkDropsThoseRows)
{
    auto detail = Builder::encodeTransferDataFromDictionary(
        cardOrder({ { "payType", Value() }, { "noticeTxt", "" } }));
    EXPECT_EQ(titles(*detail),
        (std::vector<std::string> {
            "收款人姓名", "收款银行", "创建时间", "交易类型", "订单编号", "手续费" }));
    auto full = Builder::encodeTransferDataFromDictionary(cardOrder({}));
    EXPECT_EQ(titles(*full),
        (std::vector<std::string> {
            "收款人姓名", "收款银行", "事由", "创建时间", "交易类型", "付款方式", "订单编号", "手续费" }));
    // The yuan amount gets a minus sign and thousands separators but is not padded: 1234.5 becomes
    // -1,234.5 and not -1,234.50.
    EXPECT_EQ(full->amountText, "-1,234.5");
    EXPECT_EQ(full->orderNo, "TC1");
    EXPECT_EQ(Builder::encodeTransferDataFromDictionary(Value()), nullptr);
}

// One status code drives five things at once. The progress time comes from noticeTime while the
// transfer is in progress (01) and from transferTime once it has succeeded or failed (02, 03). An
// empty code still gives bottom type 1, while the closed code 99 gives 0.
TEST(TransferDetailBuilderTest, CardTransferStatusGivesColourBottomAndProgress)
{
    struct Case {
        const char* status;
        std::string name;
        KVBillDetailDTO::StatusColor colour;
        long bottom;
        std::string progress;
        std::string time;
    };
    const Case cases[] = {
        { "00", "待支付", KVBillDetailDTO::kBlue, 3, "", "" },
        { "01", "处理中", KVBillDetailDTO::kBlue, 1, "预计到账", "n" },
        { "02", "转账成功", KVBillDetailDTO::kGrey, 1, "转账成功", "t" },
        { "03", "转账失败", KVBillDetailDTO::kGrey, 1, "退款到账", "t" },
        { "99", "订单关闭", KVBillDetailDTO::kGrey, 0, "", "" },
        { "", "", KVBillDetailDTO::kGrey, 1, "", "" },
    };
    for (const auto& c : cases) {
        auto detail = Builder::encodeTransferDataFromDictionary(cardOrder({ { "payStatus", c.status } }));
        EXPECT_EQ(detail->statusName, c.name) << c.status;
        EXPECT_EQ(detail->statusColor, c.colour) << c.status;
        EXPECT_EQ(detail->bottomType, c.bottom) << c.status;
        // The progress object exists even for statuses without a progress text, such as 00 and 99.
        // It carries the raw code along with the texts.
        ASSERT_TRUE(detail->overInfoDTO);
        EXPECT_EQ(detail->overInfoDTO->overStatus, c.status);
        EXPECT_EQ(detail->overInfoDTO->overStatusName, c.progress) << c.status;
        EXPECT_EQ(detail->overInfoDTO->overStatusTime, c.time) << c.status;
        // The pay time is copied from payTime whatever the status is.
        EXPECT_EQ(detail->overInfoDTO->paySuccessTime, "p");
    }
}

// A complete account transfer reply with single fields to overwrite. The amount is in fen, so "99"
// is 0.99 yuan, and the time is fourteen packed digits. The payee's number 2000002 is what the
// tests play against the session's account.
Value accountOrder(std::initializer_list<Value::Entry> changes)
{
    Value order = Value::dictionary({ { "payeeUserNo", "2000002" }, { "transferAmount", "99" },
        { "orderStatus", "01" }, { "transferFee", "0" }, { "payerName", "张三" },
        { "payerUserName", "13800001111" }, { "payeeName", "李小红" }, { "payeeUserName", "13900001111" },
        { "paymentMessage", "转账" }, { "createTime", "20261201103005" }, { "payType", "余额" },
        { "payTypeSignCode", "QAV_BALANCE" }, { "orderNo", "TO1" }, { "payVersion", "2" } });
    for (const auto& [key, value] : changes)
        order.set(key, value);
    return order;
}

// The transfer is incoming when the session's account equals payeeUserNo, here 2000002: the sign
// is then a plus and the rows name the payer. Any other account in the table, the empty one
// included, makes it outgoing, with a minus and the payee's rows.
TEST(TransferDetailBuilderTest, AccountTransferReadsTheDirectionFromTheSessionsAccount)
{
    struct Case {
        const char* name;
        Value order;
        std::string session;
        std::string amount;
        std::string billAmount;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // "--" counts as no value and drops the row, both for a name and for the message. A time of
    // thirteen digits cannot be split into a date, yet its row stays with an empty value. A phone
    // number keeps its first three and last two digits, 13900001111 to 139******11; a mail address
    // keeps two characters and the last one before the @, abcdef to ab***f.
    const Case cases[] = {
        { "outgoing", accountOrder({}), "1000001", "-0.99", "0.99",
            { { "收款人姓名", "李小红" }, { "收款账户", "139******11" }, { "事由", "转账" },
                { "创建时间", "2026-12-01 10:30:05" }, { "交易类型", "转账到普路摩" }, { "付款方式", "余额" },
                { "订单编号", "TO1" }, { "手续费", "免手续费" } } },
        { "incoming", accountOrder({ { "paymentMessage", "--" }, { "payType", Value() } }), "2000002",
            "+0.99", "0.99",
            { { "付款人姓名", "张三" }, { "付款账户", "138******11" }, { "创建时间", "2026-12-01 10:30:05" },
                { "交易类型", "转账到普路摩" }, { "订单编号", "TO1" }, { "手续费", "免手续费" } } },
        { "big amount, no name, short time",
            accountOrder({ { "transferAmount", "123456789" }, { "payeeName", "--" },
                { "createTime", "2026120110300" } }),
            "", "-1,234,567.89", "1234567.89",
            { { "收款账户", "139******11" }, { "事由", "转账" }, { "创建时间", "" },
                { "交易类型", "转账到普路摩" }, { "付款方式", "余额" }, { "订单编号", "TO1" },
                { "手续费", "免手续费" } } },
        { "no amount", accountOrder({ { "transferAmount", Value() }, { "payeeUserName", "abcdef@x.cn" } }),
            "x", "-0.00", "0.00",
            { { "收款人姓名", "李小红" }, { "收款账户", "ab***f@x.cn" }, { "事由", "转账" },
                { "创建时间", "2026-12-01 10:30:05" }, { "交易类型", "转账到普路摩" }, { "付款方式", "余额" },
                { "订单编号", "TO1" }, { "手续费", "免手续费" } } },
    };
    for (const auto& c : cases) {
        auto detail = Builder::encodeAccountInfoFromDictionary(c.order, c.session);
        ASSERT_TRUE(detail) << c.name;
        // The two amounts come from the same fen but are written differently: 123456789 gives the
        // signed and grouped -1,234,567.89 for display, and the bare 1234567.89 as billAmount. A
        // missing amount counts as zero and keeps its sign.
        EXPECT_EQ(detail->amountText, c.amount) << c.name;
        EXPECT_EQ(detail->billAmount, c.billAmount) << c.name;
        // Collected as ordered pairs, so one comparison covers titles, values and the sequence of
        // the rows.
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : detail->rows)
            rows.emplace_back(row.title, row.value);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(detail->typeName, "转账");
        EXPECT_TRUE(detail->orderNo.empty()) << "the account builder sets no order number";
    }
}

// These codes are not those of the card transfer: 02 means waiting for payment here but success
// there, and 01 means success here but in progress there. The two waiting codes are the blue ones
// and share bottom type 3. An unknown code leaves the name empty and falls back to grey and 0.
TEST(TransferDetailBuilderTest, AccountTransferStatusGivesTextColourAndBottom)
{
    struct Case {
        const char* status;
        std::string name;
        KVBillDetailDTO::StatusColor colour;
        long bottom;
    };
    const Case cases[] = { { "00", "等待付款", KVBillDetailDTO::kBlue, 3 },
        { "02", "等待付款", KVBillDetailDTO::kBlue, 3 }, { "01", "交易成功", KVBillDetailDTO::kGrey, 0 },
        { "07", "交易成功", KVBillDetailDTO::kGrey, 0 }, { "12", "交易成功", KVBillDetailDTO::kGrey, 0 },
        { "03", "超过额度已退款", KVBillDetailDTO::kGrey, 0 },
        { "11", "超时已退回", KVBillDetailDTO::kGrey, 0 }, { "13", "交易关闭", KVBillDetailDTO::kGrey, 0 },
        { "99", "", KVBillDetailDTO::kGrey, 0 } };
    for (const auto& c : cases) {
        auto detail
            = Builder::encodeAccountInfoFromDictionary(accountOrder({ { "orderStatus", c.status } }), "1");
        EXPECT_EQ(detail->statusName, c.name) << c.status;
        EXPECT_EQ(detail->statusColor, c.colour) << c.status;
        EXPECT_EQ(detail->bottomType, c.bottom) << c.status;
    }
}

// A fundFlow of "0" gives a plus; "1" or no value gives a minus. The head groups the thousands and
// the order amount row does not: 1234567 fen is +12,345.67 above and 12345.67 below. Statuses 12
// and 14 add a refund row at the end, the others none.
TEST(RedPacketDetailBuilderTest, AmountsDirectionStatusesAndRefundRow)
{
    struct Case {
        const char* name;
        Value reply;
        std::string amount;
        std::string status;
        KVBillDetailDTO::StatusColor colour;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Unlike the transfer details, fields without a value keep their rows here and show an empty
    // text. A missing partner is replaced by the default name, but the text "null" is shown as it
    // came. For the amount, "(null)" and a missing field both count as zero.
    const Case cases[] = {
        { "money in",
            Value::dictionary({ { "orderAmount", "1234567" }, { "fundFlow", "0" }, { "orderStatus", "11" },
                { "tradingPartner", "小红" }, { "businessOrderNo", "HB1" },
                { "createdTime", "20261211100000" }, { "goodsName", "拼手气红包" } }),
            "+12,345.67", "交易成功", KVBillDetailDTO::kGrey,
            { { "交易方", "小红" }, { "订单编号", "HB1" }, { "创建时间", "2026-12-11 10:00:00" },
                { "交易类型", "即时到账支付" }, { "商品名称", "拼手气红包" }, { "订单金额", "12345.67" } } },
        { "refunding, no amount",
            Value::dictionary(
                { { "fundFlow", "1" }, { "orderStatus", "12" }, { "tradingPartner", Value() } }),
            "-0.00", "交易关闭(退款中)", KVBillDetailDTO::kGrey,
            { { "交易方", "普路摩红包" }, { "订单编号", "" }, { "创建时间", "" },
                { "交易类型", "即时到账支付" }, { "商品名称", "" }, { "订单金额", "0.00" },
                { "退款状态", "退款中" } } },
        { "refunded",
            Value::dictionary({ { "orderAmount", "(null)" }, { "fundFlow", "0" }, { "orderStatus", "14" },
                { "tradingPartner", "null" } }),
            "+0.00", "交易关闭(退款成功)", KVBillDetailDTO::kGrey,
            { { "交易方", "null" }, { "订单编号", "" }, { "创建时间", "" }, { "交易类型", "即时到账支付" },
                { "商品名称", "" }, { "订单金额", "0.00" }, { "退款状态", "退款完成" } } },
        { "waiting", Value::dictionary({ { "orderAmount", "5" }, { "orderStatus", "01" } }), "-0.05",
            "待支付", KVBillDetailDTO::kBlue,
            { { "交易方", "普路摩红包" }, { "订单编号", "" }, { "创建时间", "" },
                { "交易类型", "即时到账支付" }, { "商品名称", "" }, { "订单金额", "0.05" } } },
        { "unknown code", Value::dictionary({ { "orderStatus", "00" } }), "-0.00", "", KVBillDetailDTO::kGrey,
            { { "交易方", "普路摩红包" }, { "订单编号", "" }, { "创建时间", "" },
                { "交易类型", "即时到账支付" }, { "商品名称", "" }, { "订单金额", "0.00" } } },
    };
    for (const auto& c : cases) {
        auto detail = KVRedPacketDetailDTO::encodeDataFromDictionary(c.reply);
        ASSERT_TRUE(detail) << c.name;
        EXPECT_EQ(detail->typeName, "拼手气红包");
        EXPECT_EQ(detail->iconName, "icon_bill_redPacket");
        EXPECT_EQ(detail->amountText, c.amount) << c.name;
        EXPECT_EQ(detail->statusName, c.status) << c.name;
        EXPECT_EQ(detail->statusColor, c.colour) << c.name;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : detail->rows)
            rows.emplace_back(row.title, row.value);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
    // A reply that is null gives no detail at all, as opposed to an empty dictionary, which would
    // give one with default rows.
    EXPECT_EQ(KVRedPacketDetailDTO::encodeDataFromDictionary(Value()), nullptr);
}

// The optional rows have fixed places after the order amount: first the contract number, then the
// extra rows in the order of the list, then the refund status. The amounts are fen, so "5" has to
// be padded to 0.05.
TEST(LifePaymentDetailBuilderTest, AmountsStatusesContractAndExtraRows)
{
    // The key is spelled "lable" in the reply. The test data must keep that spelling, because the
    // builder takes the row titles from it.
    const Value extras = Value::array({ Value::dictionary({ { "lable", "账期" }, { "value", "202612" } }),
        Value::dictionary({ { "lable", "户名" }, { "value", "张三" } }) });
    struct Case {
        const char* name;
        Value record;
        std::string amount;
        std::string status;
        KVBillDetailDTO::StatusColor colour;
        long bottom;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // An amount given as the text "null" leaves both the head and the row empty, where the red
    // packet detail shows 0.00. An ext1List that is text instead of an array adds no rows. The
    // city row is filled from orderName.
    const Case cases[] = {
        { "unpaid, five fen",
            Value::dictionary({ { "payAmount", "5" }, { "status", "01" }, { "orderName", "南京" } }), "-0.05",
            "待支付", KVBillDetailDTO::kBlue, 3,
            { { "缴费城市", "南京" }, { "缴费单位", "" }, { "订单编号", "" }, { "创建时间", "" },
                { "订单金额", "0.05" } } },
        { "refunding with contract and extras",
            Value::dictionary({ { "payAmount", "1234567" }, { "status", "06" }, { "companyName", "供电公司" },
                { "orderNo", "LO1" }, { "contractNo", "C9" }, { "ext1List", extras } }),
            "-12,345.67", "销账失败退款中", KVBillDetailDTO::kGrey, 0,
            { { "缴费城市", "" }, { "缴费单位", "供电公司" }, { "订单编号", "LO1" }, { "创建时间", "" },
                { "订单金额", "12345.67" }, { "合同编号", "C9" }, { "账期", "202612" }, { "户名", "张三" },
                { "退款状态", "退款中" } } },
        { "no amount, extras as text",
            Value::dictionary({ { "payAmount", "null" }, { "status", "03" }, { "ext1List", "null" } }), "",
            "销账成功", KVBillDetailDTO::kGrey, 0,
            { { "缴费城市", "" }, { "缴费单位", "" }, { "订单编号", "" }, { "创建时间", "" },
                { "订单金额", "" } } },
        { "refunded", Value::dictionary({ { "payAmount", "12" }, { "status", "05" } }), "-0.12",
            "销账失败已退款", KVBillDetailDTO::kGrey, 0,
            { { "缴费城市", "" }, { "缴费单位", "" }, { "订单编号", "" }, { "创建时间", "" },
                { "订单金额", "0.12" }, { "退款状态", "退款完成" } } },
    };
    for (const auto& c : cases) {
        auto detail = LifePaymentDetailsDTO::encodeDataFromDictionary(c.record);
        ASSERT_TRUE(detail) << c.name;
        EXPECT_EQ(detail->iconName, "icon_bill_lifepay");
        EXPECT_EQ(detail->amountText, c.amount) << c.name;
        EXPECT_EQ(detail->statusName, c.status) << c.name;
        EXPECT_EQ(detail->statusColor, c.colour) << c.name;
        EXPECT_EQ(detail->bottomType, c.bottom) << c.name;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : detail->rows)
            rows.emplace_back(row.title, row.value);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
    EXPECT_EQ(LifePaymentDetailsDTO::encodeDataFromDictionary(Value()), nullptr);
    // The sign is kept apart from the padding of the digits: -150 fen is -1.50 yuan.
    EXPECT_EQ(LifePaymentDetailsDTO::convertedIntoYuan("-150"), "-1.50");
}

// The detail is put together from two sources. The three amounts come from the list row, already
// written in yuan, while the kind, status, phone number and order number come from the record: the
// first case shows F1 from the record and not MO1 from the row.
TEST(MobileTopUpDetailBuilderTest, KindsStatusesPayAgainAndRows)
{
    OrderBaseDTO row;
    row.encodeFromDictionary(Value::dictionary({ { "payAmount", "29.80" }, { "amount", "30.00" },
        { "discountAmount", "0.20" }, { "orderNo", "MO1" } }));
    // A discount of 0.00 must not produce a discount row, so this row is the counterpart to the
    // one above with 0.20.
    OrderBaseDTO plain;
    plain.encodeFromDictionary(
        Value::dictionary({ { "payAmount", "50.00" }, { "amount", "50.00" }, { "discountAmount", "0.00" } }));
    struct Case {
        const char* name;
        Value record;
        const OrderBaseDTO* row;
        std::string type;
        std::string status;
        long bottom;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Business type 0 is phone credit and has no goods row; 1 and 2 are nationwide and province
    // data, with the account as the size, 500 to 500M. A waiting data package can be paid without
    // a flag, but waiting phone credit gets bottom type 3 with oldReturnFlag 04 and 0 with 01. The
    // phone number is the first eleven characters of orderName, and a shorter text stays whole.
    const Case cases[] = {
        { "data package waiting",
            Value::dictionary({ { "businessType", "1" }, { "account", "500" }, { "status", "01" },
                { "orderName", "13800001111移动" }, { "orderNO", "F1" }, { "createTime", "t" } }),
            &row, "流量充值", "待支付", 3,
            { { "充值号码", "13800001111" }, { "商品名称", "全国流量500M" }, { "订单编号", "F1" },
                { "创建时间", "t" }, { "订单金额", "30.00" }, { "优惠金额", "0.20" } } },
        { "phone credit waiting, flag 04",
            Value::dictionary({ { "businessType", "0" }, { "status", "01" }, { "oldReturnFlag", "04" },
                { "orderName", "1380000" } }),
            &plain, "话费充值", "待支付", 3,
            { { "充值号码", "1380000" }, { "订单编号", "" }, { "创建时间", "" }, { "订单金额", "50.00" } } },
        { "phone credit waiting, other flag",
            Value::dictionary({ { "businessType", "0" }, { "status", "01" }, { "oldReturnFlag", "01" } }),
            &plain, "话费充值", "待支付", 0,
            { { "充值号码", "" }, { "订单编号", "" }, { "创建时间", "" }, { "订单金额", "50.00" } } },
        { "province data paid",
            Value::dictionary({ { "businessType", "2" }, { "account", "100" }, { "status", "05" } }), &plain,
            "流量充值", "支付成功", 0,
            { { "充值号码", "" }, { "商品名称", "省内流量100M" }, { "订单编号", "" }, { "创建时间", "" },
                { "订单金额", "50.00" }, { "充值进度", "充值中" } } },
        { "refunded", Value::dictionary({ { "businessType", "0" }, { "status", "12" } }), &plain, "话费充值",
            "充值失败，退款成功", 0,
            { { "充值号码", "" }, { "订单编号", "" }, { "创建时间", "" }, { "订单金额", "50.00" },
                { "充值进度", "充值失败-退款成功" } } },
    };
    for (const auto& c : cases) {
        auto detail = MobilePhoneTrafficDTO::encodeDataFromMobilePhoneTrafficDTO(c.record, *c.row);
        ASSERT_TRUE(detail) << c.name;
        EXPECT_EQ(detail->typeName, c.type) << c.name;
        EXPECT_EQ(detail->statusName, c.status) << c.name;
        EXPECT_EQ(detail->bottomType, c.bottom) << c.name;
        // The row's text is used as it stands with a minus in front, so 29.80 keeps its trailing
        // zero.
        EXPECT_EQ(detail->amountText, "-" + c.row->payAmount);
        // The colour follows from the status in the table and needs no column of its own: blue
        // while waiting for payment, grey otherwise.
        EXPECT_EQ(detail->statusColor, c.status == "待支付" ? KVBillDetailDTO::kBlue : KVBillDetailDTO::kGrey)
            << c.name;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& r : detail->rows)
            rows.emplace_back(r.title, r.value);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
    EXPECT_EQ(MobilePhoneTrafficDTO::encodeDataFromMobilePhoneTrafficDTO(Value(), plain), nullptr);
}

// Bottom type 3 is needed in all cases. A detail opened from the list also needs list status 01,
// and modes 2 and 4 need pay version 2, while modes 5 and 7 show the bar without it. The card
// transfer case has the right list status, so the version alone keeps its bar away.
TEST(BillDetailPageRuleTest, ThePayBarNeedsAnUnpaidDetailAndTheRightListStatusAndVersion)
{
    struct Case {
        const char* name;
        long mode;
        bool fromList;
        std::string listStatus;
        long bottom;
        std::string version;
        bool bar;
    };
    const Case cases[] = {
        { "unpaid from the list with 01", 5, true, "01", 3, "", true },
        { "unpaid from the list with 00", 5, true, "00", 3, "", false },
        { "not unpaid", 5, false, "", 1, "2", false },
        { "repayment without version 2", 2, false, "", 3, "1", false },
        { "repayment with version 2", 2, false, "", 3, "2", true },
        { "card transfer without version 2", 4, true, "01", 3, "", false },
        { "life payment without version", 7, false, "", 3, "1", true },
    };
    for (const auto& c : cases) {
        // Both objects are made anew for each case, so no field set for one case can decide the
        // next.
        KVBillDetailInfoDTO info;
        info.isFromOrderList = c.fromList;
        info.orderStatusCode = c.listStatus;
        KVBillDetailDTO detail;
        detail.bottomType = c.bottom;
        detail.payVersion = c.version;
        EXPECT_EQ(KVBillDetailViewController::needsRepayView(c.mode, info, detail), c.bar) << c.name;
    }
}

// Here the list row is the one source. The pay time and pay method rows appear when the row has a
// psTime and pay lines, as the two title lists show. The text "(null)" as goods type counts as
// missing, and the type name then falls back to the order name. An inExpFlag of IN gives a plus,
// no flag a minus.
TEST(NotPaymentOrderDetailTest, TheRowAloneGivesTheHeadAndItsRows)
{
    struct Case {
        const char* name;
        Value row;
        std::int64_t mode;
        std::string icon;
        std::string type;
        std::string amount;
        std::vector<std::string> titles;
    };
    const Value payDetail
        = Value::array({ Value::dictionary({ { "amount", "2000" }, { "isDiscount", "false" },
            { "payType", "QAV_QUICKPAY" }, { "payTypeName", "储蓄卡" }, { "payChannelName", "银行卡" } }) });
    const Case cases[] = {
        { "shopping with pay lines and a pay time",
            Value::dictionary({ { "orderName", "图书" }, { "goodsTypeName", "实物" },
                { "payAmount", "20.00" }, { "psTime", "2026-12-11 10:01:00" }, { "payDetail", payDetail } }),
            1, "icon_bill_gouWu", "实物", "-20.00",
            { "交易方", "订单编号", "创建时间", "付款时间", "商品名称", "订单金额", "支付方式" } },
        { "other kind, (null) goods type, money in",
            Value::dictionary({ { "orderName", "普路摩账户充值" }, { "goodsTypeName", "(null)" },
                { "payAmount", "5.00" }, { "inExpFlag", "IN" } }),
            9, "icon_bill_all", "普路摩账户充值", "+5.00",
            { "交易方", "订单编号", "创建时间", "商品名称", "订单金额" } },
    };
    for (const auto& c : cases) {
        auto row = std::make_shared<OrderBaseDTO>();
        row->encodeFromDictionary(c.row);
        // The icon depends on this mode, 1 for shopping and 9 for the general one. It is set after
        // the encoding so that the case's value is the one in force.
        row->orderMode = c.mode;
        auto detail = KVNotPaymentOrderDetailDTO::encodeDataFromDTO(row);
        EXPECT_EQ(detail->iconName, c.icon) << c.name;
        EXPECT_EQ(detail->typeName, c.type) << c.name;
        EXPECT_EQ(detail->amountText, c.amount) << c.name;
        EXPECT_EQ(titles(*detail), c.titles) << c.name;
        EXPECT_EQ(detail->bottomType, 0);
    }
    // For no row this builder returns an empty detail and not a null pointer as the others do. The
    // result is dereferenced straight away, so a null would crash the test.
    EXPECT_TRUE(KVNotPaymentOrderDetailDTO::encodeDataFromDTO(nullptr)->rows.empty());
}

// One pay line in the form of the version two reply. The amount sits under payAmount, in fen,
// while the list row's pay lines above carry it under "amount". The discount mark is the text
// "true" or "false", not a boolean.
Value payEntry(const char* fen, const char* discount, const char* type, const char* name, const char* channel)
{
    return Value::dictionary({ { "payAmount", fen }, { "isDiscount", discount }, { "payType", type },
        { "payTypeName", name }, { "payChannelName", channel } });
}

// The sign follows the flag: IN gives a plus, OUT or an empty flag a minus. The number M1234567
// makes a store order, with a fixed partner name and its last two characters left off, M12345. M1
// also starts with an M but is too short for that and is shown whole.
TEST(AllOrderDetailBuilderTest, VersionTwoStoreOrdersPayLinesAmountsAndRefunds)
{
    struct Case {
        const char* name;
        Value reply;
        std::string flag;
        std::int64_t mode;
        std::string type;
        std::string icon;
        std::string amount;
        std::vector<std::pair<std::string, std::string>> rows;
        long bottom;
    };
    // A pay time that cannot be read drops its row, and pay lines given as text fall back to the
    // single pay type. With real lines the discount leaves the head: 1700 fen less the 200 of the
    // red packet is 15.00, while the order amount row still says 17.00. The lines are joined by a
    // line break, and the balance line leaves out its channel name where the bank card line shows
    // it. An empty array changes nothing: the head keeps the full 5.00.
    const Case cases[] = {
        { "store order, other kind",
            Value::dictionary({ { "outOrderNo", "M1234567" }, { "amount", "12345" } }), "IN", 9, "门店购物",
            "icon_bill_all", "+123.45",
            { { "交易方", "特萨罗门店" }, { "订单编号", "M12345" }, { "订单金额", "123.45" } }, 0 },
        { "store order, shopping",
            Value::dictionary({ { "outOrderNo", "M1234567" }, { "amount", "123456789" } }), "OUT", 0,
            "实物类商品", "icon_bill_gouWu", "-1,234,567.89",
            { { "交易方", "特萨罗门店" }, { "订单编号", "M12345" }, { "订单金额", "1234567.89" } }, 0 },
        { "short number is no store order",
            Value::dictionary({ { "outOrderNo", "M1" }, { "goodsType", "话费" }, { "salerUserName", "商户" },
                { "createTime", "20261211100000" }, { "payTime", "bad" }, { "payDetailList", "null" },
                { "payType", "余额" } }),
            "", 9, "话费", "icon_bill_all", "-0.00",
            { { "交易方", "商户" }, { "订单编号", "M1" }, { "创建时间", "2026-12-11 10:00:00" },
                { "付款方式", "余额" }, { "订单金额", "0.00" } },
            0 },
        { "pay lines and a refund",
            Value::dictionary({ { "outOrderNo", "P100" }, { "orderName", "图书" }, { "amount", "1700" },
                { "payDetailList",
                    Value::array({ payEntry("1000", "false", "QAV_BALANCE", "余额", "普路摩"),
                        payEntry("500", "false", "QAV_QUICKPAY", "储蓄卡", "招商银行"),
                        payEntry("200", "true", "QAV_COUPONS", "红包", "") }) },
                { "isRefundAmount", "1" }, { "orderCreateTime", "20261201" },
                { "partnerMerchantNo", "null" } }),
            "OUT", 0, "实物类商品", "icon_bill_gouWu", "-15.00",
            { { "订单编号", "P100" }, { "商品名称", "图书" }, { "订单金额", "17.00" },
                { "支付方式", "余额  10.00\n招商银行 储蓄卡  5.00" }, { "优惠金额", "红包  2.00" } },
            2 },
        { "an empty pay list",
            Value::dictionary(
                { { "outOrderNo", "P1" }, { "amount", "500" }, { "payDetailList", Value::array() } }),
            "IN", 9, "", "icon_bill_all", "+5.00", { { "订单编号", "P1" }, { "订单金额", "5.00" } }, 0 },
    };
    for (const auto& c : cases) {
        auto detail = AllOrderDetailDTO::encodeVersionTwoDataFromDictionary(c.reply, c.flag, c.mode);
        ASSERT_TRUE(detail) << c.name;
        EXPECT_EQ(detail->typeName, c.type) << c.name;
        EXPECT_EQ(detail->iconName, c.icon) << c.name;
        EXPECT_EQ(detail->amountText, c.amount) << c.name;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : detail->rows)
            rows.emplace_back(row.title, row.value);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(detail->bottomType, c.bottom) << c.name;
        // Bottom type 2 is the case with a refund, so the refund details are looked at there
        // alone. The pointer is checked first because the next lines dereference it.
        if (c.bottom == 2) {
            ASSERT_TRUE(detail->refundInfoDTO);
            EXPECT_EQ(detail->refundInfoDTO->businessNo, "P100");
            // The time is handed on as it came, without the reformatting that the visible rows
            // get, and the text "null" for the merchant number turns into an empty string.
            EXPECT_EQ(detail->refundInfoDTO->orderCreateTime, "20261201");
            EXPECT_EQ(detail->refundInfoDTO->partnerMerchantNo, "") << "cleaned";
        }
    }
}

} // namespace
