/*
 * Draws one row of the account page from two fixed lists of titles and icons. create() builds the
 * subviews once; after that setCellIndex chooses the content, exhibition chooses the separators,
 * and layoutSubviews places everything from the current size. The two setters are independent, so
 * a reused cell needs both calls to lose the look of its former row.
 */
#include "Src/KVAccount/View/AccountTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<AccountTableViewCell> AccountTableViewCell::create()
{
    std::shared_ptr<AccountTableViewCell> cell(new AccountTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

// The lists run in parallel: entry n of one belongs to entry n of the other, and setCellIndex
// checks the index against the titles only. A new or moved entry has to be made in both, with
// kRealNameIndex still pointing at "实名认证".
AccountTableViewCell::AccountTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
    , cellLabelName_ { "个人信息", "实名认证", "密码管理", "支付设置", "安全设置", "我的推广", "新消息通知",
        "服务中心" }
    , cellRightImageName_ { "account_userface", "account_realName", "account_loginAdministration",
        "payManage_iconNew", "security_setting", "inviteFriends_icon", "newMessage_icon",
        "onlineService_icon" }
{
}

void AccountTableViewCell::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cellRightUIImageView_ = ui::ImageView::create();
    contentView()->addSubview(cellRightUIImageView_);
    cellUILabel_ = ui::Label::create();
    cellUILabel_->setFont(gfx::Font::systemFontOfSize(16));
    cellUILabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    contentView()->addSubview(cellUILabel_);
    cellRightLb_ = ui::Label::create();
    cellRightLb_->setFont(gfx::Font::systemFontOfSize(14));
    cellRightLb_->setTextColor(gfx::Color::colorWithRed(0.6, 0.6, 0.6));
    cellRightLb_->setTextAlignment(gfx::TextAlignment::Right);
    cellRightLb_->setHidden(true);
    contentView()->addSubview(cellRightLb_);
    // The separators go on the cell itself, not on contentView, so they can run the full width,
    // under the disclosure arrow too. They start hidden until exhibition shows them.
    auto line = [this] {
        auto view = ui::View::create();
        view->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
        view->setHidden(true);
        addSubview(view);
        return view;
    };
    cellTopLongLineUIImageView_ = line();
    cellTopShortLineUIImageVIew_ = line();
    cellBottomLongLineUIImageView_ = line();
    cellBottomShortLineUIImageView_ = line();
}

void AccountTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto area = bounds().size;
    const auto content = contentView()->bounds().size;
    // The icon is centred in the height: 44 gives a top of 11.
    cellRightUIImageView_->setFrame({ { 14, (content.height - 22) / 2 }, { 22, 22 } });
    cellUILabel_->setFrame({ { 46, 0 }, { 160, content.height } });
    // Starting 130 from the right with a width of 124 leaves a gap of 6 before the edge of the
    // content.
    cellRightLb_->setFrame({ { content.width - 130, 0 }, { 124, content.height } });
    cellTopLongLineUIImageView_->setFrame({ { 0, 0 }, { area.width, 0.5 } });
    cellTopShortLineUIImageVIew_->setFrame({ { 46, 0 }, { area.width - 46, 0.5 } });
    cellBottomLongLineUIImageView_->setFrame({ { 0, area.height - 0.5 }, { area.width, 0.5 } });
    cellBottomShortLineUIImageView_->setFrame({ { 46, area.height - 0.5 }, { area.width - 46, 0.5 } });
}

std::string AccountTableViewCell::displayedText() const
{
    return cellUILabel_->text();
}

std::string AccountTableViewCell::realNameLevelText(long identifyFlag)
{
    if (identifyFlag == 1)
        return "未实名";
    if (identifyFlag == 2)
        return "初级实名";
    return "高级实名";
}

void AccountTableViewCell::setCellIndex(long index, long identifyFlag)
{
    // Hidden first because a reused cell may still show the level. An index out of range stops
    // after this and keeps the former icon and title.
    cellRightLb_->setHidden(true);
    if (index < 0 || index >= static_cast<long>(cellLabelName_.size()))
        return;
    cellRightUIImageView_->setImage(gfx::Image::imageNamed(cellRightImageName_[index]));
    cellUILabel_->setText(cellLabelName_[index]);
    if (index == kRealNameIndex) {
        cellRightLb_->setHidden(false);
        cellRightLb_->setText(realNameLevelText(identifyFlag));
    }
}

void AccountTableViewCell::exhibition(long row, long rows)
{
    const bool first = row == 0;
    const bool last = row == rows - 1;
    // In a group of three, row 0 gets the long top and short bottom lines, row 1 the short bottom
    // line and row 2 the long bottom line; a single row gets both long ones. The short top line
    // stays hidden, as the row above already draws that border.
    cellTopLongLineUIImageView_->setHidden(!first);
    cellTopShortLineUIImageVIew_->setHidden(true);
    cellBottomLongLineUIImageView_->setHidden(!last);
    cellBottomShortLineUIImageView_->setHidden(last);
}
