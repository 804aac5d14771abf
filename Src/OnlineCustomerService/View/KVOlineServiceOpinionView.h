#pragma once

#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class Button;
}
class KVOlineServiceOpinionView;

class KVOlineServiceOpinionViewDelegate {
public:
    virtual ~KVOlineServiceOpinionViewDelegate() = default;
    // 0 "满意", 1 "不满意", 2 "结束对话".
    virtual void opinionActionWithType(std::int32_t type, KVOlineServiceOpinionView& view) = 0;
};

// The dimmed full-screen sheet of the human-agent chat: 0 asks for a rating (card 180 high), 1 confirms
// leaving (153), 2 both (224). A tap on the sheet outside the buttons closes it without a report; a rating
// in a sheet of type 0 closes it first, in types 1 and 2 it stays open; "结束对话" closes it and reports 2.
class KVOlineServiceOpinionView : public platform::ui::View {
public:
    static std::shared_ptr<KVOlineServiceOpinionView> initWithType(std::int32_t type);

    std::int32_t opinionViewType() const { return opinionViewType_; }
    void setDelegate(std::weak_ptr<KVOlineServiceOpinionViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void setButtonEnable(bool enabled);
    // The card's height for a type; 0 for a type without a card.
    static double cardHeight(std::int32_t type);

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& goodButton() const { return goodButton_; }
    const std::shared_ptr<platform::ui::Button>& notGoodButton() const { return notGoodButton_; }

protected:
    explicit KVOlineServiceOpinionView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void report(std::int32_t type);
    void build();

    std::int32_t opinionViewType_ = 0;
    std::weak_ptr<KVOlineServiceOpinionViewDelegate> delegate_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Button> goodButton_;
    std::shared_ptr<platform::ui::Button> notGoodButton_;
};
