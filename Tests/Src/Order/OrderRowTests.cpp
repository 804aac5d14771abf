// The bill row's mapping, the kinds' numberings, the store's grouping, the paging rule of a bill page
// and the kind list, each as a table of cases.

#include "Src/Order/Model/OrderBaseDTO.h"
#include "Src/Order/Model/OrderBaseManagerDTO.h"
#include "Src/Order/Model/OrderBaseService.h"
#include "Src/Order/Model/OrderItemDataSource.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

Value row(std::initializer_list<Value::Entry> entries)
{
    return Value::dictionary(entries);
}

Value payLine(
    const char* fen, const char* discount, const char* type, const char* typeName, const char* channel)
{
    return Value::dictionary({ { "amount", fen }, { "isDiscount", discount }, { "payType", type },
        { "payTypeName", typeName }, { "payChannelName", channel } });
}

TEST(OrderBaseDTOTest, MapsTheReplyKeysByTheirRules)
{
    struct Case {
        const char* name;
        Value reply;
        std::string payAmount;
        std::string colour;
        std::int32_t type;
        std::string icon;
        std::string toUserName;
    };
    const Case cases[] = {
        { "payAmount wins", row({ { "payAmount", "3.00" }, { "realAmount", "12.00" } }), "3.00", "", 0,
            "icon_bill_all", "" },
        { "empty payAmount takes realAmount", row({ { "payAmount", "" }, { "realAmount", "12.00" } }),
            "12.00", "", 0, "icon_bill_all", "" },
        { "null payAmount takes realAmount", row({ { "payAmount", Value() }, { "realAmount", "7.50" } }),
            "7.50", "", 0, "icon_bill_all", "" },
        { "neither", row({}), "", "", 0, "icon_bill_all", "" },
        { "colour loses one #", row({ { "statusColor", "#FF6600" }, { "productType", "7" } }), "", "FF6600",
            7, "icon_bill_gouWu", "" },
        { "only one # goes", row({ { "statusColor", "##12" } }), "", "#12", 0, "icon_bill_all", "" },
        { "a colour without # stays whole", row({ { "statusColor", "4C9DFF" } }), "", "4C9DFF", 0,
            "icon_bill_all", "" },
        { "empty colour stays empty", row({ { "statusColor", "" }, { "productType", "6" } }), "", "", 6,
            "icon_bill_transfer", "" },
        { "cleaned texts", row({ { "toUserName", "(null)" }, { "productType", 8 } }), "", "", 8,
            "icon_bill_redPacket", "" },
        { "kept texts", row({ { "toUserName", "小红" }, { "productType", "12" } }), "", "", 12,
            "icon_bill_all", "小红" },
    };
    for (const auto& c : cases) {
        OrderBaseDTO dto;
        dto.encodeFromDictionary(c.reply, 3);
        EXPECT_EQ(dto.payAmount, c.payAmount) << c.name;
        EXPECT_EQ(dto.orderStatusColor, c.colour) << c.name;
        EXPECT_EQ(dto.billListType, c.type) << c.name;
        EXPECT_EQ(dto.iconImage, c.icon) << c.name;
        EXPECT_EQ(dto.toUserName, c.toUserName) << c.name;
    }
}

TEST(OrderBaseDTOTest, PayLinesJoinBalanceLikeAndChannelLinesApartFromDiscounts)
{
    struct Case {
        const char* name;
        Value details;
        std::string pay;
        std::string discount;
    };
    const Case cases[] = {
        { "card with a discount",
            Value::array({ payLine("1000", "false", "QAV_QUICKPAY", "储蓄卡", "招商银行"),
                payLine("200", "true", "QAV_COUPONS", "红包", "") }),
            "招商银行 储蓄卡  10.00", "红包  2.00" },
        { "balance has no channel",
            Value::array({ payLine("12345", "false", "QAV_BALANCE", "余额", "普路摩") }), "余额  123.45",
            "" },
        { "the six balance-like codes",
            Value::array({ payLine("1", "false", "ZOZ_BALANCE", "A", "x"),
                payLine("2", "false", "QAV_CREDITPAYMENT", "B", "x"),
                payLine("3", "false", "ZOZ_CREDITPAYMENT", "C", "x"),
                payLine("4", "false", "QAV_COUPONS", "D", "x"),
                payLine("5", "false", "QAV_PROMOTION", "E", "x") }),
            "A  0.01\nB  0.02\nC  0.03\nD  0.04\nE  0.05", "" },
        { "two discounts",
            Value::array({ payLine("50", "true", "X", "立减", ""), payLine("99", "true", "Y", "券", "") }),
            "", "立减  0.50\n券  0.99" },
        { "an empty array", Value::array(), "", "" },
        { "no array", Value("none"), "", "" },
    };
    for (const auto& c : cases) {
        OrderBaseDTO dto;
        dto.encodeFromDictionary(row({ { "payDetail", c.details } }));
        EXPECT_EQ(dto.payAmountType, c.pay) << c.name;
        EXPECT_EQ(dto.discountAmountType, c.discount) << c.name;
    }
}

