#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <functional>
#include <memory>
#include <string>

// The pages of other features the shell opens by class name (the protected pages, the tab roots, the
// bound-phone and real-name pages, the pages without a navigation bar), as titled named pages until
// their features are built. registerAll() registers each class with its title; it is idempotent.
class KVNeighbourPages {
public:
    static void registerAll();
    // A new page of a registered class (a stand-in, or the real page registered over it); none for an
    // unknown name.
    static std::shared_ptr<platform::ui::ViewController> page(const std::string& className);
};

// The page that binds a phone to the signed-in account after a login. Its block receives "1" once the
// phone was bound and "0" when the user leaves without binding (its two buttons, "绑定" and "暂不绑定").
class ForcedBoundPhoneViewController : public KVNamedPage {
public:
    using Result = std::function<void(const std::string& result)>;
    static std::shared_ptr<ForcedBoundPhoneViewController> create();

    void receiveObject(Result block) { result_ = std::move(block); }
    void finishWithResult(const std::string& result);

protected:
    ForcedBoundPhoneViewController();
    void viewDidLoad() override;

private:
    Result result_;
};
