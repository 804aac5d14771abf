#pragma once

#include "Platform/UI/View.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class WQIdentificationCardInputButton;
class WQIdentificationCardKeyDesc;
class WQIdentificationCardInputView;

// What the component's keypads report; both operations are optional. The keypad never edits text:
// its delegate decides what reaches the field.
class WQIdentificationCardViewDelegate {
public:
    virtual ~WQIdentificationCardViewDelegate() = default;
    // A key's title: "0" ... "9", or "X" (upper case) on the ID-card keypad.
    virtual void identificationCardInputView(WQIdentificationCardInputView& inputView, const std::string& key)
    {
        (void)inputView, (void)key;
    }
    virtual void identificationCardInputViewDidTapBackspace(WQIdentificationCardInputView& inputView)
    {
        (void)inputView;
    }
};

// The component's ID-card keypad, installed as a text field's input view: 1 2 3 / 4 5 6 / 7 8 9 /
// X 0 delete as four rows of three equal keys with hairlines between them, `deviceWidth` wide and
// 216 points high (226 on a phone whose screen is at least 736 points high). Each key clicks and goes
// to the delegate; the delete key only asks for a backspace. Main thread only.
class WQIdentificationCardInputView : public platform::ui::View {
public:
    static std::shared_ptr<WQIdentificationCardInputView> create();

    void setDelegate(std::weak_ptr<WQIdentificationCardViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<WQIdentificationCardViewDelegate> delegate() const { return delegate_.lock(); }
    // The keys by name, "keybtn0" ... "keybtn11"; a key's index is also its tag.
    const std::map<std::string, std::shared_ptr<WQIdentificationCardInputButton>>& viewDic() const
    {
        return viewDic_;
    }
    bool didSetupConstraints() const { return didSetupConstraints_; }
    bool enableInputClicksWhenVisible() const { return true; }
    static double keypadHeight();

    void userDidTapKey(WQIdentificationCardInputButton& sender);
    void userDidTapBackspace(WQIdentificationCardInputButton& sender);

protected:
    WQIdentificationCardInputView();
    // Builds the twelve keys; the digit keypad builds its own set.
    virtual void setupKeyButtons();
    // The twelve keys of the grid; index 9 is "X" or, without it, blank.
    static std::vector<std::shared_ptr<WQIdentificationCardKeyDesc>> keyDescriptions(bool withX);
    void installKeyButtons(const std::vector<std::shared_ptr<WQIdentificationCardKeyDesc>>& descriptions);
    void layoutSubviews() override;

    template <class T> static std::shared_ptr<T> make(T* keypad)
    {
        std::shared_ptr<T> shared(keypad);
        static_cast<WQIdentificationCardInputView&>(*shared).setupKeyButtons();
        return shared;
    }

private:
    std::weak_ptr<WQIdentificationCardViewDelegate> delegate_;
    std::map<std::string, std::shared_ptr<WQIdentificationCardInputButton>> viewDic_;
    bool didSetupConstraints_ = false;
};
