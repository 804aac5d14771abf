#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class BarButtonItem;
class View;

// What a page shows in the navigation bar while it is on top: a title or title view, the left and
// right bar button items, and what the page below shows as its back button. Changes reach the bar
// that shows the item at once. Owned by its view controller.
class NavigationItem {
public:
    static std::shared_ptr<NavigationItem> create(std::string title = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }

    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    // What the next page's back button shows for this page (its title when absent).
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // A text for the back button of the next page without making an item.
    const std::string& backTitle() const { return backTitle_; }
    void setBackTitle(std::string title);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // The bar showing this item hears of every change through this.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    NavigationItem() = default;
    void notify() const
    {
        if (changed_)
            changed_();
    }

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::string prompt_;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
    std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
    std::shared_ptr<BarButtonItem> backItem_;
    std::string backTitle_;
    bool hidesBackButton_ = false;
    std::function<void()> changed_;
};

} // namespace platform::ui
