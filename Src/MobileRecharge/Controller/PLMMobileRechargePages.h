#pragma once

// The top-up pages known by their class names (the home dispatcher and the web bridge open the page
// by name).
class PLMMobileRechargePages {
public:
    static void registerAll();
};
