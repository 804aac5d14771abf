#pragma once

#include "KVCommonLibs/KVBase/View/KVRefreshHeader.h"

#include <memory>

class KVActivityIndicatorView;

// The coloured refresh header of the home, life and assets tabs: a blue area fills everything pulled
// open above the content, its white spinner is revealed like a clock hand while the pull is short of
// the threshold, shown whole once pulling and spins while refreshing. The spinner keeps 15 points
// below the top of the opened area. 50 points high.
class KVDIYRefreshHeader : public KVRefreshHeader {
public:
    static constexpr double HeaderHeight = 50;

    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::View>& maskView() const { return maskView_; }
    const std::shared_ptr<KVActivityIndicatorView>& loading() const { return loading_; }
    platform::gfx::Point newPoint() const { return newPoint_; }
    platform::gfx::Point oldPoint() const { return oldPoint_; }

    void setState(State state) override;
    void setPullingPercent(double percent) override;

protected:
    friend class KVRefreshHeader;
    KVDIYRefreshHeader() = default;
    void prepare() override;
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange(const platform::Value& change) override;

private:
    void placeSpinner();

    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::View> maskView_;
    std::shared_ptr<KVActivityIndicatorView> loading_;
    platform::gfx::Point newPoint_;
    platform::gfx::Point oldPoint_;
};
