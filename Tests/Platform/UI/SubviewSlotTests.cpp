#include "Platform/UI/SubviewSlot.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ui {
namespace {

class SubviewSlotTest : public testing::PlatformTest { };

// The parent starts with two subviews of its own (a, b) and, when the case says so, an old view in
// the slot; after the swap its subviews must be exactly the expected order.
TEST_F(SubviewSlotTest, ReplacesAndPlaces)
{
    struct Case {
        const char* name;
        bool oldInSlot;
        bool newGiven;
        SlotPlacement placement;
        std::vector<std::string> expected; // the subviews by name after the swap
    };
    const Case cases[] = {
        { "front into an empty slot", false, true, SlotPlacement::Front, { "a", "b", "new" } },
        { "back into an empty slot", false, true, SlotPlacement::Back, { "new", "a", "b" } },
        { "front over an old view", true, true, SlotPlacement::Front, { "a", "b", "new" } },
        { "back over an old view", true, true, SlotPlacement::Back, { "new", "a", "b" } },
        { "none clears the slot", true, false, SlotPlacement::Front, { "a", "b" } },
        { "none into an empty slot", false, false, SlotPlacement::Back, { "a", "b" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = View::create();
        auto a = View::create();
        auto b = View::create();
        auto old = View::create();
        auto fresh = View::create();
        parent->addSubview(a);
        std::shared_ptr<View> slot;
        if (c.oldInSlot) {
            slot = old;
            parent->addSubview(old);
        }
        parent->addSubview(b);
        replaceSlotSubview(*parent, slot, c.newGiven ? fresh : nullptr, c.placement);

        EXPECT_EQ(slot, c.newGiven ? fresh : nullptr);
        EXPECT_EQ(old->superview(), nullptr);
        std::vector<std::string> names;
        for (const auto& view : parent->subviews())
            names.push_back(view == a ? "a" : view == b ? "b" : view == fresh ? "new" : "other");
        EXPECT_EQ(names, c.expected);
    }
}

// A view already in the slot put in again moves to the placement asked for, once.
TEST_F(SubviewSlotTest, SameViewAgainIsPlacedOnce)
{
    auto parent = View::create();
    auto view = View::create();
    auto other = View::create();
    std::shared_ptr<View> slot;
    replaceSlotSubview(*parent, slot, view, SlotPlacement::Back);
    parent->addSubview(other);
    replaceSlotSubview(*parent, slot, view, SlotPlacement::Front);
    ASSERT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(parent->subviews()[0], other);
    EXPECT_EQ(parent->subviews()[1], view);
    EXPECT_EQ(view->superview(), parent);
}

} // namespace
} // namespace platform::ui
