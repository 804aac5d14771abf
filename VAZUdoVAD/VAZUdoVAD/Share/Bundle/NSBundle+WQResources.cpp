#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/NSBundle+WQResources.h"

#include "Platform/Foundation/Bundle.h"

#include <mutex>
#include <string>

std::shared_ptr<platform::Bundle> wq_ResourcesBundle()
{
    // Kept per main-bundle folder: tests and the host point the main bundle elsewhere at start.
    static std::mutex mutex;
    static std::string lookedUpIn;
    static std::shared_ptr<platform::Bundle> bundle;
    std::string mainPath = platform::Bundle::main().bundlePath();
    std::lock_guard lock(mutex);
    if (!bundle || lookedUpIn != mainPath) {
        lookedUpIn = mainPath;
        std::string path = platform::Bundle::main().pathForResource("KVMPay", "bundle");
        bundle = path.empty() ? nullptr : platform::Bundle::withPath(path);
    }
    return bundle;
}
