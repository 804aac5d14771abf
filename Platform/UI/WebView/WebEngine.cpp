#include "Platform/UI/WebView/WebEngine.h"

#include "Platform/Net/LoopbackProxy.h"
#include "Platform/UI/WebView/WebView.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <mutex>

namespace platform::ui::web_engine {
namespace {

// The engine's memory-pressure monitor in this process reads /proc/meminfo every few seconds for as
// long as the engine is loaded, page or none, and its settings in the engine's API reach only the web
// and network processes; the engine's own switch for it is this variable, read once when its first
// context is made. The monitor only tells pages' processes to drop caches when memory runs low, and
// ours have little to drop: a few small packaged pages, with the engine's memory cache off (the
// document-viewer cache model). Set before main, while no other thread can be reading the
// environment; a value the caller set is kept.
[[gnu::constructor]] void withoutMemoryPressureMonitor()
{
    ::setenv("WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR", "1", 0);
}

struct Loaded {
    std::once_flag once;
    const WebEngineModuleEntry* entry = nullptr;
    std::string reason;
};

Loaded& loaded()
{
    static Loaded state;
    return state;
}

const WebEngineModuleEntry* entry(std::string* reason)
{
    auto& state = loaded();
    std::call_once(state.once, [&state] {
        // Kept loaded for the life of the process: its views and the engine's threads outlive any
        // caller.
        void* module = ::dlopen(WALLET_WEB_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            state.reason = std::string("the web engine's module did not load: ") + (why ? why : "");
            return;
        }
        using EntryFunction = const WebEngineModuleEntry* (*)();
        auto function = reinterpret_cast<EntryFunction>(::dlsym(module, kWebEngineModuleEntryName));
        const WebEngineModuleEntry* found = function ? function() : nullptr;
        if (!found || found->version != kWebEngineModuleVersion) {
            state.reason = "the web engine's module is not of this build";
            return;
        }
        state.entry = found;
    });
    if (!state.entry && reason)
        *reason = state.reason;
    return state.entry;
}

} // namespace

bool isAvailable(std::string* reason)
{
    const auto* module = entry(reason);
    return module && module->isAvailable(reason);
}

std::shared_ptr<WebView> create(const gfx::Rect& frame)
{
    std::string reason;
    if (!isAvailable(&reason))
        return nullptr;
    return entry(nullptr)->create(frame);
}

std::string engineUserAgent()
{
    // The engine's objects need the toolkit started, on this thread, first.
    if (!isAvailable())
        return {};
    return entry(nullptr)->engineUserAgent();
}

std::shared_ptr<net::LoopbackProxy> proxy()
{
    // Made once and never stopped or destroyed: the engine's network process may use it until the
    // process ends, and its threads may wait on loads no loop will finish once the process exits.
    static auto* running = new std::shared_ptr<net::LoopbackProxy>(net::LoopbackProxy::start());
    return *running;
}

} // namespace platform::ui::web_engine
