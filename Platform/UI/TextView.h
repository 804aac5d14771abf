#pragma once

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInputTraits.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class TextView;

// What a text view that is not editable finds in its text and turns into links.
enum DataDetectorTypes : unsigned {
    DataDetectorTypeNone = 0,
    DataDetectorTypePhoneNumber = 1 << 0,
};

// The delegate is the scroll view's delegate too.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) { }
    virtual void textViewDidEndEditing(TextView&) { }
    // The range counts UTF-16 units of the current text; "\n" is the return key.
    virtual bool shouldChangeTextInRange(TextView&, Range range, const std::string& replacement)
    {
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView&) { }
    virtual void textViewDidChangeSelection(TextView&) { }
};

// Notifications a text view posts (object: the view).
constexpr const char* TextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
constexpr const char* TextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
constexpr const char* TextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

// Several lines of text that scroll. When editable, a tap makes it the first responder (placing the
// caret at the tapped character) and the keyboard's typing arrives through insertText and
// deleteBackward, which ask the delegate's shouldChangeTextInRange first, as a keyboard does; the
// return key types a new line. Setting text from code asks nobody and tells nobody. The content
// size follows the text. While the text is empty a placeholder is drawn, as the platform's pages
// add one themselves; subclasses may move or draw it differently through the hooks below.
class TextView : public ScrollView {
public:
    static std::shared_ptr<TextView> create(const gfx::Rect& frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The attributed text (built from the plain properties when none was set).
    gfx::AttributedString attributedText() const;
    void setAttributedText(std::optional<gfx::AttributedString> text);
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font);
    gfx::Color textColor() const { return textColor_; }
    void setTextColor(gfx::Color color) { textColor_ = color; }
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment) { alignment_ = alignment; }
    bool isEditable() const { return editable_; }
    // Ending editability while editing resigns the first responder.
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    // Detected phone numbers are drawn as links while the view is not editable; a tap on one opens
    // "tel:" with its digits through the application (which records the opened address).
    unsigned dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(unsigned types) { dataDetectorTypes_ = types; }
    // The phone numbers of a text: runs of digits, blanks-free, joined by "-" at most, holding 7 to
    // 15 digits, with no digit right before or after; as UTF-16 ranges.
    static std::vector<Range> phoneNumberRanges(const std::string& text);
    // The link under a point of the view's content, when there is one.
    std::optional<std::string> linkAtPoint(gfx::Point point) const;
    gfx::EdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(gfx::EdgeInsets inset);

    // Placeholder support
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder)
    {
        placeholder_ = std::move(placeholder);
        attributedPlaceholder_.reset();
    }
    std::optional<gfx::AttributedString> attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<gfx::AttributedString> placeholder);
    gfx::Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(gfx::Color color) { placeholderColor_ = color; }
    // True while the placeholder is drawn (empty text and a placeholder to show).
    virtual bool showsPlaceholder() const { return text_.empty() && !placeholder_.empty(); }
    // Where the placeholder goes, in the view's content coordinates (where the first line starts).
    virtual gfx::Rect placeholderRect() const { return textRect(); }

    TextInputTraits& traits() { return traits_; }
    const TextInputTraits& traits() const { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }

    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
    std::shared_ptr<TextViewDelegate> delegate() const { return textDelegate_.lock(); }

    bool isEditing() const { return editing_; }
    // The caret (empty range) or selection, in UTF-16 units; clamped to the text.
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);
    // Scrolls so the range's first line is on screen.
    void scrollRangeToVisible(Range range);
    // The rectangle the text is laid out in (its width is the wrapping width), content coordinates.
    gfx::Rect textRect() const;
    // The caret rectangle before a UTF-16 index, content coordinates.
    gfx::Rect caretRectForIndex(long index) const;

    // Responder and keyboard input
    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isTextInput() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override { return text_.empty() ? placeholder_ : text_; }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    // Space the text keeps from the container's left and right edges, as the platform's does.
    static constexpr double lineFragmentPadding = 5;

protected:
    explicit TextView(const gfx::Rect& frame);
    void layoutSubviews() override;
    void boundsSizeDidChange(gfx::Size oldSize) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    // Draws the placeholder while showsPlaceholder(); subclasses may draw their own.
    virtual void drawPlaceholder(gfx::DrawingContext& context, const gfx::Rect& rect);

private:
    gfx::AttributedString shownText() const;
    void replace(Range range, const std::string& replacement);
    void updateContentSize();
    void selectionDidChange();

    std::string text_;
    std::optional<gfx::AttributedString> attributedText_;
    gfx::Font font_ = gfx::Font::systemFontOfSize(12);
    gfx::Color textColor_ = gfx::Color::blackColor();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    bool editable_ = true;
    unsigned dataDetectorTypes_ = DataDetectorTypeNone;
    bool selectable_ = true;
    gfx::EdgeInsets textContainerInset_ { 8, 0, 8, 0 };
    std::string placeholder_;
    std::optional<gfx::AttributedString> attributedPlaceholder_;
    gfx::Color placeholderColor_ { 0.7, 0.7, 0.72 };
    TextInputTraits traits_;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextViewDelegate> textDelegate_;
    bool editing_ = false;
    Range selection_;
    bool tapStarted_ = false;
};

} // namespace platform::ui
