#pragma once

#include "Platform/UI/View.h"

#include <memory>

class CampusCardUserInfoModel;
class EGOImageView;

namespace platform::ui {
class Label;
}

// One card account at a glance: the school's logo ("schoolPicture" until it loads), "name (number)"
// and the school under it. A view exactly 45 points high uses the large layout (45-point logo, larger
// lines), as the second recharge page's head does.
class CampusCardUserInfoView : public platform::ui::View {
public:
    static std::shared_ptr<CampusCardUserInfoView> create(const platform::gfx::Rect& frame);
    void setItem(const std::shared_ptr<CampusCardUserInfoModel>& item);
    const std::shared_ptr<EGOImageView>& campusIconView() const { return campusIconView_; }
    const std::shared_ptr<platform::ui::Label>& studentNameAndCardNo() const { return studentNameAndCardNo_; }
    const std::shared_ptr<platform::ui::Label>& campusName() const { return campusName_; }

protected:
    explicit CampusCardUserInfoView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    bool isLarge() const;
    std::shared_ptr<EGOImageView> campusIconView_;
    std::shared_ptr<platform::ui::Label> studentNameAndCardNo_;
    std::shared_ptr<platform::ui::Label> campusName_;
};
