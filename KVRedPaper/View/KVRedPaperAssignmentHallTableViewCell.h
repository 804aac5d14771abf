#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ZDProgressView;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One row of the three hall lists: kind picture and name, title, what joining costs, the most one can
// get, the hidden-task mark, the launcher, the state stamp, the open or grab mark and the progress bar.
// It has no setter: the hall page fills its parts from the task row.
class KVRedPaperAssignmentHallTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVRedPaperAssignmentHallTableViewCell> create();

    const std::shared_ptr<platform::ui::ImageView>& imageType() const { return imageType_; }
    const std::shared_ptr<platform::ui::Label>& labType() const { return labType_; }
    const std::shared_ptr<platform::ui::Label>& labTitle() const { return labTitle_; }
    const std::shared_ptr<platform::ui::Label>& labAverage() const { return labAverage_; }
    const std::shared_ptr<platform::ui::Label>& labMax() const { return labMax_; }
    const std::shared_ptr<platform::ui::ImageView>& imageying() const { return imageying_; }
    const std::shared_ptr<platform::ui::ImageView>& imagechai() const { return imagechai_; }
    const std::shared_ptr<platform::ui::Label>& labNum() const { return labNum_; }
    const std::shared_ptr<platform::ui::ImageView>& imageState() const { return imageState_; }
    const std::shared_ptr<ZDProgressView>& zdProgressView() const { return zdProgressView_; }

    static constexpr const char* kReuseIdentifier = "KVRedPaperAssignmentHallTableViewCell";

protected:
    KVRedPaperAssignmentHallTableViewCell();

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> imageType_;
    std::shared_ptr<platform::ui::Label> labType_;
    std::shared_ptr<platform::ui::Label> labTitle_;
    std::shared_ptr<platform::ui::Label> labAverage_;
    std::shared_ptr<platform::ui::Label> labMax_;
    std::shared_ptr<platform::ui::ImageView> imageying_;
    std::shared_ptr<platform::ui::ImageView> imagechai_;
    std::shared_ptr<platform::ui::Label> labNum_;
    std::shared_ptr<platform::ui::ImageView> imageState_;
    std::shared_ptr<ZDProgressView> zdProgressView_;
};
