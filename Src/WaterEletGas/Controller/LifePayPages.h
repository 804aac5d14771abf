#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>

// The utility pages by class name, and the shell's way back to the home tab after a paid bill (the
// tab bar's popViewControllerAnimate:toWhere:object:, which the app shell hands in at start).
class LifePayPages {
public:
    static void registerAll();

    using BackToHome = std::function<void(bool animated, int toWhere, const platform::Value& object)>;
    static void setBackToHome(BackToHome back);
    // False when no shell has handed its way back in.
    static bool backToHome(bool animated, int toWhere, const platform::Value& object);
};
