#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::testing {
class UIDriver;
}
namespace platform::ui {
class ViewController;
}

// A walk over every page of the running app for a gallery: the demo user signs in, each tab of the tab
// bar is tapped as a finger would, then every registered page class that can be made without
// arguments and every page a registered app route opens is shown on the selected tab's navigation
// stack, each alone; last the payment component's pages along the roads the host names, from a demo
// order. One PNG per page and an index.html with the page's class, its title, the path
// taken and the layout check's findings; pages that cannot be shown are listed with the reason, and
// the named pages of features not built yet apart. A page fails the tour when making or showing it
// throws, when its view renders as one flat colour, when the layout check finds anything on it, or
// when it leaves something behind once the tour went back (an alert its buttons do not dismiss, a
// sheet, the keyboard, a presented page, an overlay or window over the tab bar). Runs on the manual
// clock.
class WalletHostTour {
public:
    struct Page {
        std::string className;
        std::string title;
        std::string path;
        std::string picture; // file name in the tour's folder; empty when not shown
        std::string note; // why it was not shown, or what went wrong
        std::vector<std::string> findings; // the layout check's
        bool failed = false;
        bool notBuilt = false; // a named page of a feature not built yet: shows only its name
    };

    // A road into the payment component: a demo order handed to it, then the texts a person taps one
    // after the other ("id=…" for a control by its accessibility id, "type=…" for the text typed into
    // what has the keyboard, kScrollStep to scroll the list in the middle of the screen down); each page
    // reached is pictured and judged like the others, unless the step is one on the way only (a field
    // focused, a number typed).
    static constexpr const char* kScrollStep = "scroll";
    struct RoadStep {
        RoadStep(std::string what, bool pictured = true)
            : action(std::move(what))
            , picture(pictured)
        {
        }
        RoadStep(const char* what, bool pictured = true)
            : RoadStep(std::string(what), pictured)
        {
        }
        // Types what `text` gives when the step comes (a code the back end has only just sent).
        static RoadStep typing(std::string label, std::function<std::string()> text)
        {
            RoadStep step("type=" + label, false);
            step.typed = std::move(text);
            return step;
        }
        // The step must bring up a page of this class (its name as the gallery gives it).
        static RoadStep leadingTo(std::string what, std::string pageClass)
        {
            RoadStep step(std::move(what));
            step.leadsTo = std::move(pageClass);
            return step;
        }
        std::string action;
        bool picture;
        std::function<std::string()> typed;
        std::string leadsTo;
    };
    struct PaymentRoad {
        std::string name;
        std::vector<RoadStep> taps;
    };

    // A road of the app's own pages, walked from the tab bar as `loginName` (empty: signed out), with
    // the same steps as the payment roads plus "alert=…" (a button of the alert in front),
    // "drag=X,Y X,Y …" (a finger along the points), "delete=N" (N characters deleted backwards) and
    // "return" (the keyboard's return key).
    struct AppRoad {
        std::string name;
        std::string loginName;
        std::string password;
        std::vector<RoadStep> taps;
    };

    WalletHostTour(platform::testing::UIDriver& driver, std::function<bool(std::string*)> signIn);

    // The roads walked after the app's own pages: `open` hands a new demo order for the road (by its
    // name) to the component (false with a message when it could not), `close` gives it up and takes
    // the component's pages away.
    void setPaymentRoads(std::function<bool(const std::string& road, std::string*)> open,
        std::function<void(const std::string& road)> close, std::vector<PaymentRoad> roads);

    // The roads walked last: `signInAs` signs the road's account in (or out, for an empty name).
    void setAppRoads(
        std::function<bool(const std::string& loginName, const std::string& password, std::string*)> signInAs,
        std::vector<AppRoad> roads);

    // Walks the app and writes `folder`; false (with every failure in `failure`) when a page failed.
    bool run(const std::string& folder, std::string* failure);

    // Findings of the layout check are listed (and printed) but fail nothing: for work in progress.
    void setCheckOnly(bool checkOnly) { checkOnly_ = checkOnly; }
    // Called with each finding as it is made (the host prints them).
    void setFindingReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }
    // Tells a page made by its class name alone that lacks what its callers hand it (a web page without
    // its address): such a page is listed with the reason, not shown blank.
    void setLacksItsArguments(std::function<bool(const platform::ui::ViewController&)> lacks)
    {
        lacksItsArguments_ = std::move(lacks);
    }

    const std::vector<Page>& pages() const { return pages_; }
    std::size_t shownCount() const;
    std::size_t skippedCount() const;

    // Seconds of the clock a shown page is given to settle (load, animate) before its picture.
    static constexpr double kSettleSeconds = 2;

private:
    void visitTabs(const std::string& folder);
    void visitRegisteredClasses(const std::string& folder);
    void visitRoutes(const std::string& folder);
    void visitPaymentRoads(const std::string& folder);
    void visitAppRoads(const std::string& folder);
    // Takes a road's steps one after the other, picturing the pages they reach.
    void walkSteps(const std::string& roadName, std::string path, const std::vector<RoadStep>& steps,
        const std::string& folder);
    // Shows a made page on the selected tab's stack, records it and goes back to the tab's root.
    void showPushed(
        Page page, const std::shared_ptr<platform::ui::ViewController>& made, const std::string& folder);
    // Back to the tab bar's root as a person would (alerts answered, presented pages closed, the stack
    // popped, editing ended); what is still on the screen then fails the page that left it and is
    // cleared away, so the next page is shown alone.
    void backToRoot(const std::string& leftBy);
    // Pictures the page in front and checks it; answers false when it failed.
    bool record(Page page, const std::string& folder);
    // Taps the buttons of the alerts in front until none is left; false when one stays.
    bool dismissAlerts(std::string* left);
    void writeIndex(const std::string& folder) const;

    platform::testing::UIDriver& driver_;
    std::function<bool(std::string*)> signIn_;
    std::vector<Page> pages_;
    bool checkOnly_ = false;
    std::set<const void*> baseline_; // the tab bar view's own subviews, seen after the launch
    std::function<void(const std::string&)> report_;
    std::function<bool(const platform::ui::ViewController&)> lacksItsArguments_;
    std::function<bool(const std::string&, std::string*)> openPayment_;
    std::function<void(const std::string&)> closePayment_;
    std::vector<PaymentRoad> paymentRoads_;
    std::function<bool(const std::string&, const std::string&, std::string*)> signInAs_;
    std::vector<AppRoad> appRoads_;
};
