#pragma once

#include <string>
#include <vector>

// The named page classes of the features the shell protects or opens by route, until the features
// are built: the fifteen protected classes with their titles, and the two page routes of the global
// namespace ("paycode" for the pay container, "/KVRedPaper/HomePage" for the red-packet home), which
// their classes register when they load. The classes are registered once; the routes again when the
// global namespace lost them.
class KVProtectedPages {
public:
    static void load();
    // The protected classes' names with their titles, in the navigation controller's order.
    static const std::vector<std::pair<std::string, std::string>>& namedClasses();

    static constexpr const char* kRedPaperHomePattern = "/KVRedPaper/HomePage";
};
