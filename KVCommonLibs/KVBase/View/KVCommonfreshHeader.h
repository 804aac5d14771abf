#pragma once

#include "KVCommonLibs/KVBase/View/KVcommonRefreshStateHeader.h"
#include "Platform/UI/ActivityIndicatorView.h"

#include <memory>

namespace platform::ui {
class ImageView;
}

// The app's ordinary refresh header: the state texts plus an arrow that turns while pulling and a
// spinner while refreshing; after a refresh the spinner fades out before the arrow comes back.
class KVCommonfreshHeader : public KVcommonRefreshStateHeader {
public:
    const std::shared_ptr<platform::ui::ImageView>& arrowView();
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingView();
    platform::ui::ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(platform::ui::ActivityIndicatorViewStyle style);

    void setState(State state) override;

protected:
    friend class KVRefreshHeader;
    KVCommonfreshHeader() = default;
    void prepare() override;
    void placeSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> arrowView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingView_;
    platform::ui::ActivityIndicatorViewStyle style_ = platform::ui::ActivityIndicatorViewStyle::Gray;
};
