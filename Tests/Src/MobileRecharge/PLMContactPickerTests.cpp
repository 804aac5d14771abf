// The parts both address-book pickers share: the index jumps and the search state that the bar's text
// and buttons move, with a filter of the test's own.

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/SearchBar.h"
#include "KVCommonLibs/KVShared/Contacts/PLMContactPicker.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the platform fixture. The search test creates a real SearchBar and so runs on
// the platform's test environment.
class PLMContactPickerTest : public platform::testing::PlatformTest { };

TEST_F(PLMContactPickerTest, AnIndexLetterJumpsToItsSectionOrStaysAtTheLastJump)
{
    const std::vector<std::string> keys = { "A", "L", "W", "#" };
    struct Case {
        std::vector<std::string> keys;
        std::string title;
        long lastBefore;
        long section;
        long lastAfter;
    };
    // The last argument is both read and written. "L" is found at 1 and remembered, while "Q" has
    // no section, so the remembered 1 is returned and stays. With no keys the answer is -1, not
    // the remembered 0, because section 0 does not exist either.
    const Case cases[] = {
        { keys, "L", 0, 1, 1 }, { keys, "Q", 1, 1, 1 }, // no such section: where the last jump went
        { keys, "W", 1, 2, 2 }, { keys, "A", 2, 0, 0 }, { keys, "#", 0, 3, 3 },
        { {}, "A", 0, -1, 0 }, // no sections at all: nowhere
    };
    for (const auto& c : cases) {
        // The function writes to this value, and the cases are const, so it works on a copy.
        long last = c.lastBefore;
        EXPECT_EQ(PLMContactPicker::sectionForIndexTitle(c.keys, c.title, last), c.section) << c.title;
        EXPECT_EQ(last, c.lastAfter) << c.title;
    }
    const auto letters = PLMContactPicker::indexTitles();
    // The index offers the letters A to Z and no "#", although "#" can be a section key as the
    // cases above show.
    ASSERT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.front(), "A");
    EXPECT_EQ(letters.back(), "Z");
}

TEST_F(PLMContactPickerTest, TheListIsTheSectionsOrOneSectionOfResultsAndEndsAtItsEnd)
{
    auto contact = [](const char* number) {
        auto record = std::make_shared<PLMMobilQueryNumPriceInfoDTO>();
        record->setMobileNum(number);
        return record;
    };
    const std::vector<PLMMobileInfoSection> sections
        = { { "L", { contact("13800001111"), contact("13800002222") } },
              { "W", { contact("13900003333") } } };
    const PLMContactPicker::Records results = { contact("15000004444") };
    EXPECT_EQ(PLMContactPicker::numberOfSections(sections, false), 2);
    EXPECT_EQ(PLMContactPicker::numberOfSections(sections, true), 1);
    struct Case {
        bool searching;
        long section;
        long row;
        long rows;
        const char* number; // nullptr: no record there
    };
    // The row count belongs to the section and does not depend on the row asked for: section 1 has
    // one record, so row 1 still reports 1 row but finds no record. A section past the end or
    // below zero has no rows and no record, and neither may read outside the vector.
    const Case cases[] = {
        { false, 0, 1, 2, "13800002222" },
        { false, 1, 0, 1, "13900003333" },
        { false, 1, 1, 1, nullptr },
        { false, 2, 0, 0, nullptr },
        { false, -1, 0, 0, nullptr },
        { true, 0, 0, 1, "15000004444" },
        { true, 3, 0, 1, "15000004444" }, // a search has one section, whatever is asked
        { true, 0, 1, 1, nullptr },
    };
    for (const auto& c : cases) {
        const std::string where
            = std::to_string(c.searching) + " " + std::to_string(c.section) + "/" + std::to_string(c.row);
        EXPECT_EQ(PLMContactPicker::numberOfRows(sections, results, c.searching, c.section), c.rows) << where;
        const auto record = PLMContactPicker::recordAt(sections, results, c.searching, c.section, c.row);
        // A missing record is turned into the word "none" on both sides, so a null pointer and a
        // wrong number fail through the same comparison.
        EXPECT_EQ(record ? record->mobileNum() : std::string("none"), c.number ? c.number : "none") << where;
    }
}

TEST_F(PLMContactPickerTest, TheBarsTextAndButtonsMoveTheSearchState)
{
    std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>> book;
    for (const char* number : { "13800001111", "13900002222", "15000003333" }) {
        auto record = std::make_shared<PLMMobilQueryNumPriceInfoDTO>();
        record->setMobileNum(number);
        book.push_back(record);
    }
    std::vector<std::string> asked;
    // Numbers that start with the keyword; an empty keyword finds the whole book.
    const PLMContactPicker::Filter filter = [&](const std::string& keyword) {
        // Noting the keyword lets each step prove both whether the filter ran and what it was
        // asked.
        asked.push_back(keyword);
        PLMContactPicker::Records found;
        // rfind with position 0 can match only at the very start, which makes it a prefix test. An
        // empty keyword matches there too, so it finds all three records.
        for (const auto& record : book)
            if (record->mobileNum().rfind(keyword, 0) == 0)
                found.push_back(record);
        return found;
    };
    enum class Step { Change, Research, End };
    struct Case {
        Step step;
        std::string text;
        bool inSearch;
        std::size_t found;
        bool filtered;
    };
    // The steps run in order on one Search, so each starts from the state the step before it left.
    // "13" finds the 138 and 139 numbers and "139" narrows that to one. The last step shows that
    // typing after an end starts a search again, and that a search which finds nothing is still a
    // search.
    const Case cases[] = {
        { Step::Change, "13", true, 2, true },
        { Step::Change, "139", true, 1, true },
        { Step::Change, "", false, 0, false }, // an empty text ends the search without filtering
        { Step::Research, "150", true, 1, true },
        { Step::Research, "", false, 3, true }, // the filter still decides what an empty text finds
        { Step::End, "", false, 0, false },
        { Step::Change, "2", true, 0, true },
    };
    PLMContactPicker::Search search;
    auto bar = platform::ui::SearchBar::create({ { 0, 0 }, { 300, 40 } });
    for (const auto& c : cases) {
        // Emptied for each step, so the comparison below sees the calls of this step alone:
        // exactly one with the step's text, or none.
        asked.clear();
        if (c.step == Step::Change)
            search.textDidChange(*bar, c.text, filter);
        else if (c.step == Step::Research)
            search.research(c.text, filter);
        else
            search.end();
        EXPECT_EQ(search.isInSearch(), c.inSearch) << c.text;
        EXPECT_EQ(search.results().size(), c.found) << c.text;
        EXPECT_EQ(asked, c.filtered ? std::vector<std::string> { c.text } : std::vector<std::string> {})
            << c.text;
    }
}

} // namespace
