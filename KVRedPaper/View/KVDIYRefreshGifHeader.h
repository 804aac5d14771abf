#pragma once

#include "KVCommonLibs/KVBase/View/KVRefreshHeader.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
struct Size;
} // namespace platform::gfx
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The hall's and the history's pull-to-refresh header: a two-frame animation beside a title per
// state ("下拉刷新数据", "松开立即刷新", "正在刷新数据..."), centred together. While the user pulls, the
// idle frames follow the pulled fraction.
class KVDIYRefreshGifHeader : public KVRefreshHeader {
public:
    using Images = std::vector<std::shared_ptr<platform::gfx::Image>>;

    // Ignored for an absent title.
    void setTitle(const std::optional<std::string>& title, State state);
    // Ignored for absent images; the header becomes the first image's height plus 24.
    void setImages(const std::optional<Images>& images, double duration, State state);
    void setImages(const std::optional<Images>& images, State state);
    static platform::gfx::Size textSizeForText(const std::string& text);

    std::string titleForState(State state) const;
    const std::shared_ptr<platform::ui::ImageView>& gifView();
    const std::shared_ptr<platform::ui::Label>& stateLabel();
    // The image on show when the animation is still; the index among the idle images.
    long shownIdleIndex() const { return shownIdleIndex_; }

    void setState(State state) override;
    void setPullingPercent(double percent) override;

protected:
    friend class KVRefreshHeader;
    KVDIYRefreshGifHeader() = default;
    void prepare() override;
    void placeSubviews() override;

private:
    std::map<int, std::string> stateTitles_;
    std::map<int, Images> stateImages_;
    std::map<int, double> stateDurations_;
    std::shared_ptr<platform::ui::ImageView> gifView_;
    std::shared_ptr<platform::ui::Label> stateLabel_;
    double gifViewWidth_ = 0;
    long shownIdleIndex_ = -1;
};
