/*
 * Checks the shared message composer, which records what it is asked to compose and waits to be
 * told the outcome. A successful compose makes the recipients and body readable, and finish then
 * passes a result to the callback given with them. The composer outlives a test, so the fixture
 * resets it afterwards.
 */
#include "Platform/Device/MessageComposer.h"

#include <gtest/gtest.h>

namespace {

using platform::device::MessageComposer;
using platform::device::MessageComposeResult;

class MessageComposerTest : public ::testing::Test {
protected:
    void TearDown() override { MessageComposer::shared().reset(); }
};

TEST_F(MessageComposerTest, ADeviceThatCannotSendTextsComposesNothing)
{
    auto& composer = MessageComposer::shared();
    // A reset leaves the composer unable to send texts, so compose refuses and finish finds no
    // message to end.
    composer.reset();
    int called = 0;
    EXPECT_FALSE(composer.compose({ "95555" }, "CC", [&](MessageComposeResult) { ++called; }));
    EXPECT_FALSE(composer.isComposing());
    EXPECT_FALSE(composer.finish(MessageComposeResult::Sent));
    EXPECT_EQ(called, 0);
}

TEST_F(MessageComposerTest, TheComposedMessageIsRecordedAndItsResultFedBackOnce)
{
    auto& composer = MessageComposer::shared();
    composer.setCanSendText(true);
    std::vector<MessageComposeResult> results;
    ASSERT_TRUE(composer.compose(
        { "95555", "10086" }, "CC#5678", [&](MessageComposeResult r) { results.push_back(r); }));
    EXPECT_TRUE(composer.isComposing());
    EXPECT_EQ(composer.recipients(), (std::vector<std::string> { "95555", "10086" }));
    EXPECT_EQ(composer.body(), "CC#5678");
    EXPECT_TRUE(composer.finish(MessageComposeResult::Cancelled));
    EXPECT_FALSE(composer.finish(MessageComposeResult::Sent)) << "one result per message";
    // Only the first result arrives; the refused second finish adds nothing to the list.
    EXPECT_EQ(results, std::vector<MessageComposeResult> { MessageComposeResult::Cancelled });
}

} // namespace
