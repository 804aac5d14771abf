#pragma once

#include "Platform/Foundation/Text.h"
#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
} // namespace platform::gfx

namespace platform::ui {

class Button;
class SearchBar;
class TextField;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) { }
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) { }
    // After every change the user makes (typing, deleting, the clear button); not for setText.
    virtual void textDidChange(SearchBar&, const std::string& searchText) { (void)searchText; }
    // The range counts UTF-16 units of the current text.
    virtual bool shouldChangeTextInRange(SearchBar&, Range range, const std::string& replacement)
    {
        (void)range;
        (void)replacement;
        return true;
    }
    // The keyboard's search (return) key.
    virtual void searchBarSearchButtonClicked(SearchBar&) { }
    virtual void searchBarCancelButtonClicked(SearchBar&) { }
    virtual void searchBarBookmarkButtonClicked(SearchBar&) { }
};

enum class SearchBarStyle { Default, Prominent, Minimal };

// A search field on a bar, with a cancel button on request. The typing happens in its text field
// (searchField(), the first responder while editing); the bar passes the field's events on to its
// delegate. Leaving editing or hiding the keyboard on cancel is the delegate's business, as on
// the platform.
class SearchBar : public View {
public:
    static std::shared_ptr<SearchBar> create(const gfx::Rect& frame = { 0, 0, 320, 44 });
    ~SearchBar() override;

    std::string text() const;
    void setText(std::string text);
    std::string placeholder() const;
    void setPlaceholder(std::string placeholder);
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows) { setShowsCancelButton(shows, false); }
    void setShowsCancelButton(bool shows, bool animated);
    // A bookmark button at the field's right end while the field holds no text (the clear button has
    // the place otherwise).
    bool showsBookmarkButton() const { return showsBookmarkButton_; }
    void setShowsBookmarkButton(bool shows);
    const std::shared_ptr<Button>& bookmarkButton() const { return bookmark_; }
    // Drawn over the bar instead of its colour, stretched to the bounds.
    std::shared_ptr<gfx::Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<gfx::Image> image)
    {
        backgroundImage_ = std::move(image);
        setNeedsDisplay();
    }
    std::optional<gfx::Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<gfx::Color> color) { barTintColor_ = color; }
    SearchBarStyle searchBarStyle() const { return style_; }
    void setSearchBarStyle(SearchBarStyle style) { style_ = style; }

    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }

    const std::shared_ptr<TextField>& searchField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancel_; }

    bool isFirstResponder() const;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

protected:
    explicit SearchBar(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    class FieldDelegate;
    void install();
    void updateBookmark();

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<Button> bookmark_;
    std::shared_ptr<gfx::Image> backgroundImage_;
    bool showsBookmarkButton_ = false;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::weak_ptr<SearchBarDelegate> delegate_;
    bool showsCancelButton_ = false;
    std::optional<gfx::Color> barTintColor_;
    SearchBarStyle style_ = SearchBarStyle::Default;
};

} // namespace platform::ui
