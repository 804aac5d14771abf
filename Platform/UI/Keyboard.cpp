/*
 * Shows an on-screen keyboard for whichever responder takes text and passes typed text to it. Once
 * installed, the shared keyboard follows first-responder changes: show picks an input view, puts
 * it with any accessory into a window of its own and posts the will-show notification, and hide
 * undoes this. The did-notifications follow by timer, and generation_ ties each to its movement so
 * that a newer one silences it. Editing calls look up the first responder anew, while marked text
 * waits in the keyboard until it is committed.
 */
#include "Platform/UI/Keyboard.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/View.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

// The keyboard's container in its window: the accessory view above the keyboard view.
class PeripheralHostView : public View {
public:
    static std::shared_ptr<PeripheralHostView> create()
    {
        return std::shared_ptr<PeripheralHostView>(new PeripheralHostView());
    }

protected:
    PeripheralHostView()
        : View({})
    {
    }
};

// The system keyboard: rows of letter keys over a space bar and a return key.
class KeyboardView : public View {
public:
    static std::shared_ptr<KeyboardView> create()
    {
        auto view = std::shared_ptr<KeyboardView>(new KeyboardView());
        view->build();
        return view;
    }

protected:
    KeyboardView()
        : View({})
    {
        setBackgroundColor(gfx::Color::colorWithRed(0.82, 0.84, 0.86));
    }

    void layoutSubviews() override
    {
        gfx::Rect b = bounds();
        // The height is split into four rows, and a letter key takes a tenth of the width. Shorter
        // rows are centred: at 320 wide a key is 32, so the nine keys of the second row start at
        // (320 - 288) / 2 = 16.
        double rowHeight = b.size.height / 4;
        double keyWidth = b.size.width / 10;
        std::size_t k = 0;
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            double count = static_cast<double>(rows_[row].size());
            double left = (b.size.width - count * keyWidth) / 2;
            for (std::size_t i = 0; i < rows_[row].size(); ++i, ++k) {
                keys_[k]->setFrame({ { left + keyWidth * static_cast<double>(i) + 3,
                                         rowHeight * static_cast<double>(row) + 6 },
                    { keyWidth - 6, rowHeight - 12 } });
            }
        }
        // k has run on across the rows and is now 26, the space key, with the return key after it;
        // this relies on the order in which build appends them.
        keys_[k]->setFrame(
            { { b.size.width * 0.25, rowHeight * 3 + 6 }, { b.size.width * 0.5, rowHeight - 12 } });
        keys_[k + 1]->setFrame(
            { { b.size.width * 0.77, rowHeight * 3 + 6 }, { b.size.width * 0.2, rowHeight - 12 } });
    }

private:
    void build()
    {
        auto addKey = [this](const std::string& text) {
            auto key = Label::create();
            key->setText(text);
            key->setTextAlignment(gfx::TextAlignment::Center);
            key->setBackgroundColor(gfx::Color::whiteColor());
            key->layer().setCornerRadius(5);
            addSubview(key);
            keys_.push_back(key);
        };
        for (auto& row : rows_) {
            for (char c : row)
                addKey(std::string(1, c));
        }
        addKey("space");
        addKey("return");
    }

    std::vector<std::string> rows_ { "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM" };
    std::vector<std::shared_ptr<Label>> keys_;
};

// The number pad: ten digit keys and a delete key on a grid of three columns. The number pad leaves
// the bottom-left cell free for the field that shows it; the decimal pad has its point key there, so
// an amount such as 12.50 can be typed on the screen alone.
class NumberPadView : public View {
public:
    static std::shared_ptr<NumberPadView> create(bool decimalPoint)
    {
        auto view = std::shared_ptr<NumberPadView>(new NumberPadView());
        view->build(decimalPoint);
        return view;
    }

protected:
    NumberPadView()
        : View({})
    {
        setBackgroundColor(gfx::Color::colorWithRed(0.82, 0.84, 0.86));
    }

    void layoutSubviews() override
    {
        gfx::Rect b = bounds();
        double keyWidth = b.size.width / 3;
        double rowHeight = b.size.height / 4;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            // Cells 0 ... 8 are the digits 1 ... 9, cell 10 the 0, cell 11 the delete key and cell 9
            // the point of the decimal pad.
            std::size_t cell = i < 9 ? i : i < 11 ? i + 1 : 9;
            // The "0" is key 9 and goes to cell 10, column 1 of row 3. The point is key 11 and
            // goes to cell 9, column 0 of row 3.
            double column = static_cast<double>(cell % 3);
            double row = static_cast<double>(cell / 3);
            keys_[i]->setFrame(
                { { column * keyWidth + 0.5, row * rowHeight + 0.5 }, { keyWidth - 1, rowHeight - 1 } });
        }
    }

