#pragma once

#include "Platform/UI/View.h"

#include <memory>

class FundDetailDTO;
namespace platform::ui {
class Label;
}

// The body of a frozen item's pop-up: its name, amount ("%.2f元"), length ("%@天") and, for a date-time
// end, the end date.
class FreezePopInfoView : public platform::ui::View {
public:
    static std::shared_ptr<FreezePopInfoView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<FundDetailDTO>& postDTO() const { return postDTO_; }
    void setPostDTO(const std::shared_ptr<FundDetailDTO>& item);
    const std::shared_ptr<platform::ui::Label>& titleLbl() const { return titleLbl_; }
    const std::shared_ptr<platform::ui::Label>& amountLbl() const { return amountLbl_; }
    const std::shared_ptr<platform::ui::Label>& timeLbl() const { return timeLbl_; }
    // Absent when the item's end is not a date-time.
    const std::shared_ptr<platform::ui::Label>& endDateLbl() const { return endDateLbl_; }

protected:
    explicit FreezePopInfoView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<FundDetailDTO> postDTO_;
    std::shared_ptr<platform::ui::Label> titleLbl_;
    std::shared_ptr<platform::ui::Label> amountLbl_;
    std::shared_ptr<platform::ui::Label> timeLbl_;
    std::shared_ptr<platform::ui::Label> endDateLbl_;
};
