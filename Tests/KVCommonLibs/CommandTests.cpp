/*
 * Checks how CommandManage runs commands, refuses a second one of a running class, and reports
 * when one finishes. The tests hand commands to the manager, call done() by hand, then drain the
 * main queue with runMainUntilIdle(), since a finished command's observers hear of it on a later
 * turn. Counters in the small command and observer types show what ran and who was told. The
 * manager is one shared instance, so the fixture empties it after each test.
 */
#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

// execute() only counts and never calls done(), so the command stays on the manager's list until a
// test finishes it, cancels it or resets the manager.
class LoginCommand : public CommandOf<LoginCommand> {
public:
    int executions = 0;
    void execute() override { ++executions; }
};

// The second template argument makes LoginCommand the parent: execute() and its counter are
// inherited, and the manager takes this for a login command too.
class SilentLoginCommand : public CommandOf<SilentLoginCommand, LoginCommand> { };

class OtherCommand : public CommandOf<OtherCommand> { };

class Observer : public CommandDelegate {
public:
    // Set to false, this plays a delegate that opts out of the finish message.
    bool answers = true;
    int finished = 0;
    bool respondsToCommandDidFinish() const override { return answers; }
    void commandDidFinish(const std::shared_ptr<Command>&) override { ++finished; }
};

class CommandManageTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        // A command left running here would block those of its class in the next test.
        CommandManage::sharedInstance().reset();
        PlatformTest::TearDown();
    }
};

TEST_F(CommandManageTest, CompletionRunsLaterOnTheMainQueueAndLeavesTheList)
{
    auto command = Command::command<LoginCommand>();
    int calls = 0;
    CommandManage::excuteCommand(command, [&](const std::shared_ptr<Command>& finished) {
        EXPECT_EQ(finished, command);
        ++calls;
    });
    EXPECT_EQ(command->executions, 1);
    EXPECT_EQ(CommandManage::isExcuteingCommand<LoginCommand>(), command);
    command->done();
    EXPECT_EQ(calls, 0) << "never inside done()";
    runMainUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CommandManage::isExcuteingCommand<LoginCommand>(), nullptr);

    // The block was used up by the first done(), so this one adds no call. Delegates differ: they
    // hear each done().
    command->done();
    runMainUntilIdle();
    EXPECT_EQ(calls, 1) << "the call-back runs once";
}

TEST_F(CommandManageTest, ADuplicateIsNotRunButItsCallBackHearsTheRunningResult)
{
    auto first = Command::command<LoginCommand>();
    auto second = Command::command<LoginCommand>();
    std::vector<std::string> heard;
    CommandManage::excuteCommand(
        first, [&](const std::shared_ptr<Command>& c) { heard.push_back(c == first ? "first" : "?"); });
    CommandManage::excuteCommand(
        second, [&](const std::shared_ptr<Command>& c) { heard.push_back(c == first ? "dup" : "?"); });
    // The second command is neither run nor listed, yet its block is kept and is later handed the
    // first command, which is why "dup" is written only when c == first.
    EXPECT_EQ(second->executions, 0);
    EXPECT_EQ(CommandManage::sharedInstance().commandQueue().size(), 1u);

    first->done();
    runMainUntilIdle();
    EXPECT_EQ(heard, (std::vector<std::string> { "first", "dup" }));

    // Once the first is done, a command of the class runs again.
    auto third = Command::command<LoginCommand>();
    CommandManage::excuteCommand(third, Command::CallBackBlock());
    EXPECT_EQ(third->executions, 1);
}

