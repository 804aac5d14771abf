#pragma once

#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {
class Label;
class ScrollView;
} // namespace platform::ui

// The load-more footer base of the app's second pull-to-refresh control, beside KVRefreshHeader: a
// strip under a scroll view's content with a title per state. It refreshes by itself (runs the
// block) when the user scrolls to the end of the content while idle, or when it is tapped; the owner
// ends with endRefreshing (idle again), or endRefreshingWithNoMoreData (no more data: it stays quiet
// until resetNoMoreData). Subclasses override prepare (the titles) and placeSubviews, calling the base.
class KVRefreshAutoStateFooter : public platform::ui::View {
public:
    enum State { Idle = 1, Refreshing = 3, NoMoreData = 5 };
    static constexpr double DefaultHeight = 44;

    template <class T> static std::shared_ptr<T> footerWithRefreshingBlock(std::function<void()> block)
    {
        std::shared_ptr<T> footer(new T());
        footer->refreshingBlock_ = std::move(block);
        footer->prepare();
        return footer;
    }
    ~KVRefreshAutoStateFooter() override;

    // Puts the footer under the scroll view's content (added as its subview) and follows its scrolling.
    void attachToScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView);
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_.lock(); }

    State state() const { return state_; }
    virtual void setState(State state);
    // Ignored for an absent title.
    void setTitle(const std::optional<std::string>& title, State state);
    std::string titleForState(State state) const;
    const std::shared_ptr<platform::ui::Label>& stateLabel();

    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

protected:
    KVRefreshAutoStateFooter();
    virtual void prepare();
    virtual void placeSubviews();
    void layoutSubviews() override;

private:
    void detach();
    void follow(platform::ui::ScrollView& scrollView);

    std::function<void()> refreshingBlock_;
    std::weak_ptr<platform::ui::ScrollView> scrollView_;
    State state_ = Idle;
    std::map<int, std::string> titles_;
    std::shared_ptr<platform::ui::Label> stateLabel_;
    std::uint64_t offsetObserver_ = 0;
};
