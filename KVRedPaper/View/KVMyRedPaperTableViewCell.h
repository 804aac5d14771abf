#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class KVMyRedPaperListInfoDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One red packet of the user's history: the kind icon, the name, the time, what was paid in and what
// was received (or the state), the open or grab mark and the hidden-task mark.
class KVMyRedPaperTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVMyRedPaperTableViewCell> create();

    void setListInfoDTO(const KVMyRedPaperListInfoDTO& info);

    const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ui::Label>& labName() const { return labName_; }
    const std::shared_ptr<platform::ui::Label>& labTime() const { return labTime_; }
    const std::shared_ptr<platform::ui::Label>& labMoney() const { return labMoney_; }
    const std::shared_ptr<platform::ui::Label>& labPayMoney() const { return labPayMoney_; }
    const std::shared_ptr<platform::ui::ImageView>& imagechai() const { return imagechai_; }
    const std::shared_ptr<platform::ui::ImageView>& hideIconImageView() const { return hideIconImageView_; }

    static constexpr const char* kReuseIdentifier = "MyCellIdentifier";

protected:
    KVMyRedPaperTableViewCell();

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> labName_;
    std::shared_ptr<platform::ui::Label> labTime_;
    std::shared_ptr<platform::ui::Label> labMoney_;
    std::shared_ptr<platform::ui::Label> labPayMoney_;
    std::shared_ptr<platform::ui::ImageView> imagechai_;
    std::shared_ptr<platform::ui::ImageView> hideIconImageView_;
};
