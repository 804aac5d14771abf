#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}
class CompleteInfoDelegate;

// The real-name feature's entries that other features use: the gate of the pages that need an
// activated, verified account, the first page of a real-name flow, the real-name home page, the
// identity-card page in a verify mode and the senior real-name page under a title. The real-name feature owns
// them and installs them when its pages are registered, so the features reach them here without including its
// pages. An entry not installed does nothing (a flow has no first page). Main thread.
class KVRealNameEntries {
public:
    using Gate = std::function<void(const std::shared_ptr<platform::ui::ViewController>& page,
        const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate)>;
    using FlowRoot = std::function<std::shared_ptr<platform::ui::ViewController>(unsigned long type)>;
    using Opener = std::function<void(const std::shared_ptr<platform::ui::ViewController>& opener)>;

    using IdentityPage = std::function<std::shared_ptr<platform::ui::ViewController>(int verifyMode)>;
    using SeniorPage = std::function<std::shared_ptr<platform::ui::ViewController>(
        const std::string& title, bool pushType)>;

    static void install(Gate gate, FlowRoot flowRoot, Opener homeOpener);
    static void setIdentityPage(IdentityPage maker);
    static void setSeniorRealNamePage(SeniorPage maker);
    // Signed out: login first, then the check; otherwise the review tip or the real-name alert, whose
    // flow reports to the delegate (the page itself where none is given) with the key in its data.
    static void doWhenAccountNotActive(const std::shared_ptr<platform::ui::ViewController>& page,
        const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate = {});
    // The first page of a real-name flow: type 2 the identity-card page, type 1 the bound-phone page
    // first where the user has none; none for another type.
    static std::shared_ptr<platform::ui::ViewController> rootViewControllerWithType(unsigned long type);
    // Asks for the user's real-name state and pushes the real-name home page on the opener's stack.
    static void openRealNameHome(const std::shared_ptr<platform::ui::ViewController>& opener);
    // A new identity-card page that hands the verify mode on to its bank-card steps; none where the
    // real-name pages are not linked in.
    static std::shared_ptr<platform::ui::ViewController> identityPage(int verifyMode);
    // A new senior real-name page (the certificate photos) under the title, marked as pushed on a
    // stack (its back pops) or not (its back closes the flow); none where the real-name pages are not
    // linked in.
    static std::shared_ptr<platform::ui::ViewController> seniorRealNamePage(
        const std::string& title, bool pushType);
};
