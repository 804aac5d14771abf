#include "Src/HomePage/Controller/KVAnnouncementDetailViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

std::shared_ptr<KVAnnouncementDetailViewController> KVAnnouncementDetailViewController::create()
{
    return std::shared_ptr<KVAnnouncementDetailViewController>(new KVAnnouncementDetailViewController());
}

void KVAnnouncementDetailViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    setTitle("公告");
    setPageTitle("普路摩-首页-公告详情");
    view()->setBackgroundColor(gfx::Color::whiteColor());
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(titleText_);
    titleLabel_->setAccessibilityIdentifier("announcement.title");
    view()->addSubview(titleLabel_);
    detailLabel_ = ui::Label::create();
    detailLabel_->setFont(gfx::Font::systemFontOfSize(15));
    detailLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    detailLabel_->setNumberOfLines(0);
    detailLabel_->setText(detailText_.empty() ? std::string("暂无公告内容") : detailText_);
    detailLabel_->setAccessibilityIdentifier("announcement.detail");
    view()->addSubview(detailLabel_);
}

void KVAnnouncementDetailViewController::viewDidLayoutSubviews()
{
    CommonViewController::viewDidLayoutSubviews();
    if (!titleLabel_)
        return;
    const double width = view()->bounds().size.width - 30;
    const double top = 64 + 20;
    const auto titleSize = titleLabel_->sizeThatFits({ width, 0 });
    titleLabel_->setFrame({ { 15, top }, { width, titleSize.height } });
    const auto detailSize = detailLabel_->sizeThatFits({ width, 0 });
    detailLabel_->setFrame({ { 15, top + titleSize.height + 15 }, { width, detailSize.height } });
}

void KVAnnouncementDetailViewController::setTitleText(std::string text)
{
    titleText_ = std::move(text);
    if (titleLabel_)
        titleLabel_->setText(titleText_);
}

void KVAnnouncementDetailViewController::setDetailText(std::string text)
{
    detailText_ = std::move(text);
    if (detailLabel_)
        detailLabel_->setText(detailText_.empty() ? std::string("暂无公告内容") : detailText_);
}
