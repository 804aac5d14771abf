/*
 * Builds a result page from one info record, for success and failure alike. The picture, title,
 * guidance text, large button and code tip form a chain in which each top comes from the frame
 * above, while the detail button is measured from the bottom of the screen. The success flag
 * chooses between plain and emphasised guidance and, together with the code, whether the tip
 * exists at all.
 */
#include "KVRedPaper/View/KVSuccessVersionOneView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// Restyles the part of the text that matches `part`. `plain` must be the string the attributed
// text was built from, since the range found in one is applied to the other. An empty or absent
// part changes nothing, so a record without an end time needs no check by the caller.
void successOneEmphasise(platform::gfx::AttributedString& text, const std::string& plain,
    const std::string& part, const platform::gfx::TextAttributes& attributes)
{
    if (part.empty())
        return;
    const auto range = platform::Text::rangeOf(plain, part, platform::Text::CaseInsensitive);
    if (range.found())
        text.addAttributes(attributes, { range.location, range.length });
}

} // namespace

std::shared_ptr<KVSuccessVersionOneView> KVSuccessVersionOneView::initWithFrame(
    const Rect& frame, const KVRedpaperSucessViewInfo& info)
{
    std::shared_ptr<KVSuccessVersionOneView> view(new KVSuccessVersionOneView(frame));
    // The record is read during this call and not kept, so changing it later does not alter the
    // page.
    view->build(info);
    return view;
}

void KVSuccessVersionOneView::build(const KVRedpaperSucessViewInfo& info)
{
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    // Scales the vertical gaps only: the picture starts at 81 normally and at 56.7 on a small
    // screen, and is 114 high on both.
    const double s = redPaperIsSmallScreen() ? 0.7 : 1;
    auto picture = platform::ui::ImageView::create(Rect(0, s * 81, W, 114));
    picture->setImage(redPaperImage(info.topImage));
    picture->setContentMode(platform::ui::ContentMode::Center);
    addSubview(picture);
    auto title = platform::ui::Label::create(Rect(0, picture->frame().maxY() + 20 * s, W, 21));
    title->setText(info.successTitle);
    title->setTextColor(redPaperColor("333333"));
    title->setFont(Font::systemFontOfSize(18));
    title->setTextAlignment(platform::gfx::TextAlignment::Center);
    addSubview(title);

    labguanggao_ = platform::ui::Label::create(Rect(25, title->frame().maxY() + 15 * s, W - 30, 60));
    labguanggao_->setNumberOfLines(3);
    labguanggao_->setTextColor(redPaperColor("666666"));
    labguanggao_->setFont(Font::systemFontOfSize(15));
    labguanggao_->setTextAlignment(platform::gfx::TextAlignment::Center);
    // On failure the text keeps the label's own font and colour. On success an attributed text
    // replaces them, which is why font, colour and centring are stated again in its base
    // attributes.
    if (!info.isSucess) {
        labguanggao_->setText(info.guanggaoTitle);
    } else {
        platform::gfx::ParagraphStyle centred;
        centred.alignment = platform::gfx::TextAlignment::Center;
        platform::gfx::AttributedString text(info.guanggaoTitle,
            { .font = Font::systemFontOfSize(15),
                .foregroundColor = redPaperColor("666666"),
                .paragraphStyle = centred });
        // Any type but 0 is treated as a time task, with the end time and "抢红包" in red; type 0
        // gets "我的红包" in blue. These are colours only, with no link attached.
        if (info.redPaperType != 0) {
            const platform::gfx::TextAttributes red { .font = Font::systemFontOfSize(15),
                .foregroundColor = redPaperColor("f15641") };
            successOneEmphasise(text, info.guanggaoTitle, info.taskEndTime, red);
            successOneEmphasise(text, info.guanggaoTitle, "抢红包", red);
        } else {
            successOneEmphasise(text, info.guanggaoTitle, "我的红包",
                { .font = Font::systemFontOfSize(15), .foregroundColor = Color::blueColor() });
        }
        labguanggao_->setAttributedText(text);
    }
    // Has to follow the setting of the text and come before the button is placed: the fitted
    // height moves the button, and with it the tip, up or down.
    labguanggao_->sizeToFit();
    auto frame = labguanggao_->frame();
    frame.size.width = W - 50;
    labguanggao_->setFrame(frame);
    addSubview(labguanggao_);

    btninvite_ = platform::ui::Button::create(Rect(25, labguanggao_->frame().maxY() + 30 * s, W - 50, 42));
    btninvite_->setTitle(info.buttonTitle);
    btninvite_->setTitleColor(Color::whiteColor());
    btninvite_->titleLabel()->setFont(Font::systemFontOfSize(20));
    btninvite_->setBackgroundColor(redPaperColor("f15641"));
    btninvite_->layer().setCornerRadius(5);
    addSubview(btninvite_);

    // Anchored to the bottom, independent of the chain above: the button is 30 high and its lower
    // edge lies 10 above H - kRedPaperContentTop.
    btnDetail_ = platform::ui::Button::create(Rect(0, H - 30 - kRedPaperContentTop - 10, W, 30));
    btnDetail_->setTitle("查看详情");
    btnDetail_->setTitleColor(redPaperColor("3399ff"));
    btnDetail_->titleLabel()->setFont(Font::systemFontOfSize(16));
    addSubview(btnDetail_);

    // Both conditions are needed, so a failed launch shows no tip even if the record carries a
    // code. In the other cases labTip_ stays null.
    if (info.isSucess && !info.secretCode.empty()) {
        const std::string tip = "温馨提示：您还可以让小伙伴打开“普路摩钱包-拼手气红包”。输入口令"
            + info.secretCode + "快速参与此任务哦！";
        labTip_ = platform::ui::Label::create(Rect(25, btninvite_->frame().maxY() + 10 * s, W - 50, 50));
        labTip_->setNumberOfLines(0);
        labTip_->setBackgroundColor(Color::clearColor());
        platform::gfx::AttributedString text(
            tip, { .font = Font::systemFontOfSize(14), .foregroundColor = redPaperColor("999999") });
        // Only the colour sets the code apart here; its size equals that of the surrounding text.
        successOneEmphasise(text, tip, info.secretCode,
            { .font = Font::systemFontOfSize(14), .foregroundColor = redPaperColor("f15641") });
        labTip_->setAttributedText(text);
        labTip_->sizeToFit();
        auto tipFrame = labTip_->frame();
        tipFrame.size.width = W - 50;
        labTip_->setFrame(tipFrame);
        addSubview(labTip_);
    }
}
