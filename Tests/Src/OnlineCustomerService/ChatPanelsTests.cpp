// The chat's attachment and common-question panels on their own: the items in their order with the
// numbers they report, and a tapped question reported once with its row deselected.

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Src/OnlineCustomerService/View/KVFAQView.h"
#include "Src/OnlineCustomerService/View/KVOnlineAtachmentView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PanelRecorder : public KVOnlineAtachmentViewDelegate, public KVFAQViewDelegate {
public:
    void selectAtachmentType(int type) override { types.push_back(type); }
    void selectFAQString(const std::string& question) override { questions.push_back(question); }
    std::vector<int> types;
    std::vector<std::string> questions;
};

using ChatPanelsTest = platform::testing::PlatformTest;

TEST_F(ChatPanelsTest, TheAttachmentItemsReportZeroOneAndTwoInTheirOrder)
{
    auto panel = KVOnlineAtachmentView::create({ { 0, 0 }, { 320, 115 } });
    auto recorder = std::make_shared<PanelRecorder>();
    panel->setDelegate(recorder);
    std::vector<std::string> captions;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons;
    for (const auto& view : panel->subviews()) {
        if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(view))
            buttons.push_back(button);
        else if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view))
            captions.push_back(label->text());
    }
    EXPECT_EQ(captions, (std::vector<std::string> { "图片", "拍照", "常见问题" }));
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->tag(), 100 + static_cast<long>(i));
        EXPECT_EQ(buttons[i]->frame(), (platform::gfx::Rect { { 86.0 * i + 14, 14 }, { 58, 58 } }));
        buttons[i]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    }
    EXPECT_EQ(recorder->types, (std::vector<int> { 0, 1, 2 }));
    // Without a listener a tap reports nothing and does not fail.
    panel->setDelegate({});
    buttons[0]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    EXPECT_EQ(recorder->types.size(), 3u);
}

TEST_F(ChatPanelsTest, ATappedQuestionIsReportedAndItsRowDeselected)
{
    auto panel = KVFAQView::create({ { 0, 0 }, { 320, 176 } });
    auto recorder = std::make_shared<PanelRecorder>();
    panel->setDelegate(recorder);
    const auto questions = KVFAQView::artificialQuestions();
    ASSERT_GE(questions.size(), 2u) << "the resource lists the common questions";
    EXPECT_EQ(panel->questions(), questions);
    auto table = panel->myTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), static_cast<long>(questions.size()));
    table->selectRowAtIndexPath(
        platform::ui::IndexPath(1, 0), false, platform::ui::TableViewScrollPosition::None);
    panel->didSelectRowAtIndexPath(*table, platform::ui::IndexPath(1, 0));
    EXPECT_EQ(recorder->questions, std::vector<std::string> { questions[1] });
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

} // namespace