private:
    void build(bool decimalPoint)
    {
        // A key's place in this list is the index that layoutSubviews turns into a cell, so the
        // point has to come last.
        std::vector<const char*> titles { "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "⌫" };
        if (decimalPoint)
            titles.push_back(".");
        for (const char* title : titles) {
            auto key = Button::create({}, ButtonType::Custom);
            key->setTitle(std::string(title));
            key->setTitleColor(gfx::Color::blackColor());
            key->setBackgroundColor(gfx::Color::whiteColor());
            std::string text = title;
            key->addAction(
                [text](Control&) {
                    if (text == "⌫")
                        Keyboard::shared().deleteBackward();
                    else
                        Keyboard::shared().typeText(text);
                },
                ControlEventTouchUpInside);
            addSubview(key);
            keys_.push_back(key);
        }
    }

    std::vector<std::shared_ptr<Button>> keys_;
};

namespace {

// A responder that is neither a text field nor a text view gets Default, for which show uses the
// system keyboard.
KeyboardType keyboardTypeOf(const Responder& responder)
{
    if (auto* field = dynamic_cast<const TextField*>(&responder))
        return field->keyboardType();
    if (auto* textView = dynamic_cast<const TextView*>(&responder))
        return textView->traits().keyboardType;
    return KeyboardType::Default;
}

Value rectValue(const gfx::Rect& r)
{
    return Value::dictionary(
        { { "x", r.origin.x }, { "y", r.origin.y }, { "width", r.size.width }, { "height", r.size.height } });
}

// One UTF-8 character at a time, as separate key presses.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE6, which opens "拍", has 0xE in its top four bits and
        // so takes 3 bytes. A stray continuation byte counts as 1, so the loop moves on whatever
        // the input.
        std::size_t length = c < 0x80 ? 1
            : (c >> 5) == 0x6         ? 2
            : (c >> 4) == 0xE         ? 3
            : (c >> 3) == 0x1E        ? 4
                                      : 1;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// The first responder if it takes text, else null. The editing calls start here, so they change
// nothing when no text input has the focus.
std::shared_ptr<Responder> textInput()
{
    auto responder = Responder::firstResponder();
    return responder && responder->isTextInput() ? responder : nullptr;
}

} // namespace

Keyboard& Keyboard::shared()
{
    static Keyboard keyboard;
    return keyboard;
}

void Keyboard::install()
{
    if (installed_)
        return;
    installed_ = true;
    observer_ = Responder::addFirstResponderObserver(
        [this](const std::shared_ptr<Responder>&, const std::shared_ptr<Responder>& current) {
            firstResponderChanged(current);
        });
}

std::shared_ptr<View> Keyboard::systemKeyboardView()
{
    if (!systemKeyboard_)
        systemKeyboard_ = KeyboardView::create();
    return systemKeyboard_;
}

std::shared_ptr<View> Keyboard::numberPadView() const
{
    // The decimal pad gives null here, as its point key fills the cell that numberPadEmptySlot
    // describes.
    return visible_ && numberPad_ && shownInput_ == numberPad_ ? numberPad_ : nullptr;
}

gfx::Rect Keyboard::numberPadEmptySlot()
{
    gfx::Rect screen = Screen::mainScreen().bounds();
    double keyWidth = screen.size.width / 3;
    double rowHeight = systemKeyboardHeight / 4;
    // Measured from the pad's own top-left corner, not the screen's: column 0 of row 3, which is
    // cell 9 in the pad's layout.
    return { { 0, rowHeight * 3 }, { keyWidth, rowHeight } };
}

void Keyboard::firstResponderChanged(const std::shared_ptr<Responder>& current)
{
    // Marked text not yet committed is dropped, not inserted, when the focus leaves text inputs.
    if (!current || !current->isTextInput())
        markedText_.clear();
    if (current && (current->isTextInput() || current->inputView())) {
        show(current);
        return;
    }
    if (!visible_)
        return;
    // Another responder has already taken over and needs no keyboard, so there is no next field to
    // wait for.
    if (current) {
        hide();
        return;
    }
    // Moving from one field to the next resigns the first before the second becomes first
    // responder; the keyboard stays up unless nothing took over by the next turn of the loop.
    long generation = generation_;
    RunLoop::main().post([this, generation] {
        // A show or hide since the post has raised generation_, and that later movement stands.
        if (generation != generation_ || !visible_)
            return;
        auto first = Responder::firstResponder();
        if (!first || !(first->isTextInput() || first->inputView()))
            hide();
    });
}

