#pragma once

#include "Platform/UI/View.h"

#include <map>
#include <memory>
#include <string>

namespace platform::ui {
class TextField;
}

class KVIdentificationCardInputButton;
class KVIdentificationCardInputView;

// What the ID-card keypad reports; both operations are optional.
class KVIdentificationCardViewDelegate {
public:
    virtual ~KVIdentificationCardViewDelegate() = default;
    // A key: "0" ... "9" or "X" (always upper case).
    virtual void identificationCardInputView(KVIdentificationCardInputView& inputView, const std::string& key)
    {
        (void)inputView, (void)key;
    }
    virtual void identificationCardInputViewDidTapBackspace(KVIdentificationCardInputView& inputView)
    {
        (void)inputView;
    }
};

// The keypad for ID-card numbers, installed as a text field's input view: 1 2 3 / 4 5 6 / 7 8 9 /
// X 0 delete as four rows of three equal keys with hairlines between them, the screen's width wide
// and 216 points high (226 on a phone whose screen is at least 736 points high). It never edits
// text: each key clicks and is reported to the delegate, which decides what reaches the field (see
// KVIdentificationCardFieldInput for the rule the app's pages follow).
class KVIdentificationCardInputView : public platform::ui::View {
public:
    static std::shared_ptr<KVIdentificationCardInputView> create();

    void setDelegate(std::weak_ptr<KVIdentificationCardViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<KVIdentificationCardViewDelegate> delegate() const { return delegate_.lock(); }
    // The keys by name, "keybtn0" ... "keybtn11".
    const std::map<std::string, std::shared_ptr<KVIdentificationCardInputButton>>& viewDic() const
    {
        return viewDic_;
    }
    bool enableInputClicksWhenVisible() const { return true; }
    static double keypadHeight();

    void userDidTapKey(KVIdentificationCardInputButton& sender);
    void userDidTapBackspace(KVIdentificationCardInputButton& sender);

protected:
    KVIdentificationCardInputView();
    void layoutSubviews() override;

private:
    void setupKeyButtons();

    std::weak_ptr<KVIdentificationCardViewDelegate> delegate_;
    std::map<std::string, std::shared_ptr<KVIdentificationCardInputButton>> viewDic_;
};

// The rule every delegate of the keypad in the app follows with its text field: a key first asks the
// field's delegate shouldChangeCharactersInRange at the end of the text (location = its length,
// length 0) with the key's text and is inserted when allowed; delete asks the same with the empty
// text, then deletes backward.
class KVIdentificationCardFieldInput : public KVIdentificationCardViewDelegate {
public:
    explicit KVIdentificationCardFieldInput(std::weak_ptr<platform::ui::TextField> field)
        : field_(std::move(field))
    {
    }
    void identificationCardInputView(
        KVIdentificationCardInputView& inputView, const std::string& key) override;
    void identificationCardInputViewDidTapBackspace(KVIdentificationCardInputView& inputView) override;

private:
    bool mayChange(platform::ui::TextField& field, const std::string& replacement);
    std::weak_ptr<platform::ui::TextField> field_;
};
