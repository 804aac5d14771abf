// The entry point of the web engine's module (see WebEngine.h).
#include "Platform/UI/WebView/EngineWebView.h"
#include "Platform/UI/WebView/WebEngine.h"

namespace {

// A single constant table for the life of the module, so wallet_web_engine_entry can hand out its
// address without allocating. The version goes first because the loader compares it before it
// calls through the function pointers.
const platform::ui::WebEngineModuleEntry kEntry {
    platform::ui::kWebEngineModuleVersion,
    [](std::string* reason) { return platform::ui::EngineWebView::isAvailable(reason); },
    [](const platform::gfx::Rect& frame) -> std::shared_ptr<platform::ui::WebView> {
        return platform::ui::EngineWebView::create(frame);
    },
    [] { return platform::ui::EngineWebView::engineUserAgent(); },
};

} // namespace

extern "C" __attribute__((visibility("default"))) const platform::ui::WebEngineModuleEntry*
wallet_web_engine_entry()
{
    return &kEntry;
}
