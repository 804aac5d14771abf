#pragma once

#include "Src/HomePage/Model/KVHomeDataService.h"

#include <functional>
#include <memory>

// How a tab loads its floors, the same for both tabs: without a usable stored version it asks for the
// layout; with a version but no cache file it asks for the layout and removes the stored version at
// once; otherwise it asks for the version and shows the cached floors when it matches (as integers) or
// the version request fails, and asks for the layout when it differs. A failed layout request clears
// the floors shown. The page redraws in the block. Main thread.
class KVHomeFloorLoader : public std::enable_shared_from_this<KVHomeFloorLoader> {
public:
    static std::shared_ptr<KVHomeFloorLoader> create(const KVHomeDataService::Tab& tab);

    // Runs the protocol once; `redraw` is called each time the floors changed and `finished` exactly
    // once when the run ends (cached floors shown, new floors, or failure), after any redraw.
    void loadFloors(std::function<void()> redraw, std::function<void()> finished = {});
    const KVHomeDataService::Floors& floors() const { return floors_; }

private:
    explicit KVHomeFloorLoader(const KVHomeDataService::Tab& tab)
        : tab_(tab)
    {
    }
    void sendLayoutRequest();
    void showCachedFloors();

    KVHomeDataService::Tab tab_;
    KVHomeDataService::Floors floors_;
    void finishRun();

    std::function<void()> redraw_;
    std::function<void()> finished_;
};
