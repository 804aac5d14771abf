#pragma once

#include <memory>

namespace platform {
class Bundle;
}

// The payment component's resource bundle, "KVMPay.bundle" inside the app's main bundle; its
// images sit in its folder "images". Looked up once per main bundle and kept; null when the app
// carries no such bundle.
std::shared_ptr<platform::Bundle> wq_ResourcesBundle();
