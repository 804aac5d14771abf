#pragma once

namespace platform::ui {

// The keyboard a text input asks for; the keyboard presenter reads them from the first responder.
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
    Twitter,
    WebSearch,
};
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default, No, Yes };
enum class KeyboardAppearance { Default, Dark, Light };

// What every text input says about the keyboard it wants.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
    KeyboardAppearance keyboardAppearance = KeyboardAppearance::Default;
    bool secureTextEntry = false;
    bool enablesReturnKeyAutomatically = false;
};

} // namespace platform::ui
