#include "Src/CampusCard/Controller/CampusCardUserInfoView.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"

using namespace platform;

std::shared_ptr<CampusCardUserInfoView> CampusCardUserInfoView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<CampusCardUserInfoView>(new CampusCardUserInfoView(frame));
    view->addSubview(view->campusIconView_);
    view->addSubview(view->studentNameAndCardNo_);
    view->addSubview(view->campusName_);
    view->setNeedsLayout();
    return view;
}

CampusCardUserInfoView::CampusCardUserInfoView(const gfx::Rect& frame)
    : View(frame)
    , campusIconView_(EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("schoolPicture.png")))
    , studentNameAndCardNo_(ui::Label::create())
    , campusName_(ui::Label::create())
{
    studentNameAndCardNo_->setTextColor(gfx::Color::darkGrayColor());
    campusName_->setTextColor(gfx::Color::lightGrayColor());
}

bool CampusCardUserInfoView::isLarge() const
{
    return bounds().size.height == 45;
}

void CampusCardUserInfoView::layoutSubviews()
{
    View::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    if (isLarge()) {
        campusIconView_->setFrame({ { 0, 0 }, { 45, 45 } });
        studentNameAndCardNo_->setFont(gfx::Font::systemFontOfSize(16));
        studentNameAndCardNo_->setFrame({ { 57, 2 }, { std::max(0.0, width - 57), 22 } });
        campusName_->setFont(gfx::Font::systemFontOfSize(14));
        campusName_->setFrame({ { 57, 26 }, { std::max(0.0, width - 57), 19 } });
        return;
    }
    campusIconView_->setFrame({ { 0, 0 }, { height, height } });
    studentNameAndCardNo_->setFont(gfx::Font::systemFontOfSize(14));
    studentNameAndCardNo_->setFrame({ { height + 8, 0 }, { std::max(0.0, width - height - 8), 16 } });
    campusName_->setFont(gfx::Font::systemFontOfSize(11));
    campusName_->setFrame({ { height + 8, 17 }, { std::max(0.0, width - height - 8), 13 } });
}

void CampusCardUserInfoView::setItem(const std::shared_ptr<CampusCardUserInfoModel>& item)
{
    if (!item)
        return;
    const std::string logo = campusCardValueText(item->campusIconUrl);
    campusIconView_->setImageURL(logo.empty() ? std::nullopt : std::optional<std::string>(logo));
    studentNameAndCardNo_->setText(
        campusCardValueText(item->sutdentName) + " (" + campusCardValueText(item->campusCardNO) + ")");
    campusName_->setText(campusCardValueText(item->campusName));
    setNeedsLayout();
}
