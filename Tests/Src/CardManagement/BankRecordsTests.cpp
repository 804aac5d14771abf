// The bank records the bank queries deliver and the plain bank row.

#include "Platform/Graphics/Color.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/CardManagement/Module/BankInfoDTO.h"
#include "Src/CardManagement/View/BankListCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Feeds hand-made reply dictionaries to the bank records and lays out one bank row, with no server
// or page involved. A single bank turns missing and null-like values into empty text, whereas a
// group of banks leaves its letter and list unset, so code reading a group has to test both before
// use. The row test sets a frame, forces the layout and then reads the resulting geometry and
// style.
TEST(BankInfoDTOTest, NullLikeValuesReadAsEmptyAndOthersAsTheyCome)
{
    const Value bank = Value::dictionary(
        { { "bankFullPinyin", "zhongguoyinhang" }, { "bankName", "中国银行" }, { "bankShortPinyin", "null" },
            { "bankCode", Value() }, { "bankInfo", "(null)" }, { "bankFirstLetter", "Z" } });
    auto record = CommonDTO::dtoFromDic<BankInfoDTO>(bank);
    EXPECT_EQ(record->bankFullPinyin, "zhongguoyinhang");
    EXPECT_EQ(record->bankName, "中国银行");
    EXPECT_EQ(record->bankShortPinyin, "");
    // Three null forms are covered in this record: the text "null", the text "(null)" and a real
    // null value. All of them read as empty text.
    EXPECT_EQ(record->bankCode, "") << "the null object";
    EXPECT_EQ(record->bankInfo, "");
    EXPECT_EQ(record->bankFirstLetter, "Z");
    // A value filled before is replaced by the empty text, not kept.
    record->encodeFromDictionary(Value::dictionary({ { "bankName", "null" } }));
    // The second dictionary holds only bankName, so encoding again resets the whole record and
    // does not merge into the earlier values.
    EXPECT_EQ(record->bankName, "");
    EXPECT_EQ(record->bankFullPinyin, "") << "an absent key";
}

// The banks arrive as an array of dictionaries and become records in the same order; nothing sorts
// them by name or code.
TEST(BankInfoListDTOTest, AGroupKeepsItsLetterAndItsBanksInReplyOrder)
{
    const Value group = Value::dictionary({ { "firstLetter", "G" },
        { "banks",
            Value::array({ Value::dictionary({ { "bankName", "广发银行" }, { "bankCode", "GDB" } }),
                Value::dictionary({ { "bankName", "光大银行" }, { "bankCode", "CEB" } }) }) } });
    auto record = CommonDTO::dtoFromDic<BankInfoListDTO>(group);
    ASSERT_TRUE(record->firstLetter);
    EXPECT_EQ(*record->firstLetter, "G");
    ASSERT_TRUE(record->bankArray);
    ASSERT_EQ(record->bankArray->size(), 2u);
    EXPECT_EQ((*record->bankArray)[0]->bankCode, "GDB");
    EXPECT_EQ((*record->bankArray)[1]->bankName, "光大银行");

    // parserBankInfo replaces the list; a null argument changes nothing.
    record->parserBankInfo(Value::array({ Value::dictionary({ { "bankCode", "HXB" } }) }));
    ASSERT_EQ(record->bankArray->size(), 1u);
    EXPECT_EQ((*record->bankArray)[0]->bankCode, "HXB");
    record->parserBankInfo(Value());
    // Still the one HXB bank from the call before: a null argument is ignored and does not clear
    // the list.
    EXPECT_EQ(record->bankArray->size(), 1u);
}

TEST(BankInfoListDTOTest, MissingOrNullLikeKeysLeaveTheMembersUnset)
{
    // Covers a missing key, both null texts and the real null value, for the letter as well as for
    // the banks.
    const Value cases[] = {
        Value::dictionary({ { "firstLetter", "(null)" } }),
        Value::dictionary({ { "firstLetter", "null" }, { "banks", "null" } }),
        Value::dictionary({ { "firstLetter", Value() }, { "banks", Value() } }),
        Value::dictionary(),
    };
    for (const auto& group : cases) {
        auto record = CommonDTO::dtoFromDic<BankInfoListDTO>(group);
        EXPECT_FALSE(record->firstLetter);
        EXPECT_FALSE(record->bankArray) << "no banks: no list at all, not an empty one";
    }
}

TEST(BankListCellTest, PlacesTheIconAndTheNameOfTheRow)
{
    auto cell = BankListCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "bank");
    cell->setFrame({ { 0, 0 }, { 320, 40 } });
    cell->textLabel()->setText(std::string("中国银行"));
    // The frame is set first and the layout forced here, so the positions read below are those for
    // a row of 320 by 40.
    cell->layoutIfNeeded();
    // The icon is centred in height: (40 - 18) / 2 = 11.
    EXPECT_EQ(cell->imageView()->frame(), platform::gfx::Rect({ 10, 11 }, { 18, 18 }));
    EXPECT_EQ(cell->imageView()->contentMode(), platform::ui::ContentMode::ScaleAspectFit);
    // The name starts 10 after the icon, 10 + 18 + 10 = 38, and ends at 38 + 270 = 308, which
    // leaves 12 free on the right.
    EXPECT_EQ(cell->textLabel()->frame(), platform::gfx::Rect({ 38, 0 }, { 270, 40 }));
    EXPECT_EQ(cell->textLabel()->textColor(), platform::gfx::Color::fromHex(0x666666));
    EXPECT_DOUBLE_EQ(cell->textLabel()->font().pointSize(), 14);
    EXPECT_EQ(cell->backgroundColor(), platform::gfx::Color::whiteColor());
}

} // namespace
