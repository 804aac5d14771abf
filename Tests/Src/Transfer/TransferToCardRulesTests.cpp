// The card transfer form's checks without a screen: the refusals of "下一步" in their order, the amount
// in whole fen, the amount typing filter and the weighted name length.

#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"

#include <gtest/gtest.h>

namespace {

// Only one refusal is returned at a time. Each refused row spoils one field and leaves the other
// two well formed, so its text points to the check that produced it.
TEST(TransferToCardRules, NextRefusesInOrder)
{
    struct Case {
        const char* card;
        const char* name;
        const char* amount;
        // No value means that the form may go on.
        std::optional<std::string> refusal;
    };
    // The card number needs fourteen digits: thirteen are refused and fourteen pass. A name of
    // blanks or the text "(null)" counts as missing, not as wrong. "abcde" is short enough but has
    // the wrong kind of characters, while the middle dot in "阿依·古丽" is accepted. An amount may
    // contain separators, and 0.01 is enough.
    const Case cases[] = {
        { "", "李小红", "1", std::string("请输入银行卡号") },
        { "6217001234567", "李小红", "1", std::string("请核对银行卡号") },
        { "62170012345678", "  ", "1", std::string("请输入收款人姓名") },
        { "62170012345678", "(null)", "1", std::string("请输入收款人姓名") },
        { "62170012345678", "李李李李李李李李李李李李李李李李李", "1", std::string("姓名最多支持16个汉字") },
        { "62170012345678", "abcde", "1", std::string("姓名只能是2—16个汉字或”·“") },
        { "62170012345678", "李小红", "0", std::string("请输入正确转帐金额") },
        { "62170012345678", "李小红", "", std::string("请输入正确转帐金额") },
        { "62170012345678", "李小红", "1,000.50", std::nullopt },
        { "62170012345678", "阿依·古丽", "0.01", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferWriteInfoViewController::formRefusal(c.card, c.name, c.amount), c.refusal)
            << c.card << " " << c.name << " " << c.amount;
}

TEST(TransferToCardRules, AmountsInWholeFen)
{
    // 0.29 is the telling case: as a double, 0.29 * 100 falls just below 29 and cutting it off
    // would give 28. A single decimal counts as tens of fen, so "5.5" is 550, and separators are
    // ignored.
    EXPECT_EQ(KVTransferWriteInfoViewController::fenOfAmount("0.29"), 29);
    EXPECT_EQ(KVTransferWriteInfoViewController::fenOfAmount("1,000.00"), 100000);
    EXPECT_EQ(KVTransferWriteInfoViewController::fenOfAmount("5.5"), 550);
    EXPECT_EQ(KVTransferWriteInfoViewController::fenOfAmount("12"), 1200);
    // A third decimal is turned down here and not cut off, unlike in the account form's display.
    // Text that is not an amount is refused as a whole, with no attempt to use the digits in it.
    EXPECT_FALSE(KVTransferWriteInfoViewController::fenOfAmount("1.234"));
    EXPECT_FALSE(KVTransferWriteInfoViewController::fenOfAmount("1..2"));
    EXPECT_FALSE(KVTransferWriteInfoViewController::fenOfAmount("1&a=2"));
}

TEST(TransferToCardRules, AmountTypingFilter)
{
    struct Case {
        const char* current;
        const char* replacement;
        // The whole text as it would read once the replacement is in.
        const char* after;
        bool allowed;
    };
    // The limit of six counts the digits before the point, so "123456" refuses another digit but
    // still takes a point. With two decimals present a third is refused, and so is a second point.
    const Case cases[] = {
        { "123456", "7", "1234567", false },
        { "12345", "6", "123456", true },
        { "1.2", "3", "1.23", true },
        { "1.23", "4", "1.234", false },
        { "1.2", ".", "1..2", false },
        { "12", "a", "12a", false },
        { "123456", ".", "123456.", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferWriteInfoViewController::amountChangeAllowed(c.current, c.replacement, c.after),
            c.allowed)
            << c.current << " + " << c.replacement;
}

TEST(TransferToCardRules, WeightedNameLength)
{
    // A Chinese character weighs one. Latin letters weigh less: "abc" gives 2, which fits half a
    // character each with 1.5 rounded up.
    EXPECT_EQ(KVTransferWriteInfoViewController::unicodeLengthOfString("李小红"), 3);
    EXPECT_EQ(KVTransferWriteInfoViewController::unicodeLengthOfString("abc"), 2);
    EXPECT_EQ(KVTransferWriteInfoViewController::unicodeLengthOfString(""), 0);
}

} // namespace
