#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class ScrollView;
} // namespace platform::ui

class KVRedPaperSegmentViewDelegate {
public:
    virtual ~KVRedPaperSegmentViewDelegate() = default;
    // A segment was tapped; the view's `segindex` still holds the previous selection during the call.
    virtual void segmentedControlSelectAtIndex(long index) = 0;
};

// The task hall's segment bar: one button per title, an underline under the selected one and, with
// exactly three titles (the sort bar), an arrow per title that a re-tap of the selected segment flips
// between down ("YES") and up ("NO"). Five-title bars keep the same bookkeeping without arrows.
class KVRedPaperSegmentView : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperSegmentView> initWithOriginY(double originY,
        const std::vector<std::string>& titles, std::weak_ptr<KVRedPaperSegmentViewDelegate> delegate);

    long segindex() const { return segindex_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& array4Btn() const { return array4Btn_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& arrayImage() const { return arrayImage_; }
    const std::vector<std::string>& arrayImageBool() const { return arrayImageBool_; }
    const std::shared_ptr<platform::ui::View>& bottomLineView() const { return bottomLineView_; }
    // The arrow picture each segment shows (empty names for none yet).
    std::vector<std::string> arrowImageNames() const { return arrowNames_; }

    // What a tap on segment `t` does.
    void segmentedControlChange(long t);

protected:
    explicit KVRedPaperSegmentView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build(const std::vector<std::string>& titles);
    void showArrow(std::size_t k, const std::string& name);

    std::weak_ptr<KVRedPaperSegmentViewDelegate> delegate_;
    long segindex_ = 0;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<platform::ui::Button>> array4Btn_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> arrayImage_;
    std::vector<std::string> arrayImageBool_;
    std::vector<std::string> arrowNames_;
    std::shared_ptr<platform::ui::View> bottomLineView_;
};
