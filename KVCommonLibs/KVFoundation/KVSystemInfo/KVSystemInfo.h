#pragma once

// Facts about the device the pages lay themselves out by. Stateless; any thread.
class KVSystemInfo {
public:
    // YES exactly when the main screen's bounds are 568 points high (a 4-inch phone held upright).
    static bool is_iPhone_5();
};
