#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

class KVSegmentView;

class KVSegmentViewDelegate {
public:
    virtual ~KVSegmentViewDelegate() = default;
    virtual void segmentView(KVSegmentView& segmentView, long didSelectedSegmentAtIndex)
    {
        (void)segmentView, (void)didSelectedSegmentAtIndex;
    }
};

// A row of equal buttons (each 0.484375 of the screen's width, 35 high) of which one is selected, with
// left, middle and right images by position; fewer than two titles make one full-width banner button
// that nothing selects. The first button is selected as the row is built. Setting an equal array of
// titles keeps the buttons and the selection.
class KVSegmentView : public platform::ui::View {
public:
    static std::shared_ptr<KVSegmentView> initWithTitles(const std::vector<std::string>& titles);

    void setTitles(const std::vector<std::string>& titles);
    const std::vector<std::string>& titles() const { return titles_; }
    void setDelegate(std::weak_ptr<KVSegmentViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<KVSegmentViewDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<platform::ui::Button>& currentBtn() const { return currentBtn_; }
    void btnDown(platform::ui::Button& sender);

    static platform::gfx::Color normalTitleColor();

protected:
    KVSegmentView()
        : View({})
    {
    }

private:
    std::shared_ptr<platform::ui::Button> currentBtn_;
    std::vector<std::string> titles_;
    bool hasTitles_ = false;
    std::weak_ptr<KVSegmentViewDelegate> delegate_;
};
