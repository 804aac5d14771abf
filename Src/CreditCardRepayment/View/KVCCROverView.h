#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

class KVTransferOverInfoDTO;

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The progress of one repayment: row 1 the payment, row 2 the bank's crediting, or the refund, joined by
// a line; under them, for a refund to the bank account, a note with the service hot line.
class KVCCROverView : public platform::ui::View {
public:
    static std::shared_ptr<KVCCROverView> create(double width);
    // The service hot line named in the note (unset: the wallet's one hotline, KVServiceHotline).
    static std::string serviceHotLine();
    static void setServiceHotLine(std::string number);

    void setOverInfoDTO(const std::shared_ptr<KVTransferOverInfoDTO>& record);
    void setSecondRow(
        const std::string& icon, const std::string& title, const std::string& time, bool green = false);
    void setSecondTimeLabelText(const std::string& text);
    // Adds the note under row 2 (once) and answers its sentence.
    std::string createInfoView();

    const std::string& secondIconName() const { return secondIconName_; }
    const std::shared_ptr<platform::ui::Label>& firstTitleLabel() const { return firstTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& firstTimeLabel() const { return firstTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& secondTitleLabel() const { return secondTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& secondTimeLabel() const { return secondTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& noteLabel() const { return noteLabel_; }

protected:
    using View::View;

private:
    std::shared_ptr<platform::ui::ImageView> firstIcon_;
    std::shared_ptr<platform::ui::Label> firstTitleLabel_;
    std::shared_ptr<platform::ui::Label> firstTimeLabel_;
    std::shared_ptr<platform::ui::ImageView> secondIcon_;
    std::shared_ptr<platform::ui::Label> secondTitleLabel_;
    std::shared_ptr<platform::ui::Label> secondTimeLabel_;
    std::shared_ptr<platform::ui::Label> noteLabel_;
    std::string secondIconName_;
};
