/*
 * Exercises KeyValueObserving through a small subclass whose setters store a value and then
 * announce the old and the new one. The tests register lambdas that log or count, drive the
 * setters, and compare what arrived. The lambdas capture locals by reference, so the log, the
 * counters and the scroller they use have to stay alive while changes are delivered. Between them
 * the cases fix the delivery order, removal by token or owner, and what may happen while a
 * delivery is still running.
 */
#include "Platform/Foundation/KeyValueObserving.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// A small observable object in the way views announce their properties.
class Scroller : public KeyValueObserving {
public:
    double contentOffset() const { return offset_; }
    void setContentOffset(double offset)
    {
        // The old value is read before the store overwrites it. The announcement comes last, so an
        // observer asking contentOffset() sees the new value, and no member is touched after a
        // call in which an observer may destroy this object.
        const double old = offset_;
        offset_ = offset;
        didChangeValue("contentOffset", old, offset);
    }
    void setTitle(std::string title)
    {
        // The move leaves title_ in an unspecified state, which is harmless because it is assigned
        // again before anything reads it.
        std::string old = std::move(title_);
        title_ = std::move(title);
        didChangeValue("title", old, title_);
    }

private:
    double offset_ = 0;
    std::string title_;
};

// One that opts out of announcing unchanged values.
class QuietScroller : public Scroller {
protected:
    // Applies to every key. It matters only when old and new are equal; real changes still go out.
    bool notifiesUnchangedValue(const std::string&) const override { return false; }
};

// Going from 0 to 40 gives "contentOffset:0->40". An empty old text leaves nothing between colon
// and arrow, as in "title:->Bills".
std::string describe(const KeyValueChange& change)
{
    return change.key + ":" + change.oldValue.description() + "->" + change.newValue.description();
}

TEST(KeyValueObservingTest, ObserversGetOldAndNewValuesOfTheirKeyInRegistrationOrder)
{
    Scroller scroller;
    std::vector<std::string> log;
    scroller.addObserver(
        "contentOffset", [&](const KeyValueChange& c) { log.push_back("1 " + describe(c)); });
    scroller.addObserver(
        "contentOffset", [&](const KeyValueChange& c) { log.push_back("2 " + describe(c)); });
    scroller.addObserver("title", [&](const KeyValueChange& c) { log.push_back("t " + describe(c)); });
    EXPECT_TRUE(scroller.hasObservers("contentOffset"));
    EXPECT_FALSE(scroller.hasObservers("frame"));
    scroller.setContentOffset(40);
    scroller.setTitle("Bills");
    EXPECT_EQ(log,
        (std::vector<std::string> { "1 contentOffset:0->40", "2 contentOffset:0->40", "t title:->Bills" }));
}

TEST(KeyValueObservingTest, SettingTheSameValueStillNotifiesUnlessTheClassOptsOut)
{
    Scroller loud;
    QuietScroller quiet;
    int loudCalls = 0, quietCalls = 0;
    loud.addObserver("contentOffset", [&](const KeyValueChange&) { ++loudCalls; });
    quiet.addObserver("contentOffset", [&](const KeyValueChange&) { ++quietCalls; });
    // The steps are 0 to 10, 10 to 10 and 10 to 20. Only the middle one changes nothing, so loud
    // hears three and quiet two.
    for (double offset : { 10.0, 10.0, 20.0 }) {
        loud.setContentOffset(offset);
        quiet.setContentOffset(offset);
    }
    EXPECT_EQ(loudCalls, 3);
    EXPECT_EQ(quietCalls, 2);
}

TEST(KeyValueObservingTest, RemoveByTokenAndByOwner)
{
    Scroller scroller;
    auto page = std::make_shared<int>(0);
    std::vector<std::string> log;
    ObservationToken token
        = scroller.addObserver("contentOffset", [&](const KeyValueChange&) { log.push_back("token"); });
    // The owner's address doubles as the handle for removal: with a key it drops that one
    // registration, without a key all that the owner still has.
    scroller.addObserver(page, "contentOffset", [&](const KeyValueChange&) { log.push_back("page-offset"); });
    scroller.addObserver(page, "title", [&](const KeyValueChange&) { log.push_back("page-title"); });
    scroller.removeObserver(token);
    scroller.setContentOffset(1);
    scroller.removeObserver(page.get(), "contentOffset");
    scroller.setContentOffset(2);
    scroller.setTitle("x");
    scroller.removeObserver(page.get());
    scroller.setTitle("y");
    EXPECT_EQ(log, (std::vector<std::string> { "page-offset", "page-title" }));
    EXPECT_FALSE(scroller.hasObservers("title"));
}

TEST(KeyValueObservingTest, ObserverWhoseOwnerIsGoneIsSkippedAndDropped)
{
    Scroller scroller;
    auto page = std::make_shared<int>(0);
    int calls = 0;
    scroller.addObserver(page, "contentOffset", [&](const KeyValueChange&) { ++calls; });
    scroller.setContentOffset(1);
    // This was the only strong reference, so the registration itself must not have kept the owner
    // alive.
    page.reset();
    scroller.setContentOffset(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scroller.hasObservers("contentOffset"));
}

TEST(KeyValueObservingTest, ChangesDuringDeliveryAreSafe)
{
    Scroller scroller;
    std::vector<std::string> log;
    // Declared ahead of the first lambda, which captures it by reference, and filled in before any
    // change is delivered, so the lambda finds the real token.
    ObservationToken second;
    scroller.addObserver("contentOffset", [&](const KeyValueChange& c) {
        log.push_back("first " + c.newValue.description());
        scroller.removeObserver(second);
        // An observer added during a delivery misses the change in progress: 5 reaches only
        // "first", and 6 reaches "first" and the "late" added at 5. The removal works at once, and
        // repeating it at 6 with the spent token does no harm.
        scroller.addObserver("contentOffset",
            [&](const KeyValueChange& c2) { log.push_back("late " + c2.newValue.description()); });
    });
    second = scroller.addObserver("contentOffset", [&](const KeyValueChange&) { log.push_back("second"); });
    scroller.setContentOffset(5);
    scroller.setContentOffset(6);
    EXPECT_EQ(log, (std::vector<std::string> { "first 5", "first 6", "late 6" }));
}

TEST(KeyValueObservingTest, AnObserverMayDestroyTheObservedObject)
{
    auto scroller = std::make_unique<Scroller>();
    int calls = 0;
    scroller->addObserver("contentOffset", [&](const KeyValueChange&) {
        ++calls;
        // The object goes away in the middle of its own delivery, yet the second observer is still
        // called with an intact change. Delivery therefore cannot lean on the object's members
        // after a callback.
        scroller.reset();
    });
    scroller->addObserver("contentOffset", [&](const KeyValueChange& c) {
        ++calls;
        EXPECT_EQ(c.key, "contentOffset");
    });
    scroller->setContentOffset(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scroller, nullptr);
}

TEST(KeyValueObservingTest, CopiesStartWithoutObservers)
{
    Scroller original;
    int calls = 0;
    original.addObserver("contentOffset", [&](const KeyValueChange&) { ++calls; });
    Scroller copy = original;
    copy.setContentOffset(9);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(copy.contentOffset(), 9);
    original.setContentOffset(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace platform
