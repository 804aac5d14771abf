/*
 * Shows how far a repayment has come as two rows joined by a vertical line. create() builds both
 * rows and fixes the first as paid; setOverInfoDTO() then fills in the times and picks the second
 * row's look from the record's status. Callers with another outcome can use setSecondRow()
 * directly, and createInfoView() adds the hotline note on demand. The hotline number is shared by
 * all these views and guarded by a mutex, whereas the views themselves take no lock.
 */
#include "Src/CreditCardRepayment/View/KVCCROverView.h"

#include "KVCommonLibs/KVCommon/KVServiceHotline.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/Label.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"

#include <algorithm>
#include <mutex>

using platform::gfx::Color;

namespace {

const Color kOverGreen = Color::fromHex(0x2DBE60);
const Color kOverOrange = Color::fromHex(0xFF5A00);

// A function-local static is created on first use, so the mutex is ready even if another static
// initialiser asks for the hotline.
std::mutex& overHotLineMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& overHotLine()
{
    // Empty: the wallet's one hotline.
    static std::string number;
    return number;
}

} // namespace

// Returns a copy made under the lock, so the caller can go on using it while another thread sets a
// new number.
std::string KVCCROverView::serviceHotLine()
{
    std::lock_guard lock(overHotLineMutex());
    return KVServiceHotline::orShared(overHotLine());
}

// Changes only the stored number. A note already on screen keeps the old one until
// createInfoView() runs again.
void KVCCROverView::setServiceHotLine(std::string number)
{
    std::lock_guard lock(overHotLineMutex());
    overHotLine() = std::move(number);
}

std::shared_ptr<KVCCROverView> KVCCROverView::create(double width)
{
    using namespace platform;
    auto view = std::shared_ptr<KVCCROverView>(new KVCCROverView(gfx::Rect { 0, 0, width, 220 }));
    view->setBackgroundColor(Color::whiteColor());
    auto label = [&](gfx::Rect frame, double size) {
        auto l = ui::Label::create(frame);
        l->setFont(gfx::Font::systemFontOfSize(size));
        view->addSubview(l);
        return l;
    };
    view->firstIcon_ = ui::ImageView::create({ 20, 20, 20, 20 });
    view->firstIcon_->setImage(gfx::Image::imageNamed("transfer_pay_success_icon.png"));
    view->addSubview(view->firstIcon_);
    // Joins the two icons: the first ends at 40 and the second starts at 90, so the line is 50
    // high. Its x of 29 and width of 2 centre it on the icons' middle at 30.
    auto line = ui::ImageView::create({ 29, 40, 2, 50 });
    line->setImage(gfx::Image::imageNamed("transfer_over_line.png"));
    line->setBackgroundColor(Color::fromHex(0xDDDDDD));
    view->addSubview(line);
    view->firstTitleLabel_ = label({ 55, 18, 120, 24 }, 15);
    view->firstTitleLabel_->setText("支付成功");
    view->firstTitleLabel_->setTextColor(kOverGreen);
    view->firstTimeLabel_ = label({ width - 180, 18, 165, 24 }, 13);
    view->secondIcon_ = ui::ImageView::create({ 20, 90, 20, 20 });
    view->addSubview(view->secondIcon_);
    view->secondTitleLabel_ = label({ 55, 88, 120, 24 }, 15);
    view->secondTimeLabel_ = label({ width - 180, 88, 165, 24 }, 13);
    // Zero means no limit on lines, which lets a long text wrap; setSecondTimeLabelText() then
    // adjusts the height.
    view->secondTimeLabel_->setNumberOfLines(0);
    return view;
}

void KVCCROverView::setSecondRow(
    const std::string& icon, const std::string& title, const std::string& time, bool green)
{
    // The name is kept beside the image so that secondIconName() can tell which icon is showing.
    secondIconName_ = icon;
    secondIcon_->setImage(platform::gfx::Image::imageNamed(icon));
    secondTitleLabel_->setText(title);
    secondTitleLabel_->setTextColor(green ? kOverGreen : kOverOrange);
    setSecondTimeLabelText(time);
}

// Use this rather than setting the label's text directly, because it also fits the frame to the
// text. The width stays 165 and the height is held between 24 and 1000: a measured 16 becomes 24,
// while 48 stays 48.
void KVCCROverView::setSecondTimeLabelText(const std::string& text)
{
    secondTimeLabel_->setText(text);
    auto frame = secondTimeLabel_->frame();
    frame.size.width = 165;
    frame.size.height
        = std::min(1000.0, std::max(24.0, secondTimeLabel_->sizeThatFits({ 165, 1000 }).height));
    secondTimeLabel_->setFrame(frame);
}

// A null record leaves both rows as they were. Status "01" shows the expected arrival in orange
// and "02" the completed repayment in green; any other status keeps the pending icon but blanks
// the title and time, which also clears an earlier record's texts.
void KVCCROverView::setOverInfoDTO(const std::shared_ptr<KVTransferOverInfoDTO>& record)
{
    if (!record)
        return;
    firstTimeLabel_->setText(record->paySuccessTime);
    if (record->overStatus == "01")
        setSecondRow("transfer_over_icon.png", "最迟到账", record->costTime);
    else if (record->overStatus == "02")
        setSecondRow("transfer_pay_success_icon.png", "还款成功", record->overStatusTime, true);
    else
        setSecondRow("transfer_over_icon.png", "", "");
}

std::string KVCCROverView::createInfoView()
{
    using namespace platform;
    // Read once, so the text shown, the dial link and the returned sentence all carry the same
    // number, even if it is changed meanwhile.
    const std::string number = serviceHotLine();
    const std::string lead = "若逾期未退款,可致电";
    // The icon and label are created on the first call only. Later calls reuse them and just write
    // the text again with the current number.
    if (!noteLabel_) {
        auto icon = ui::ImageView::create({ 20, 150, 12, 12 });
        icon->setImage(gfx::Image::imageNamed("icon_2.png"));
        addSubview(icon);
        auto link = ui::LinkLabel::create({ 38, 144, bounds().size.width - 50, 24 });
        // The hot line dials.
        link->setLinkTapHandler([](const std::string& url) { (void)ui::Application::shared().openURL(url); });
        noteLabel_ = link;
        addSubview(noteLabel_);
    }
    gfx::TextAttributes plain;
    plain.font = gfx::Font::systemFontOfSize(12);
    plain.foregroundColor = Color::fromHex(0x999999);
    gfx::AttributedString text(lead, plain);
    // Starts from the grey style, so the number keeps the same font and differs only in colour and
    // in its link.
    gfx::TextAttributes dial = plain;
    dial.foregroundColor = Color::fromHex(0x1F86ED);
    dial.link = "tel://" + number;
    text.append(number, dial);
    noteLabel_->setAttributedText(text);
    // The same wording as the label, but as plain text without the link.
    return lead + number;
}
