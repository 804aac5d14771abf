#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Application/TabBar/KVCustomTabbarItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KVCustomTabBar;
class KVTabBarDataSource;

class KVCustomTabBarDelegate {
public:
    virtual ~KVCustomTabBarDelegate() = default;
    virtual void tabBarDidPressItem(KVCustomTabBar& bar, KVCustomTabbarItem& item, long index) = 0;
};

// The app's own tab bar, laid over the system bar at its full size: a white background with a thin
// grey top line and one item per tab of KVTabBarDataSource. Exactly one item is selected; choosing a
// tab by index reports the tab's click code to the monitoring (every call, also for the tab already
// selected). The home layout's navigation icons restyle the items (titles, icons, the selected title
// colour) until the next restyling. Main thread.
class KVCustomTabBar : public platform::ui::View, public KVCustomTabBarItemDelegate {
public:
    using EventRecorder = std::function<void(
        const std::string& eventID, const platform::Value& keys, const platform::Value& values)>;

    static std::shared_ptr<KVCustomTabBar> initWithFrame(const platform::gfx::Rect& frame);
    ~KVCustomTabBar() override;

    void setDelegate(std::weak_ptr<KVCustomTabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<KVCustomTabbarItem> selectedItem() const { return selectedItem_.lock(); }
    void setSelectedItem(const std::shared_ptr<KVCustomTabbarItem>& item);
    // Reports the tab's click code, then selects its item. The index must lie within the items.
    void setSelectedItemIndex(long index);
    const std::vector<std::shared_ptr<KVCustomTabbarItem>>& tabbarItems() const { return tabbarItems_; }
    const std::shared_ptr<KVTabBarDataSource>& dataSource() const { return dataSource_; }

    // "tabhome" 0, "tabfinance" 1, "tablife" 2, "tabinfo" 3, "tabmine" 4; anything else -1.
    static long getIndexWithName(const platform::Value& name);
    // The server's navigation icons ("appFunction", "appFunctionName", "appPicUrl", "appPicSelectedUrl",
    // "fontColor"), in order; an entry naming no tab ends the walk.
    void updateSuviewsWithIconsInfoArray(const platform::Value& icons);

    // KVCustomTabBarItemDelegate
    void selectTabBarItem(KVCustomTabbarItem& item) override;

    // Where the click events go: the monitoring façade unless replaced (tests).
    static void setEventRecorder(EventRecorder recorder);

protected:
    explicit KVCustomTabBar(const platform::gfx::Rect& frame);
    void didMoveToSuperview() override;

private:
    void initSubViews();
    void setServerIcon(long index, const std::string& address, unsigned state);

    std::weak_ptr<KVCustomTabBarDelegate> delegate_;
    std::weak_ptr<KVCustomTabbarItem> selectedItem_;
    std::shared_ptr<KVTabBarDataSource> dataSource_;
    std::vector<std::shared_ptr<KVCustomTabbarItem>> tabbarItems_;
};