TEST(OrderBaseDTOTest, TypesAndModesConvertBothWays)
{
    struct Case {
        long mode;
        long type;
    };
    const Case modes[] = { { 0, 0 }, { 1, 7 }, { 2, 1 }, { 3, 5 }, { 4, 4 }, { 5, 6 }, { 6, 3 }, { 7, 2 },
        { 8, 8 }, { 9, 0 }, { 12, 0 }, { -1, 0 } };
    for (const auto& c : modes)
        EXPECT_EQ(OrderBaseDTO::getBillListTypeByOrderModel(c.mode), c.type) << c.mode;
    const Case types[] = { { 9, 0 }, { 2, 1 }, { 7, 2 }, { 6, 3 }, { 4, 4 }, { 3, 5 }, { 5, 6 }, { 1, 7 },
        { 8, 8 }, { 9, 9 }, { 9, -3 } };
    for (const auto& c : types)
        EXPECT_EQ(OrderBaseDTO::getOrderModeByBillListType(c.type), c.mode) << c.type;
}

TEST(OrderBaseDTOTest, TimesConvertOnlyWhenTheyParse)
{
    EXPECT_EQ(OrderBaseDTO::convertTimeFormat("20261217103005"), "2026-12-17 10:30:05");
    for (const char* bad : { "", "2026121710300", "2026-12-17 10:3", "20261317103005", "2026121710300x" })
        EXPECT_EQ(OrderBaseDTO::convertTimeFormat(bad), "") << bad;
}

Value group(const char* heading, std::initializer_list<const char*> names)
{
    Value list = Value::array();
    for (const char* name : names)
        list.append(row({ { "orderName", name } }));
    return Value::dictionary({ { "group", heading }, { "list", list } });
}

