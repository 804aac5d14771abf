#pragma once

namespace platform::ui {
class Button;
class TextField;
} // namespace platform::ui

// The text-field group "SecureEye": the eye button beside a password field. The button's selected
// state means "shown"; the field masks its text whenever the button is not selected.

// The eye of the password pages: "secureEye_close" while masked, "secureEye" (selected) while shown,
// and the start state.
void setUpSecureEye(platform::ui::TextField& field, platform::ui::Button& eye, bool shown);
// Flips the eye and the field's masking with it. A field being edited ends editing first, so the
// change of masking never lands in the middle of typing.
void toggleSecureEye(platform::ui::TextField& field, platform::ui::Button& eye);
