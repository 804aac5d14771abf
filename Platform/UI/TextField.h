#pragma once

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/TextInputTraits.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class TextField;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) { }
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) { }
    // The range counts UTF-16 units of the current text.
    virtual bool shouldChangeCharactersInRange(TextField&, Range range, const std::string& replacement)
    {
        (void)range;
        (void)replacement;
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// Notifications a text field posts (object: the field).
constexpr const char* TextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
constexpr const char* TextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
constexpr const char* TextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

// One line of editable text. Editing starts when it becomes the first responder (a tap does that)
// and the keyboard's typing arrives through insertText and deleteBackward, which ask the delegate's
// shouldChangeCharactersInRange first, as a keyboard does; the return key asks shouldReturn and
// sends editing-did-end-on-exit. Setting text from code asks nobody. Placeholders show while the
// text is empty; secure entry draws dots.
class TextField : public Control {
public:
    static std::shared_ptr<TextField> create(const gfx::Rect& frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::optional<gfx::AttributedString> attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<gfx::AttributedString> text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder)
    {
        placeholder_ = std::move(placeholder);
        attributedPlaceholder_.reset();
    }
    std::optional<gfx::AttributedString> attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<gfx::AttributedString> placeholder);
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font) { font_ = std::move(font); }
    gfx::Color textColor() const { return textColor_; }
    void setTextColor(gfx::Color color) { textColor_ = color; }
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment) { alignment_ = alignment; }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    std::shared_ptr<gfx::Image> background() const { return background_; }
    void setBackground(std::shared_ptr<gfx::Image> image) { background_ = std::move(image); }
    std::shared_ptr<gfx::Image> disabledBackground() const { return disabledBackground_; }
    void setDisabledBackground(std::shared_ptr<gfx::Image> image) { disabledBackground_ = std::move(image); }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { minimumFontSize_ = size; }

    TextInputTraits& traits() { return traits_; }
    const TextInputTraits& traits() const { return traits_; }
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool secure) { traits_.secureTextEntry = secure; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    virtual void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }

    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode)
    {
        clearButtonMode_ = mode;
        setNeedsLayout();
    }
    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode)
    {
        leftViewMode_ = mode;
        setNeedsLayout();
    }
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode)
    {
        rightViewMode_ = mode;
        setNeedsLayout();
    }

    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    bool isEditing() const { return editing_; }
    // The caret (empty range) or selection, in UTF-16 units.
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    // Responder and keyboard input
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isTextInput() const override { return true; }
    // Typing: "\n" is the return key.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    // The clear button's action (asks shouldClear).
    void clearText();
    // Edit actions on offer: cut and copy of a selection (not of secure text), paste of pasteboard
    // text, select and select-all of some text.
    bool canPerformAction(const std::string& action) override;
    // What a long press on the field does: the shared edit menu, for the actions the field allows.
    bool showEditMenu();

    // Layout hooks, as subclasses of the platform's field override them.
    virtual gfx::Rect textRectForBounds(const gfx::Rect& bounds) const;
    virtual gfx::Rect placeholderRectForBounds(const gfx::Rect& bounds) const
    {
        return textRectForBounds(bounds);
    }
    virtual gfx::Rect editingRectForBounds(const gfx::Rect& bounds) const
    {
        return textRectForBounds(bounds);
    }
    virtual gfx::Rect clearButtonRectForBounds(const gfx::Rect& bounds) const;
    virtual gfx::Rect leftViewRectForBounds(const gfx::Rect& bounds) const;
    virtual gfx::Rect rightViewRectForBounds(const gfx::Rect& bounds) const;
    // Whether the clear button is on show now.
    bool isClearButtonVisible() const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    // The placeholder colour of the platform.
    static gfx::Color placeholderColor() { return gfx::Color(0.7, 0.7, 0.72); }

protected:
    explicit TextField(const gfx::Rect& frame);
    void layoutSubviews() override;
    void endTracking(const Touch& touch, const Event& event) override;
    void didMoveToWindow() override;

private:
    bool shows(TextFieldViewMode mode) const;
    void replace(Range range, const std::string& replacement);
    void textDidChange();

    std::string text_;
    std::optional<gfx::AttributedString> attributedText_;
    std::string placeholder_;
    std::optional<gfx::AttributedString> attributedPlaceholder_;
    gfx::Font font_ = gfx::Font::systemFontOfSize(17);
    gfx::Color textColor_ = gfx::Color::blackColor();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    std::shared_ptr<gfx::Image> background_;
    std::shared_ptr<gfx::Image> disabledBackground_;
    bool clearsOnBeginEditing_ = false;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
    TextInputTraits traits_;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    Range selection_;
    bool menuGestureAdded_ = false;
};

} // namespace platform::ui
