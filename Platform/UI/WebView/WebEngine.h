#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform::net {
class LoopbackProxy;
}

namespace platform::ui {

class WebView;

// The web engine's view (EngineWebView, over WebKitGTK) lives in a module of its own that is loaded on
// first use: the engine and the toolkit it pulls in are some 170 libraries, which would cost every
// process a tenth of a second at start although most never show an engine page. These calls load the
// module when they need it; the module is the one this build made, loaded from where it was made.
namespace web_engine {

// Whether the engine can run in this process: its module loads and a display is there (a virtual one
// is started when there is none). Answers false, with the reason, otherwise.
bool isAvailable(std::string* reason = nullptr);
// A view of the engine kind; nullptr when the engine is not available.
std::shared_ptr<WebView> create(const gfx::Rect& frame = {});
// The engine's own agent text, before the app adds its product token; empty when not available.
std::string engineUserAgent();
// The proxy the engine's traffic goes through, so that its requests take the URL loading's road
// (packaged pages, the HTTP capture, the trust rules); started on first use, kept for the process;
// nullptr when it cannot listen. It lives on the program's side: the module only uses it.
std::shared_ptr<net::LoopbackProxy> proxy();

} // namespace web_engine

// What the module hands the loader: one table of entry points, checked by its version.
struct WebEngineModuleEntry {
    int version;
    bool (*isAvailable)(std::string* reason);
    std::shared_ptr<WebView> (*create)(const gfx::Rect& frame);
    std::string (*engineUserAgent)();
};
inline constexpr int kWebEngineModuleVersion = 1;
inline constexpr const char* kWebEngineModuleEntryName = "wallet_web_engine_entry";

} // namespace platform::ui
