#pragma once

#include <string>
#include <vector>

// The pages the shell protects or opens by route, until their features are built: the neighbours'
// named page classes (the fifteen protected ones among them), the pay container's own class, and the
// two page routes of the global namespace ("paycode" for the pay container, "/KVRedPaper/HomePage" for
// the red-packet home), which their classes register when they load. The routes are added again when
// the global namespace lost them (a new launch in the same process).
class KVProtectedPages {
public:
    static void load();
    static constexpr const char* kRedPaperHomePattern = "/KVRedPaper/HomePage";
};
