/*
 * Decides whether a tab shows its cached floors or fetches a new layout, and reports back through
 * the two blocks given to loadFloors. Stored version and cache file are checked first, then the
 * server's version. Each path ends in showCachedFloors or in a reply to sendLayoutRequest, and
 * both close the run through finishRun after any redraw.
 */
#include "Src/HomePage/Model/KVHomeFloorLoader.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Src/HomePage/Model/KVHomeModuleDataCache.h"

namespace {

// The texts "null" and "(null)" count as absent too, so they are not read as a version number.
bool floorLoaderIsNullMarker(const platform::Value& value)
{
    return value.isNull() || (value.isString() && (value.string() == "null" || value.string() == "(null)"));
}

} // namespace

std::shared_ptr<KVHomeFloorLoader> KVHomeFloorLoader::create(const KVHomeDataService::Tab& tab)
{
    return std::shared_ptr<KVHomeFloorLoader>(new KVHomeFloorLoader(tab));
}

void KVHomeFloorLoader::loadFloors(std::function<void()> redraw, std::function<void()> finished)
{
    redraw_ = std::move(redraw);
    finished_ = std::move(finished);
    auto& defaults = platform::UserDefaults::standard();
    const platform::Value stored = defaults.objectForKey(tab_.versionKey);
    if (floorLoaderIsNullMarker(stored)) {
        sendLayoutRequest();
        return;
    }
    auto text = KVHomeModuleDataCache::readDataFromCacheWithPath(tab_.cachePath);
    if (!text || *text == "null" || *text == "(null)") {
        sendLayoutRequest();
        // Removed without waiting for the reply: should the layout request fail, no version is
        // left behind that has no file to go with it.
        defaults.removeObjectForKey(tab_.versionKey);
        return;
    }
    const long long storedVersion = stored.integerValue();
    // The blocks hold the loader weakly, so a page that has let go of it gets neither redraw nor
    // finished from a late reply.
    std::weak_ptr<KVHomeFloorLoader> weak = shared_from_this();
    KVHomeDataService::requestVersion(
        tab_,
        [weak, storedVersion](long long version) {
            auto self = weak.lock();
            if (!self)
                return;
            // Any difference fetches the layout, not just a higher number: with 5 stored, an
            // answer of 4 also does.
            if (version == storedVersion)
                self->showCachedFloors();
            else
                self->sendLayoutRequest();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = weak.lock())
                self->showCachedFloors();
        });
}

// A cache file that cannot be turned into floors shows an empty page, and redraw is called even
// then.
void KVHomeFloorLoader::showCachedFloors()
{
    floors_ = KVHomeModuleDataCache::readDataFromCacheToArrWithPath(tab_.cachePath)
                  .value_or(KVHomeDataService::Floors {});
    if (redraw_)
        redraw_();
    finishRun();
}

void KVHomeFloorLoader::finishRun()
{
    // Taken out first: the block may start the next run.
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished)
        finished();
}

void KVHomeFloorLoader::sendLayoutRequest()
{
    std::weak_ptr<KVHomeFloorLoader> weak = shared_from_this();
    KVHomeDataService::requestLayout(
        tab_,
        [weak](KVHomeDataService::Floors floors) {
            auto self = weak.lock();
            if (!self)
                return;
            // Redraw is skipped only when nothing was shown and nothing came. With three floors
            // shown and none received, the list is emptied and redrawn.
            if (!(floors.empty() && self->floors_.empty())) {
                self->floors_ = std::move(floors);
                if (self->redraw_)
                    self->redraw_();
            }
            self->finishRun();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self)
                return;
            // The cache is not used as a fallback here; floors from an earlier run are cleared,
            // and an already empty page is not redrawn.
            if (!self->floors_.empty()) {
                self->floors_.clear();
                if (self->redraw_)
                    self->redraw_();
            }
            self->finishRun();
        });
}