// Also runs while the keyboard is up, when the focus moves to another field: it then swaps the
// views inside the same window and reports a move from the old frame to the new one.
void Keyboard::show(const std::shared_ptr<Responder>& responder)
{
    gfx::Rect screen = Screen::mainScreen().bounds();
    auto input = responder->inputView();
    if (!input) {
        switch (keyboardTypeOf(*responder)) {
        case KeyboardType::NumberPad:
            if (!numberPad_)
                numberPad_ = NumberPadView::create(false);
            input = numberPad_;
            break;
        case KeyboardType::DecimalPad:
            if (!decimalPad_)
                decimalPad_ = NumberPadView::create(true);
            input = decimalPad_;
            break;
        default:
            input = systemKeyboardView();
            break;
        }
    }
    auto accessory = responder->inputAccessoryView();
    // The built-in keyboards take systemKeyboardHeight whatever frame an earlier show left on
    // them. A responder's own input view keeps its height, unless that is 0.
    bool ownKeyboard = input == systemKeyboard_ || input == numberPad_ || input == decimalPad_;
    double inputHeight
        = input->frame().size.height > 0 && !ownKeyboard ? input->frame().size.height : systemKeyboardHeight;
    double accessoryHeight = accessory ? accessory->frame().size.height : 0;
    double height = inputHeight + accessoryHeight;
    // On a screen 568 high, an input view of 216 with an accessory of 44 makes 260, so the
    // keyboard's top is at 308. If it was hidden, it begins at 568, just below the screen.
    gfx::Rect end { { 0, screen.size.height - height }, { screen.size.width, height } };
    gfx::Rect begin
        = visible_ ? frame_ : gfx::Rect { { 0, screen.size.height }, { screen.size.width, height } };

    if (!window_) {
        window_ = ApplicationWindow::create(screen);
        window_->setWindowLevel(WindowLevelNormal + 1);
        // The window covers the whole screen while the keyboard fills only its bottom part, so
        // touches elsewhere have to reach the app beneath.
        window_->setPassesTouchesThrough(true);
        window_->setBackgroundColor(std::nullopt);
        window_->setOpaque(false);
        host_ = PeripheralHostView::create();
        window_->addSubview(host_);
    }
    // Above the responder's own window, so a field in an alert types over the alert's dimming.
    double level = WindowLevelNormal + 1;
    if (auto view = std::dynamic_pointer_cast<View>(responder)) {
        if (auto window = view->window())
            level = std::max(level, window->windowLevel() + 1);
    }
    // Set on each show, because the window is kept while the focus moves between fields whose
    // windows may have different levels.
    window_->setWindowLevel(level);
    window_->setFrame(screen);
    if (shownInput_ && shownInput_ != input)
        shownInput_->removeFromSuperview();
    if (shownAccessory_ && shownAccessory_ != accessory)
        shownAccessory_->removeFromSuperview();
    shownInput_ = input;
    shownAccessory_ = accessory;
    host_->setFrame(end);
    if (accessory) {
        accessory->setFrame({ { 0, 0 }, { screen.size.width, accessoryHeight } });
        host_->addSubview(accessory);
    }
    input->setFrame({ { 0, accessoryHeight }, { screen.size.width, inputHeight } });
    host_->addSubview(input);
    window_->setHidden(false);
    // The state is brought up to date before the notification goes out, so an observer that asks
    // the keyboard sees the new position.
    visible_ = true;
    frame_ = end;

    Value info = Value::dictionary({ { KeyboardFrameBeginUserInfoKey, rectValue(begin) },
        { KeyboardFrameEndUserInfoKey, rectValue(end) },
        { KeyboardAnimationDurationUserInfoKey, animationDuration },
        { KeyboardAnimationCurveUserInfoKey, 7 } });
    // Voids the ending still waiting from an earlier movement, and any hide check posted by
    // firstResponderChanged.
    ++generation_;
    NotificationCenter::defaultCenter().post(
        KeyboardWillShowNotification, static_cast<const void*>(nullptr), info);
    postLater(KeyboardDidShowNotification, info);
}

