// The top-up records read from replies: the offers, the preselection of a priced number by kind, and
// the history's parallel lists.

#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/MobileRecharge/Model/PLMMobileHistoryList.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

Value creditOffer(const char* face, const char* sale, const char* promotion)
{
    Value offer = Value::dictionary({ { "facePrice", face } });
    if (sale)
        offer.set("salePrice", sale);
    if (promotion)
        offer.set("promotion", promotion);
    return offer;
}

TEST(MobileRechargeRecordsTest, AnOfferReadsItsKindsFieldsAndACreditOneWithoutPricesIsOutOfStock)
{
    struct Case {
        bool flow;
        Value entry;
        bool inStock;
        std::string sale1, promotion1, sale2;
    };
    const Case cases[] = {
        { false, creditOffer("1000", "1000", "998"), true, "1000", "998", "" },
        { false, creditOffer("1000", nullptr, "998"), true, "", "998", "" },
        { false, creditOffer("1000", "", "null"), false, "", "", "" },
        { false, creditOffer("1000", "(null)", nullptr), false, "", "", "" },
        // A credit entry does not take the data fields, even when present.
        { false,
            Value::dictionary({ { "facePrice", "2000" }, { "salePrice2", "5" }, { "salePrice", "2000" } }),
            true, "2000", "", "" },
        { true,
            Value::dictionary({ { "facePrice", "100" }, { "salePrice1", "1000" }, { "salePrice2", "500" } }),
            true, "1000", "", "500" },
        // A data offer is always in stock and does not read the credit names.
        { true, Value::dictionary({ { "facePrice", "100" }, { "salePrice", "1000" } }), true, "", "", "" },
    };
    for (const auto& c : cases) {
        PLMParDTO offer;
        offer.isFlow = c.flow;
        offer.encodeFromDictionary(c.entry);
        SCOPED_TRACE(c.entry.toJSON());
        EXPECT_EQ(offer.isHaveGoods, c.inStock);
        EXPECT_EQ(offer.salePrice1, c.sale1);
        EXPECT_EQ(offer.promotion1, c.promotion1);
        EXPECT_EQ(offer.salePrice2, c.sale2);
        EXPECT_FALSE(offer.isSelected);
    }
}

TEST(MobileRechargeRecordsTest, ThePreselectionFollowsTheDefaultThenTheFirstInStock)
{
    struct Case {
        const char* name;
        bool flow;
        Value goods;
        int expected;
    };
    const Case cases[] = {
        { "credit default 10000 in stock", false,
            Value::array({ creditOffer("5000", "5000", ""), creditOffer("10000", "10000", "9950") }), 1 },
        { "credit 10000 out of stock: the first in stock", false,
            Value::array({ creditOffer("1000", "", ""), creditOffer("2000", "2000", ""),
                creditOffer("10000", "", "") }),
            1 },
        { "credit none in stock", false,
            Value::array({ creditOffer("1000", "", ""), creditOffer("10000", "", "") }), -2 },
        { "credit empty", false, Value::array(), -2 },
        { "data: the last 100 wins", true,
            Value::array(
                { Value::dictionary({ { "facePrice", "100" } }), Value::dictionary({ { "facePrice", "50" } }),
                    Value::dictionary({ { "facePrice", "100" } }) }),
            2 },
        { "data without 100: the first", true,
            Value::array({ Value::dictionary({ { "facePrice", "50" } }),
                Value::dictionary({ { "facePrice", "200" } }) }),
            0 },
        { "data empty", true, Value::array(), -2 },
        // Entries that are not objects are skipped; positions count the offers kept.
        { "non-objects skipped", true,
            Value::array({ Value("junk"), Value::dictionary({ { "facePrice", "50" } }),
                Value::dictionary({ { "facePrice", "100" } }) }),
            1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PLMMobilQueryNumPriceInfoDTO info;
        info.isFlow = c.flow;
        info.encodeFromDictionary(
            Value::dictionary({ { "mobileNum", "13800138000" }, { "goodsList", c.goods } }));
        const int chosen = info.getSelectedItem();
        EXPECT_EQ(chosen, c.expected);
        const auto& list = c.flow ? info.goodsListFlow() : info.goodsListBill();
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->isSelected, static_cast<int>(i) == chosen) << i;
    }
}

TEST(MobileRechargeRecordsTest, AReplyFillsOnlyItsKindsListAndNullLikeTextsReadEmpty)
{
    PLMMobilQueryNumPriceInfoDTO info;
    info.encodeFromDictionary(Value::dictionary({ { "mobileNum", "13800138000" }, { "ispName", "移动" },
        { "provinceName", "江苏" }, { "remark", "(null)" }, { "ispType", Value() },
        { "goodsList", Value::array({ creditOffer("1000", "1000", "") }) } }));
    ASSERT_EQ(info.goodsListBill().size(), 1u);
    EXPECT_EQ(info.remark(), "");
    EXPECT_EQ(info.ispType, "");
    EXPECT_EQ(info.ispName, "移动");

    info.isFlow = true;
    info.encodeFromDictionary(Value::dictionary({ { "mobileNum", "13800138000" }, { "remark", "null" } }));
    EXPECT_TRUE(info.goodsListFlow().empty());
    EXPECT_EQ(info.goodsListBill().size(), 1u) << "the credit list stays";
    EXPECT_EQ(info.getSelectedItem(), -2);

    // Reading the same kind again replaces that list.
    info.isFlow = false;
    info.encodeFromDictionary(Value::dictionary({ { "goodsList",
        Value::array({ creditOffer("2000", "2000", ""), creditOffer("3000", "3000", "") }) } }));
    ASSERT_EQ(info.goodsListBill().size(), 2u);
    EXPECT_EQ(info.goodsListBill()[0]->facePrice, "2000");
}

TEST(MobileRechargeRecordsTest, TheHistoryStaysParallelAndLosesAnEntryFromAllThreeLists)
{
    PLMMobileHistoryList history;
    history.encodeFromDictionary(Value::dictionary({ { "historyList",
        Value::array(
            { Value::dictionary({ { "mobileNo", "13800138000" }, { "remark", "我" }, { "historyId", 7 } }),
                Value(3), Value::dictionary({ { "mobileNo", "13800138111" }, { "historyId", "H2" } }),
                Value::dictionary(
                    { { "mobileNo", "13900000000" }, { "remark", Value() }, { "historyId", "H3" } }) }) } }));
    EXPECT_EQ(history.mobileList, (std::vector<std::string> { "13800138000", "13800138111", "13900000000" }));
    EXPECT_EQ(history.remarkList, (std::vector<std::string> { "我", "", "" }));
    EXPECT_EQ(history.historyId, (std::vector<std::string> { "7", "H2", "H3" }));

    ASSERT_TRUE(history.removeAtIndex(1));
    EXPECT_EQ(history.mobileList, (std::vector<std::string> { "13800138000", "13900000000" }));
    EXPECT_EQ(history.remarkList, (std::vector<std::string> { "我", "" }));
    EXPECT_EQ(history.historyId, (std::vector<std::string> { "7", "H3" }));
    EXPECT_FALSE(history.removeAtIndex(2));
    EXPECT_EQ(history.mobileList.size(), 2u);
}

} // namespace