TEST_F(CommandManageTest, ClassFamiliesBlockDownwardsOnly)
{
    auto parent = Command::command<LoginCommand>();
    CommandManage::excuteCommand(parent, Command::CallBackBlock());
    auto child = Command::command<SilentLoginCommand>();
    CommandManage::excuteCommand(child, Command::CallBackBlock());
    EXPECT_EQ(child->executions, 1) << "a parent-class command does not block a subclass";

    // Without this reset the parent from the first half would still be running and would itself
    // block newParent, so the check below would prove nothing about subclasses.
    CommandManage::sharedInstance().reset();
    auto runningChild = Command::command<SilentLoginCommand>();
    CommandManage::excuteCommand(runningChild, Command::CallBackBlock());
    auto newParent = Command::command<LoginCommand>();
    CommandManage::excuteCommand(newParent, Command::CallBackBlock());
    EXPECT_EQ(newParent->executions, 0) << "a running subclass instance is a command of the class";

    auto other = Command::command<OtherCommand>();
    CommandManage::excuteCommand(other, Command::CallBackBlock());
    // The two are runningChild and other; newParent was refused and never joined the list.
    EXPECT_EQ(CommandManage::sharedInstance().commandQueue().size(), 2u);
}

TEST_F(CommandManageTest, CancelAfterDoneSilencesButStillLeavesTheList)
{
    auto command = Command::command<LoginCommand>();
    auto observer = std::make_shared<Observer>();
    CommandManage::excuteCommand(command, observer);
    command->done();
    // The finish is queued but not yet delivered. Cancelling in this gap must silence the observer
    // without leaving the command stuck on the list.
    CommandManage::cancelCommand(command);
    runMainUntilIdle();
    EXPECT_EQ(observer->finished, 0);
    EXPECT_TRUE(CommandManage::sharedInstance().commandQueue().empty());
}

TEST_F(CommandManageTest, OwnCancelKeepsBlockingUntilDone)
{
    auto command = Command::command<LoginCommand>();
    CommandManage::excuteCommand(command, Command::CallBackBlock());
    // Cancelling on the command itself does not take it off the manager's list, so the next login
    // command is refused until done() has been handled.
    command->cancel();
    auto blocked = Command::command<LoginCommand>();
    CommandManage::excuteCommand(blocked, Command::CallBackBlock());
    EXPECT_EQ(blocked->executions, 0);
    command->done();
    runMainUntilIdle();
    EXPECT_EQ(CommandManage::isExcuteingCommand<LoginCommand>(), nullptr);
}

TEST_F(CommandManageTest, DelegatesAndObserverCancellation)
{
    auto silent = std::make_shared<Observer>();
    silent->answers = false;
    auto command = Command::command<LoginCommand>();
    int calls = 0;
    CommandManage::sharedInstance().startCommand(command, silent);
    // A block may be added after the start, and it works beside a delegate: here the delegate is
    // skipped and the block still runs.
    command->setCallBackBlock([&](const std::shared_ptr<Command>&) { ++calls; });
    command->done();
    runMainUntilIdle();
    EXPECT_EQ(silent->finished, 0) << "a delegate that does not answer is skipped";
    EXPECT_EQ(calls, 1);

    auto observer = std::make_shared<Observer>();
    auto watched = Command::command<LoginCommand>();
    CommandManage::excuteCommand(watched, observer);
    watched->done();
    watched->done();
    runMainUntilIdle();
    EXPECT_EQ(observer->finished, 2) << "a delegate is told at each done()";

    auto mine = Command::command<LoginCommand>();
    auto others = Command::command<OtherCommand>();
    auto otherObserver = std::make_shared<Observer>();
    CommandManage::excuteCommand(mine, observer);
    CommandManage::excuteCommand(others, otherObserver);
    // The watched command has already left the list, so only mine goes. It goes at once, with no
    // turn of the main queue.
    CommandManage::cancelCommandByObserver(observer);
    auto queue = CommandManage::sharedInstance().commandQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0], others);
    // Command is the base of them all, so matching by class with subclasses included clears the
    // rest.
    CommandManage::cancelCommandByClass<Command>();
    EXPECT_TRUE(CommandManage::sharedInstance().commandQueue().empty());
}

} // namespace
