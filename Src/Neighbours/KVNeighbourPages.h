#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <cstdint>
#include <memory>
#include <string>

// The pages of other features the shell opens by class name (the protected pages, the tab roots, the
// real-name pages, the pages without a navigation bar): each feature registers its real page over these
// at launch, so a titled stand-in is only what a class nobody registered makes (a test that links one
// feature alone). registerAll() registers each class with its title; it is idempotent.
class KVNeighbourPages {
public:
    static void registerAll();
    // A new page of a registered class (a stand-in, or the real page registered over it); none for an
    // unknown name.
    static std::shared_ptr<platform::ui::ViewController> page(const std::string& className);
    // A new bill list on one kind of bill (0 all), for the features the bills feature itself lists and
    // so may not include.
    static std::shared_ptr<platform::ui::ViewController> billList(std::int64_t kind);
};
