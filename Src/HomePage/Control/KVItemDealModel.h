#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}
class KVHomeItemDTO;

// The dispatcher of app items, in its least form: a native item code pushes its feature's page (known
// by class name) onto the source page's navigation controller, so a protected page goes through the
// login there; the red-packet item pushes its page route. Codes whose features are web pages or other
// tabs open nothing yet. Main thread.
class KVItemDealModel {
public:
    // The item record, the page that shows it and its kind.
    void itemDealWithDto(const KVHomeItemDTO& item,
        const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType);

    std::shared_ptr<platform::ui::ViewController> viewController() const { return viewController_.lock(); }
    const std::string& vcType() const { return vcType_; }

    // The page class a native code opens; empty for the others.
    static std::string pageClassNameForCode(const std::string& code);
    static constexpr const char* kRedPaperHomeURL = "Plumora://KVRedPaper/HomePage";

private:
    std::weak_ptr<platform::ui::ViewController> viewController_;
    std::string vcType_;
};
