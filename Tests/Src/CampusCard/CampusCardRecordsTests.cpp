// The campus card records on their own: the bill of an order and the reading rule of its rows.

#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::Value;

// Flattens the rows into a map so that a check can find a value by its title. The map loses the
// row order, and a repeated title keeps its last value, which is why the checks on the first and
// last row go to bill.rows instead.
std::map<std::string, std::string> campusBillRows(const KVBillDetailDTO& bill)
{
    std::map<std::string, std::string> rows;
    for (const auto& row : bill.rows)
        rows[row.title] = row.value;
    return rows;
}

TEST(CampusCardRecordsTest, TheBillOfAnOrderShowsItsRowsByWhatTheReplyHolds)
{
    // For discount and paid, nullopt means that the bill must have no such row at all, which is
    // different from a row with an empty value.
    struct Case {
        Value reply;
        std::string amountText;
        std::string card;
        std::optional<std::string> discount;
        std::optional<std::string> paid;
        long bottomType;
    };
    // Amounts in the replies are in fen. With no orderPayAmount, or an empty one, the headline
    // falls back to rechargeAmount: 500 reads "-5.00" and 2000 reads "-20.00". With 9900 to pay
    // out of 10000 it reads "-99.00". The card text "null" counts as missing, so studentNo S77
    // takes its place. Status "00" gives bottomType 3 and "01" gives 0.
    const Case cases[] = {
        { Value::dictionary({ { "rechargeAmount", "500" }, { "cardNo", "2026001" }, { "status", "01" } }),
            "-5.00", "2026001", std::nullopt, std::nullopt, 0 },
        { Value::dictionary({ { "rechargeAmount", "10000" }, { "orderPayAmount", "9900" },
              { "discountAmount", "5" }, { "cardNo", "null" }, { "studentNo", "S77" }, { "status", "00" } }),
            "-99.00", "S77", std::string("0.05元"), std::string("99.00元"), 3 },
        { Value::dictionary({ { "rechargeAmount", "2000" }, { "orderPayAmount", "" },
              { "discountAmount", Value() }, { "cardNo", "A1" }, { "status", "00" } }),
            "-20.00", "A1", std::nullopt, std::nullopt, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toJSON());
        auto bill = CampusCardOrderDetailDTO::encodeDataFromDic(c.reply);
        EXPECT_EQ(bill->iconName, "icon_bill_schoolCard");
        EXPECT_EQ(bill->typeName, "一卡通充值");
        EXPECT_EQ(bill->amountText, c.amountText);
        EXPECT_EQ(bill->bottomType, c.bottomType);
        const auto rows = campusBillRows(*bill);
        EXPECT_EQ(rows.at("卡号"), c.card);
        // count comes first because at() throws for a missing title, and here a missing row is a
        // valid outcome.
        EXPECT_EQ(rows.count("优惠金额") ? std::optional(rows.at("优惠金额")) : std::nullopt, c.discount);
        EXPECT_EQ(rows.count("支付金额") ? std::optional(rows.at("支付金额")) : std::nullopt, c.paid);
        EXPECT_EQ(rows.at("业务类型"), "一卡通充值");
        EXPECT_EQ(bill->rows.front().title, "学校");
        EXPECT_EQ(bill->rows.back().title, "业务类型");
    }
    // The order amount row has no minus sign and carries the unit, unlike the headline: the same
    // 500 fen show as "5.00元" here and as "-5.00" there.
    EXPECT_EQ(campusBillRows(*CampusCardOrderDetailDTO::encodeDataFromDic(cases[0].reply)).at("订单金额"),
        "5.00元");
}

TEST(CampusCardRecordsTest, CitiesKeepOnlyObjectSchoolsAndNullLikeTextsReadEmpty)
{
    CampusCardCityDTO city;
    city.encodeFromDictionary(Value::dictionary({ { "cityName", "南京市" }, { "cFirstLetter", "(null)" },
        { "schoolInfo",
            Value::array({ Value("not a school"),
                Value::dictionary({ { "schoolName", "南京大学" }, { "schoolPicUrl", "(null)" },
                    { "isCardNo", 1 } }) }) } }));
    EXPECT_EQ(city.cityName, "南京市");
    EXPECT_EQ(city.cFirstLetter, "");
    // The plain string in schoolInfo is dropped, so one of two entries is left. The check stops
    // the test here because the next lines index that entry.
    ASSERT_EQ(city.schoolList.size(), 1u);
    EXPECT_EQ(city.schoolList[0]->schoolName, "南京大学");
    EXPECT_EQ(city.schoolList[0]->schoolLogoUrl, "") << "no usable address";
    // The reply holds the number 1, and the record keeps it as text.
    EXPECT_EQ(city.schoolList[0]->isCardNo, "1");

    CampusAreaItemDataSource items;
    // The reply names just studentActivity, so the first built-in item keeps its "open" while the
    // second takes both the status and the text.
    items.encodeFromDictionary(Value::dictionary({ { "data",
        Value::dictionary({ { "studentActivity",
            Value::dictionary({ { "moduleStatus", "close" }, { "moduleDesc", "x" } }) } }) } }));
    EXPECT_EQ(items.itemDefaultDataArray[0]->moduleStatus.value_or(""), "open");
    EXPECT_EQ(items.itemDefaultDataArray[1]->moduleStatus.value_or(""), "close");
    EXPECT_EQ(items.itemDefaultDataArray[1]->moduleDesc.value_or(""), "x");
}

} // namespace
