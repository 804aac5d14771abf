#pragma once

#include <functional>
#include <memory>

class CommonViewController;
class KVProtocolNavigationController;

// The pay-password feature's recovery, for the settings pages of other features: it asks which
// recovery the kind of password (1 six-digit, 2 pay password) takes, then presents its first page in
// a new flow controller over the page, after `configure` gave the flow its result delegates. The
// feature's recovery is installed at launch, so the pages reach it here without including the
// feature's pages; not installed, nothing starts. Main thread.
class KVPayPasswordEntries {
public:
    using Configure = std::function<void(KVProtocolNavigationController& flow)>;
    using Recovery = std::function<void(
        const std::shared_ptr<CommonViewController>& page, long kind, Configure configure)>;

    static void install(Recovery recovery);
    static void startRecovery(
        const std::shared_ptr<CommonViewController>& page, long kind, Configure configure);
};