TEST(OrderBaseManagerDTOTest, AHeadingOverTwoPagesIsOneSectionAndAnEmptyGroupKeepsItsHeading)
{
    auto& store = OrderBaseManagerDTO::shareInstance();
    store.resetData();
    store.encodeFromArray(Value::array({ group("2026年12月", { "a", "b" }) }), 0);
    store.encodeFromArray(
        Value::array({ group("2026年12月", { "c" }), group("2026年11月", {}), group("2026年10月", { "d" }) }),
        0);
    ASSERT_EQ(store.orderDateArr, (std::vector<std::string> { "2026年12月", "2026年11月", "2026年10月" }));
    std::vector<std::string> first;
    for (const auto& r : store.rowsOfSection(0))
        first.push_back(r->orderName);
    EXPECT_EQ(first, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_TRUE(store.rowsOfSection(1).empty());
    EXPECT_EQ(store.orderDataDic.count("2026年11月"), 0u) << "a heading without rows has no entry";
    EXPECT_EQ(store.rowCount(), 4u);
    store.resetData();
    EXPECT_TRUE(store.orderDateArr.empty());
    EXPECT_EQ(store.rowCount(), 0u);
}

Value pageReply(std::size_t rows, std::optional<long> recordCount)
{
    Value list = Value::array();
    for (std::size_t i = 0; i < rows; ++i)
        list.append(row({ { "orderName", "n" + std::to_string(i) } }));
    Value reply = Value::dictionary({ { "responseCode", "0000" },
        { "responseResult",
            rows ? Value::array({ Value::dictionary({ { "group", "2026年12月" }, { "list", list } }) })
                 : Value::array() } });
    if (recordCount)
        reply.set("recordCount", std::to_string(*recordCount));
    return reply;
}

TEST(OrderBaseServiceTest, PagingFollowsTheRowsOfThePageAndTheCount)
{
    struct Case {
        const char* name;
        std::int64_t page;
        std::size_t rows;
        std::optional<long> count;
        KVPageInfo expected;
    };
    const Case cases[] = {
        { "first of 45", 1, 20, 45, { 1, 3, 20 } },
        { "second of 45", 2, 20, 45, { 2, 3, 20 } },
        { "last of 45", 3, 5, 45, { 2, 3, 20 } },
        { "exactly 20", 1, 20, 20, { 1, 1, 20 } },
        { "no bills", 1, 0, 0, { 0, 0, 20 } },
        { "empty later page", 2, 0, 20, { 1, 2, 20 } },
        { "full page without a count", 1, 20, std::nullopt, { 1, 1, 20 } },
        { "full third page without a count", 3, 20, std::nullopt, { 3, 3, 20 } },
    };
    for (const auto& c : cases) {
        int answers = 0;
        KVPageInfo info;
        OrderBaseService::handleReply(
            pageReply(c.rows, c.count), 4, c.page, [&](const KVPageInfo& i) { ++answers, info = i; },
            [&](const std::string&, const std::string&) { ADD_FAILURE() << c.name; });
        EXPECT_EQ(answers, 1) << c.name;
        EXPECT_EQ(info, c.expected) << c.name << ": " << info.page << "," << info.pages;
    }
}

TEST(OrderBaseServiceTest, AFirstPageReplacesTheStoreAndFailuresLeaveIt)
{
    auto& store = OrderBaseManagerDTO::shareInstance();
    store.resetData();
    auto ignore = [](const KVPageInfo&) {};
    OrderBaseService::handleReply(pageReply(20, 25), 0, 1, ignore, nullptr);
    OrderBaseService::handleReply(pageReply(5, 25), 0, 2, ignore, nullptr);
    EXPECT_EQ(store.rowCount(), 25u);
    OrderBaseService::handleReply(pageReply(0, 25), 0, 3, ignore, nullptr);
    EXPECT_EQ(store.rowCount(), 25u) << "an empty later page keeps what is there";

    struct Failure {
        const char* name;
        Value reply;
        std::string message;
    };
    const Failure failures[] = {
        { "code", Value::dictionary({ { "responseCode", "0099" }, { "responseMsg", "查询失败" } }),
            "查询失败" },
        { "no result", Value::dictionary({ { "responseCode", "0000" } }), "系统繁忙，请稍后再试" },
        { "result no array", Value::dictionary({ { "responseCode", "0000" }, { "responseResult", "x" } }),
            "系统繁忙，请稍后再试" },
    };
    for (const auto& f : failures) {
        std::string message;
        OrderBaseService::handleReply(
            f.reply, 0, 1, [&](const KVPageInfo&) { ADD_FAILURE() << f.name; },
            [&](const std::string& code, const std::string& text) {
                EXPECT_EQ(code, "");
                message = text;
            });
        EXPECT_EQ(message, f.message) << f.name;
        EXPECT_EQ(store.rowCount(), 25u) << f.name << ": a failure leaves the store";
    }
    OrderBaseService::handleReply(pageReply(0, 0), 0, 1, ignore, nullptr);
    EXPECT_EQ(store.rowCount(), 0u) << "an empty first page empties the list";
    EXPECT_EQ(OrderBaseService::countDataFromDicArr(Value()), 0u);
}

TEST(OrderItemDataSourceTest, TheBuiltInListAndTheServerListsIconLookUps)
{
    auto& source = OrderItemDataSource::shareInstance();
    ASSERT_EQ(source.itemDefaultDataArray().size(), 9u);
    const char* codes[] = { "0", "7", "1", "5", "4", "6", "3", "2", "8" };
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(source.itemDefaultDataArray()[i]->typecode, codes[i]) << i;
    EXPECT_EQ(OrderItemDataSource::defaultTitleFromTypeCode("6"), "转账到普路摩");

    source.setItemDataArray({});
    EXPECT_EQ(OrderItemDataSource::imageNameFromTypeCode("4"), "") << "an empty list gives no icon";
    source.encodeItemFromDictionary(Value::dictionary({ { "responseResult",
        Value::array({ Value::dictionary({ { "typecode", "0" }, { "iconnormal", "http://x/all.png" } }),
            Value::dictionary({ { "typecode", "4" }, { "iconnormal", "icon_bill_transfer" } }) }) } }));
    EXPECT_EQ(OrderItemDataSource::imageNameFromTypeCode("4"), "icon_bill_transfer");
    EXPECT_EQ(OrderItemDataSource::imageNameFromTypeCode("9"), "http://x/all.png") << "no match: the first";
    source.encodeItemFromDictionary(Value::dictionary({ { "responseCode", "0000" } }));
    EXPECT_EQ(source.itemDataArray().size(), 2u) << "a reply without the list keeps the old one";
    source.setItemDataArray({});
}

} // namespace
