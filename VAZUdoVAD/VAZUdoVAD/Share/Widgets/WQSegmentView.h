#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

class WQSegmentView;

class WQSegmentViewDelegate {
public:
    virtual ~WQSegmentViewDelegate() = default;
    virtual void didSelectedSegmentAtIndex(WQSegmentView& segmentView, long index) = 0;
};

// The component's segmented switch: one image-backed button per title, exactly one selected, each
// selection (also of the selected one) reported; a single title is one plain, inactive tab. 35 points
// high; two segments take W x 0.96875 together, W the device width.
class WQSegmentView : public platform::ui::View {
public:
    static std::shared_ptr<WQSegmentView> initWithTitles(std::vector<std::string> titles);

    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(std::vector<std::string> titles);
    void setDelegate(std::weak_ptr<WQSegmentViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void btnDown(const std::shared_ptr<platform::ui::Button>& button);
    const std::shared_ptr<platform::ui::Button>& currentButton() const { return current_; }

protected:
    WQSegmentView();

private:
    std::vector<std::string> titles_;
    bool hasTitles_ = false;
    std::weak_ptr<WQSegmentViewDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> current_;
};
