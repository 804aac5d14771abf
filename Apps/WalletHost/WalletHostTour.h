#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::testing {
class UIDriver;
}

// A walk over every page of the running app for a gallery: the demo user signs in, each tab of the tab
// bar is tapped as a finger would, then every registered page class that can be made without
// arguments is shown on the selected tab's navigation stack. One PNG per page and an index.html with
// the page's class, its title and the path taken; pages that cannot be shown are listed with the
// reason. A page fails the tour when making or showing it throws, when its view renders as one flat
// colour, or when it leaves an alert in front that its buttons do not dismiss. Runs on the manual clock.
class WalletHostTour {
public:
    struct Page {
        std::string className;
        std::string title;
        std::string path;
        std::string picture; // file name in the tour's folder; empty when not shown
        std::string note; // why it was not shown, or what went wrong
        bool failed = false;
    };

    WalletHostTour(platform::testing::UIDriver& driver, std::function<bool(std::string*)> signIn);

    // Walks the app and writes `folder`; false (with every failure in `failure`) when a page failed.
    bool run(const std::string& folder, std::string* failure);

    const std::vector<Page>& pages() const { return pages_; }
    std::size_t shownCount() const;
    std::size_t skippedCount() const;

    // Seconds of the clock a shown page is given to settle (load, animate) before its picture.
    static constexpr double kSettleSeconds = 2;

private:
    void visitTabs(const std::string& folder);
    void visitRegisteredClasses(const std::string& folder);
    // Pictures the page in front and checks it; answers false when it failed.
    bool record(Page page, const std::string& folder);
    // Taps the buttons of the alerts in front until none is left; false when one stays.
    bool dismissAlerts(std::string* left);
    void writeIndex(const std::string& folder) const;

    platform::testing::UIDriver& driver_;
    std::function<bool(std::string*)> signIn_;
    std::vector<Page> pages_;
};