void Keyboard::hide()
{
    gfx::Rect screen = Screen::mainScreen().bounds();
    gfx::Rect begin = frame_;
    gfx::Rect end { { 0, screen.size.height }, frame_.size };
    // frame_ keeps its last value here; show reads it as a starting point only while visible_ is
    // true, so the next show starts from below the screen.
    visible_ = false;
    if (window_)
        window_->setHidden(true);
    if (shownInput_)
        shownInput_->removeFromSuperview();
    if (shownAccessory_)
        shownAccessory_->removeFromSuperview();
    shownInput_.reset();
    shownAccessory_.reset();
    // The window goes with the keyboard, so the app is back to its own windows.
    host_.reset();
    window_.reset();
    Value info = Value::dictionary({ { KeyboardFrameBeginUserInfoKey, rectValue(begin) },
        { KeyboardFrameEndUserInfoKey, rectValue(end) },
        { KeyboardAnimationDurationUserInfoKey, animationDuration },
        { KeyboardAnimationCurveUserInfoKey, 7 } });
    ++generation_;
    NotificationCenter::defaultCenter().post(
        KeyboardWillHideNotification, static_cast<const void*>(nullptr), info);
    postLater(KeyboardDidHideNotification, info);
}

void Keyboard::postLater(const char* name, Value userInfo)
{
    // A show followed by a hide within animationDuration posts will-show, will-hide and did-hide:
    // the timer of the show finds a newer generation and stays silent.
    long generation = generation_;
    std::string notification = name;
    RunLoop::main().addTimer(animationDuration, false, [this, generation, notification, userInfo] {
        // A newer movement replaces this one's ending.
        if (generation != generation_)
            return;
        NotificationCenter::defaultCenter().post(notification, static_cast<const void*>(nullptr), userInfo);
    });
}

// True means that a text input had the focus at the start, not that all the text went in: "a\nb"
// stops before the b when the return ends editing.
bool Keyboard::typeText(const std::string& text)
{
    auto input = textInput();
    if (!input)
        return false;
    for (auto& c : characters(text)) {
        // The responder may resign while handling a key (a return that ends editing).
        if (Responder::firstResponder() != input)
            break;
        input->insertText(c);
    }
    return true;
}

bool Keyboard::deleteBackward(int count)
{
    auto input = textInput();
    if (!input)
        return false;
    // Pending marked text is shortened first and the field is left alone. Splitting it into
    // characters takes off a whole one: "拍照", six bytes, becomes "拍", three bytes.
    if (!markedText_.empty()) {
        auto chars = characters(markedText_);
        chars.pop_back();
        markedText_.clear();
        for (auto& c : chars)
            markedText_ += c;
        return true;
    }
    for (int i = 0; i < count; ++i)
        input->deleteBackward();
    return true;
}

bool Keyboard::pressReturn()
{
    auto input = textInput();
    if (!input)
        return false;
    input->insertText("\n");
    return true;
}

void Keyboard::setMarkedText(const std::string& text)
{
    // The text replaces any earlier marked text and is kept here, not in the field, until
    // unmarkText inserts it.
    if (textInput())
        markedText_ = text;
}

bool Keyboard::unmarkText()
{
    auto input = textInput();
    if (!input || markedText_.empty())
        return false;
    // Taken out before the insert, so that code run by insertText already finds no marked text.
    // The clear is needed because a moved-from string may still hold something. The text goes in
    // as one piece, unlike in typeText.
    std::string committed = std::move(markedText_);
    markedText_.clear();
    input->insertText(committed);
    return true;
}

gfx::Rect Keyboard::frameFromUserInfo(const Value& userInfo, const char* key)
{
    // Reads back what rectValue wrote; key chooses the begin or the end frame.
    const Value& r = userInfo[key];
    return { { r["x"].doubleValue(), r["y"].doubleValue() },
        { r["width"].doubleValue(), r["height"].doubleValue() } };
}

void Keyboard::reset()
{
    // Raising the generation silences pending endings, and no hide notification is posted. The two
    // pads are dropped and made again when needed, while the system keyboard view and the
    // first-responder observer stay.
    ++generation_;
    visible_ = false;
    frame_ = {};
    if (shownInput_)
        shownInput_->removeFromSuperview();
    if (shownAccessory_)
        shownAccessory_->removeFromSuperview();
    shownInput_.reset();
    shownAccessory_.reset();
    host_.reset();
    window_.reset();
    markedText_.clear();
    numberPad_.reset();
    decimalPad_.reset();
    inputClicks_ = 0;
}

} // namespace platform::ui
