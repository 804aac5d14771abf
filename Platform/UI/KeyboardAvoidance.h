#pragma once

#include <memory>

namespace platform::ui {

class ScrollView;
class View;

// Keeps the field being edited in a scroll view (a form's table) clear of the keyboard by itself.
// While the keyboard shows over the scroll view, the part of the keyboard that covers it is added to
// the bottom inset (so the user can scroll every row, and a button under the rows, above the
// keyboard) and the first responder, when it lies inside, is scrolled just above the keyboard; each
// field that takes the keyboard is scrolled so. When the keyboard hides, the inset the scroll view
// had is restored. The behaviour lives as long as the scroll view. Main thread only.
class KeyboardAvoidance {
public:
    // Gives the scroll view the behaviour (once; attaching again changes nothing).
    static void attach(const std::shared_ptr<ScrollView>& scrollView);
    static bool isAttached(const ScrollView& scrollView);
    // Names the form's action inside the scroll view (its confirm button, a slide bar): while a field
    // is edited the scroll view goes on to show the action above the keyboard too, as far as the field
    // stays in sight below the top inset. Attaches the behaviour when it is not attached yet.
    static void keepInReach(
        const std::shared_ptr<ScrollView>& scrollView, const std::shared_ptr<View>& action);
    // How much of the scroll view the keyboard covers now (0 while hidden, or not attached).
    static double keyboardOverlap(const ScrollView& scrollView);
};

} // namespace platform::ui
