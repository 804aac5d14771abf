#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ScrollView;
}

// The header base of the app's second pull-to-refresh control: a view above a scroll view's content
// with the states idle, pulling (released now it refreshes), refreshing, will-refresh and no-more-data,
// and the hooks its subclasses override (each calling the base first): prepare once, placeSubviews at
// every layout, the state setter, the pulling fraction and the scroll view's content-offset changes.
// Once attached, the header watches its scroll view's offset and drag ends itself; an owner that
// still forwards scrollViewDidScroll / scrollViewDidEndDragging for the attached scroll view does no
// harm (an event the header has already seen is not handled twice). A refresh runs the refreshing
// block and opens the header's height above the content until endRefreshing, which stores the date
// under `lastUpdatedTimeKey`.
class KVRefreshHeader : public platform::ui::View {
public:
    enum State { Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };
    static constexpr double DefaultHeight = 54;
    static constexpr const char* DefaultLastUpdatedTimeKey = "KVRefreshHeaderLastUpdatedTimeKey";

    template <class T> static std::shared_ptr<T> headerWithRefreshingBlock(std::function<void()> block)
    {
        std::shared_ptr<T> header(new T());
        header->refreshingBlock_ = std::move(block);
        header->prepare();
        return header;
    }

    // Puts the header above the scroll view's content (added as its subview).
    void attachToScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView);
    ~KVRefreshHeader() override;
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_.lock(); }

    State state() const { return state_; }
    virtual void setState(State state);
    double pullingPercent() const { return pullingPercent_; }
    virtual void setPullingPercent(double percent);
    bool automaticallyChangeAlpha() const { return automaticallyChangeAlpha_; }
    void setAutomaticallyChangeAlpha(bool change) { automaticallyChangeAlpha_ = change; }
    const std::string& lastUpdatedTimeKey() const { return lastUpdatedTimeKey_; }
    virtual void setLastUpdatedTimeKey(std::string key) { lastUpdatedTimeKey_ = std::move(key); }
    double height() const { return frame().size.height; }
    void setHeight(double height);

    void beginRefreshing();
    void endRefreshing();

    // For owners that forward their scroll view's calls (or a scroll view the header is not attached to).
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView);
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView);

protected:
    KVRefreshHeader();
    virtual void prepare();
    virtual void placeSubviews() { }
    // The change record has "new" and "old", each a point {"x", "y"}.
    virtual void scrollViewContentOffsetDidChange(const platform::Value& change) { (void)change; }
    void layoutSubviews() override;

private:
    void detach();
    void handleScroll(platform::ui::ScrollView& scrollView, platform::gfx::Point oldOffset);
    void handleDragEnd();

    std::function<void()> refreshingBlock_;
    std::weak_ptr<platform::ui::ScrollView> scrollView_;
    State state_ = Idle;
    double pullingPercent_ = 0;
    bool automaticallyChangeAlpha_ = false;
    std::string lastUpdatedTimeKey_ = DefaultLastUpdatedTimeKey;
    platform::gfx::Point lastOffset_;
    double insetBeforeRefresh_ = 0;
    std::uint64_t offsetObserver_ = 0;
    std::uint64_t dragEndObserver_ = 0;
    // Set when a drag end was handled, cleared by the next move under the finger: a forwarded
    // end of the same drag is then known as seen.
    bool dragEndHandled_ = false;
};
