#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
class TextField;
} // namespace platform::ui

class RegisteHeadTableViewCellDelegate {
public:
    virtual ~RegisteHeadTableViewCellDelegate() = default;
    virtual void headAllBtnsInput(platform::ui::Button&) { }
};

class RegisteCellLoginPasswordDelegate {
public:
    virtual ~RegisteCellLoginPasswordDelegate() = default;
    virtual void eyeBtnTouchInput(platform::ui::Button&, bool) { }
};

// The registration form's rows, built in code with the parts the page finds by tag: the head row
// (1001 head icon, 1000 back), the number row (2000), the code row (3000 field, 3001 button) and the
// password row (4000 field, the eye button).
class RegisteHeadTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<RegisteHeadTableViewCell> create();
    void setDelegate(std::weak_ptr<RegisteHeadTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void touchBtn(platform::ui::Button& button);

private:
    RegisteHeadTableViewCell()
        : TableViewCell(platform::ui::TableViewCellStyle::Default, "RegisteHeadTableViewCell")
    {
    }
    std::weak_ptr<RegisteHeadTableViewCellDelegate> delegate_;
};

class RegisteCellAccountNumber : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<RegisteCellAccountNumber> create();
    std::shared_ptr<platform::ui::TextField> accountNumberTF() const { return accountNumberTF_.lock(); }

private:
    RegisteCellAccountNumber()
        : TableViewCell(platform::ui::TableViewCellStyle::Default, "RegisteCellAccountNumber")
    {
    }
    std::weak_ptr<platform::ui::TextField> accountNumberTF_;
};

class RegisteCellVerificationCode : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<RegisteCellVerificationCode> create();

private:
    RegisteCellVerificationCode()
        : TableViewCell(platform::ui::TableViewCellStyle::Default, "RegisteCellVerificationCode")
    {
    }
};

class RegisteCellLoginPassword : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<RegisteCellLoginPassword> create();
    void setDelegate(std::weak_ptr<RegisteCellLoginPasswordDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::ui::Button> eyeBtn() const { return eyeBtn_.lock(); }
    bool isButtonON() const { return isButtonON_; }
    void eyeBtnTouch(platform::ui::Button& button);

private:
    RegisteCellLoginPassword()
        : TableViewCell(platform::ui::TableViewCellStyle::Default, "RegisteCellLoginPassword")
    {
    }
    std::weak_ptr<platform::ui::Button> eyeBtn_;
    std::weak_ptr<RegisteCellLoginPasswordDelegate> delegate_;
    bool isButtonON_ = false;
};
