#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class ChargeListDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A commission row: "邀请 " and the invited friend's masked login name, the registration time and
// "+" with the commission; a line at its top when it is the first row of its month.
class CodeSignalChargeListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ChargeListCellId";
    static std::shared_ptr<CodeSignalChargeListCell> create();

    void setRecord(const ChargeListDTO& record, bool firstOfMonth);
    // A name that is an e-mail address (blanks trimmed) masked as one, any other as a mobile number.
    static std::string maskedName(const std::string& name);

    const std::shared_ptr<platform::ui::Label>& inviteNameLable() const { return inviteNameLable_; }
    const std::shared_ptr<platform::ui::Label>& timeLable() const { return timeLable_; }
    const std::shared_ptr<platform::ui::Label>& momeyLable() const { return momeyLable_; }
    const std::shared_ptr<platform::ui::ImageView>& backLine() const { return backLine_; }

    void layoutSubviews() override;

protected:
    CodeSignalChargeListCell();

private:
    std::shared_ptr<platform::ui::Label> inviteNameLable_;
    std::shared_ptr<platform::ui::Label> timeLable_;
    std::shared_ptr<platform::ui::Label> momeyLable_;
    std::shared_ptr<platform::ui::ImageView> backLine_;
};
