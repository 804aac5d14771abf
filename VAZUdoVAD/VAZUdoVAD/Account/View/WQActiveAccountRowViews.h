#pragma once

#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class Switch;
} // namespace platform::ui

class WQAreaPickerInputView;
class WQFindComplexPwdInputView;
class WQOccupationInputView;
class WQTTInputTitleView;

// The rows of the account pages, each a fixed-height view laid out top to bottom from a 20-point
// margin, 5 points apart, at the standard left edge and width.

// "普路摩账号:" and the masked account on one line (40 high).
class WQAccountNameView : public platform::ui::View {
public:
    static std::shared_ptr<WQAccountNameView> create();
    const std::shared_ptr<platform::ui::Label>& plumoraAccountHintLabel() const { return hintLabel_; }
    const std::shared_ptr<platform::ui::Label>& plumoraAccountLabel() const { return accountLabel_; }

protected:
    WQAccountNameView();

private:
    void build();
    std::shared_ptr<platform::ui::Label> hintLabel_;
    std::shared_ptr<platform::ui::Label> accountLabel_;
};

// The pay password to set, its show switch and the reminder (114 high).
class WQAcComplexPwdInputView : public platform::ui::View {
public:
    static std::shared_ptr<WQAcComplexPwdInputView> create();
    const std::shared_ptr<WQFindComplexPwdInputView>& complexPwdTextField() const { return pwdField_; }
    const std::shared_ptr<platform::ui::Switch>& switchButton() const { return switchButton_; }

protected:
    WQAcComplexPwdInputView();

private:
    void build();
    std::shared_ptr<WQFindComplexPwdInputView> pwdField_;
    std::shared_ptr<platform::ui::Switch> switchButton_;
};

// "联系地址": the area picker field and the detailed address (138 high).
class WQAcAddressView : public platform::ui::View {
public:
    static std::shared_ptr<WQAcAddressView> create();
    const std::shared_ptr<WQAreaPickerInputView>& areaInputView() const { return areaInputView_; }
    const std::shared_ptr<WQTTInputTitleView>& detailAddressInputView() const
    {
        return detailAddressInputView_;
    }

protected:
    WQAcAddressView();

private:
    void build();
    std::shared_ptr<WQAreaPickerInputView> areaInputView_;
    std::shared_ptr<WQTTInputTitleView> detailAddressInputView_;
};

// "职业" and its sheet-backed row (89 high).
class WQAcProfessionView : public platform::ui::View {
public:
    static std::shared_ptr<WQAcProfessionView> create();
    const std::shared_ptr<WQOccupationInputView>& professionInputView() const { return professionInputView_; }

protected:
    WQAcProfessionView();

private:
    void build();
    std::shared_ptr<WQOccupationInputView> professionInputView_;
};

// The one cell of the activation page: light grey, no selection; the page puts a row view into it.
class WQAcountDisplayCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<WQAcountDisplayCell> create(const std::string& reuseIdentifier);

protected:
    explicit WQAcountDisplayCell(const std::string& reuseIdentifier);
};
