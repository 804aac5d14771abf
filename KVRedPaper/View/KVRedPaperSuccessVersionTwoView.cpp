/*
 * Stacks a success page from top to bottom: picture, title, guidance text, then a white panel with
 * the optional code line, a lead text between two thin lines, a hint and three share buttons. Each
 * part takes its top from the fitted frame of the one above, so a text has to be set and fitted
 * before the next part is placed. The task type decides which of the two guidance setters fills
 * the link label. A tap passes from the button's tag through shareClick to the block, which is
 * looked up at the tap and can therefore be set after building.
 */
#include "KVRedPaper/View/KVRedPaperSuccessVersionTwoView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// Indexed by share way, in step with kItemTitles; a new order has to change both.
constexpr const char* kSuccessTwoIcons[3] = { "weixin_icon", "sinaweibo_icon", "fuzhi_icon" };

// Lays extra attributes over the matching part and leaves the rest in its base style. The range is
// looked up in `plain`, so `plain` must be the very string the attributed text was made from, or
// the range would point at other characters. An empty part, such as a missing end time, or one
// that is not found leaves the text as it was.
void successTwoStyle(platform::gfx::AttributedString& text, const std::string& plain, const std::string& part,
    const platform::gfx::TextAttributes& attributes)
{
    if (part.empty())
        return;
    const auto range = platform::Text::rangeOf(plain, part, platform::Text::CaseInsensitive);
    if (range.found())
        text.addAttributes(attributes, { range.location, range.length });
}

// The common ground of both guidance texts: size 14, grey and centred. The parts styled afterwards
// stand out at size 15.
platform::gfx::AttributedString successTwoBase(const std::string& title)
{
    platform::gfx::ParagraphStyle centred;
    centred.alignment = platform::gfx::TextAlignment::Center;
    return platform::gfx::AttributedString(title,
        { .font = Font::systemFontOfSize(14),
            .foregroundColor = redPaperColor("999999"),
            .paragraphStyle = centred });
}

} // namespace

std::shared_ptr<KVRedPaperSuccessVersionTwoView> KVRedPaperSuccessVersionTwoView::initWithFrame(
    const Rect& frame, const std::string& title, const std::string& secretCode, long redPaperType,
    const std::string& taskEndTime)
{
    std::shared_ptr<KVRedPaperSuccessVersionTwoView> view(new KVRedPaperSuccessVersionTwoView(frame));
    // Kept out of the constructor because build calls shared_from_this, which needs a shared_ptr
    // that already owns the view.
    view->build(title, secretCode, redPaperType, taskEndTime);
    return view;
}

// A way outside 0 to 2 gives null, so the caller has to check the result.
std::shared_ptr<platform::ui::Button> KVRedPaperSuccessVersionTwoView::shareButton(long way) const
{
    return way >= 0 && way < 3 ? buttons_[way] : nullptr;
}

// Needs labguanggao_, which build creates before calling this. Only the text is replaced: fitting
// the label and placing the panel below it happen in build and are not repeated here.
void KVRedPaperSuccessVersionTwoView::setPersonLabguanggaoWithTitle(const std::string& title)
{
    auto text = successTwoBase(title);
    successTwoStyle(text, title, "我的红包",
        { .font = Font::systemFontOfSize(15), .foregroundColor = Color::blueColor(), .link = "我的红包" });
    labguanggao_->setAttributedText(text);
}

// Styles three parts of one sentence: the end time red, "抢红包" red with the link, and "任务详情" blue
// but without a link. The end time is coloured only if it occurs in the title; with "18:00" in
// both, just those five characters turn red.
void KVRedPaperSuccessVersionTwoView::setTimeLabguanggaoWithTitle(
    const std::string& title, const std::string& taskEndTime)
{
    auto text = successTwoBase(title);
    const platform::gfx::TextAttributes red { .font = Font::systemFontOfSize(15),
        .foregroundColor = redPaperColor("f15641") };
    successTwoStyle(text, title, taskEndTime, red);
    successTwoStyle(text, title, "抢红包",
        { .font = Font::systemFontOfSize(15), .foregroundColor = redPaperColor("f15641"), .link = "抢红包" });
    successTwoStyle(text, title, "任务详情",
        { .font = Font::systemFontOfSize(15), .foregroundColor = Color::blueColor() });
    labguanggao_->setAttributedText(text);
}

void KVRedPaperSuccessVersionTwoView::build(const std::string& title, const std::string& secretCode,
    long redPaperType, const std::string& taskEndTime)
{
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    // Shrinks the vertical gaps on a small screen while the heights of the parts stay fixed: the
    // picture runs from 50 to 164 normally and from 35 to 149 at 0.7.
    const double s = redPaperIsSmallScreen() ? 0.7 : 1;
    setBackgroundColor(redPaperColor("fff9e6"));
    auto picture = platform::ui::ImageView::create(Rect(0, 50 * s, W, 114));
    picture->setImage(redPaperImage("repaper_launchSucess"));
    picture->setContentMode(platform::ui::ContentMode::Center);
    addSubview(picture);
    auto titleLabel = platform::ui::Label::create(Rect(0, picture->frame().maxY() + 20 * s, W, 21));
    titleLabel->setText(title);
    titleLabel->setTextColor(redPaperColor("333333"));
    titleLabel->setFont(Font::systemFontOfSize(17));
    titleLabel->setTextAlignment(platform::gfx::TextAlignment::Center);
    addSubview(titleLabel);

    labguanggao_ = platform::ui::LinkLabel::create(Rect(25, titleLabel->frame().maxY() + 10 * s, W - 50, 60));
    labguanggao_->setNumberOfLines(2);
    labguanggao_->setTextColor(redPaperColor("999999"));
    labguanggao_->setFont(Font::systemFontOfSize(14));
    labguanggao_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labguanggao_->setUserInteractionEnabled(true);
    // Type 0 has no end time in its text. Every other value takes the time wording, so a new type
    // lands there unless it gets its own branch.
    if (redPaperType == 0)
        setPersonLabguanggaoWithTitle("任务完成后您可以到我的红包中领取红包！");
    else
        setTimeLabguanggaoWithTitle(
            "您的任务将在" + taskEndTime + "完成，记得到任务详情内参与抢红包哦，先到先得！", taskEndTime);
    // Fitting finds the height the text needs but can also narrow the label. The width is put back
    // to W - 50 so that centred lines stay centred on the page, and the fitted height then decides
    // where the panel starts.
    labguanggao_->sizeToFit();
    auto frame = labguanggao_->frame();
    frame.size.width = W - 50;
    labguanggao_->setFrame(frame);
    addSubview(labguanggao_);

    const double panelTop = labguanggao_->frame().maxY() + 25 * s;
    // Takes what is left of the screen height: with H 667 and panelTop 300 the panel is 367 high.
    auto panel = platform::ui::View::create(Rect(0, panelTop, W, H - panelTop));
    panel->setBackgroundColor(Color::whiteColor());
    addSubview(panel);
    // Top of the lead text in the panel's own coordinates. It stays at this value without a code
    // and moves below the code label when there is one.
    double leadTop = 10 * s;
    if (!secretCode.empty()) {
        const std::string line = "您还可以向好友送任务暗号:" + secretCode;
        labCode_ = platform::ui::Label::create(Rect(25, 10 * s, W - 50, 50));
        labCode_->setNumberOfLines(0);
        labCode_->setBackgroundColor(Color::clearColor());
        platform::gfx::ParagraphStyle centred;
        centred.alignment = platform::gfx::TextAlignment::Center;
        platform::gfx::AttributedString text(line,
            { .font = Font::systemFontOfSize(14),
                .foregroundColor = redPaperColor("333333"),
                .paragraphStyle = centred });
        successTwoStyle(text, line, secretCode,
            { .font = Font::boldSystemFontOfSize(18), .foregroundColor = redPaperColor("f15641") });
        labCode_->setAttributedText(text);
        labCode_->sizeToFit();
        auto codeFrame = labCode_->frame();
        codeFrame.size.width = W - 50;
        labCode_->setFrame(codeFrame);
        panel->addSubview(labCode_);
        leadTop = labCode_->frame().maxY() + 14 * s;
    }
    auto lead = platform::ui::Label::create();
    lead->setText("也可以通过以下方式");
    lead->setTextColor(redPaperColor("999999"));
    lead->setFont(Font::systemFontOfSize(14));
    lead->sizeToFit();
    const double leadWidth = lead->frame().size.width;
    // Centred by hand from the fitted width, because the lines on both sides hang on the edges of
    // the text, each 80 wide with a gap of 10. With W 375 and a lead 126 wide, the lead starts at
    // 124.5, the left line at 34.5 and the right one at 260.5.
    lead->setFrame(Rect((W - leadWidth) / 2, leadTop, leadWidth, 21));
    panel->addSubview(lead);
    auto left = platform::ui::ImageView::create(Rect(lead->frame().origin.x - 90, leadTop + 10, 80, 1));
    left->setImage(redPaperImage("redpaperleftline"));
    panel->addSubview(left);
    auto right = platform::ui::ImageView::create(Rect(lead->frame().maxX() + 10, leadTop + 10, 80, 1));
    right->setImage(redPaperImage("redpaperrightline"));
    panel->addSubview(right);
    auto hint = platform::ui::Label::create(Rect(0, lead->frame().maxY(), W, 21));
    hint->setText("分享给越多小伙伴，任务越容易完成哦");
    hint->setTextColor(redPaperColor("999999"));
    hint->setFont(Font::systemFontOfSize(14));
    hint->setTextAlignment(platform::gfx::TextAlignment::Center);
    panel->addSubview(hint);
    auto strip = platform::ui::View::create(
        Rect(0, hint->frame().maxY(), W, panel->frame().size.height - hint->frame().maxY()));
    panel->addSubview(strip);
    // The view owns the buttons and they hold their actions, so a shared pointer in the action
    // would close a cycle and keep the view alive for good.
    std::weak_ptr<KVRedPaperSuccessVersionTwoView> weak
        = std::static_pointer_cast<KVRedPaperSuccessVersionTwoView>(shared_from_this());
    for (long i = 0; i < 3; ++i) {
        // Three equal columns: W 375 gives x 0, 125 and 250.
        const double x = static_cast<double>(i) * W / 3;
        auto button = platform::ui::Button::create(Rect(x, 25 * s, W / 3, 50));
        button->setImage(platform::gfx::Image::imageNamed(
            std::string("KVCommonLibs.bundle/Images/") + kSuccessTwoIcons[i]));
        // The tag is the way plus 100. shareClick takes the 100 off again, so the two must change
        // together.
        button->setTag(100 + i);
        button->setAccessibilityIdentifier("redpaper.success.share." + std::to_string(i));
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto view = weak.lock())
                    view->shareClick(sender.tag());
            },
            platform::ui::ControlEventTouchUpInside);
        strip->addSubview(button);
        auto label = platform::ui::Label::create(Rect(x, button->frame().maxY() + 10 * s, W / 3, 21));
        label->setText(kItemTitles[i]);
        label->setTextColor(redPaperColor("333333"));
        label->setFont(Font::systemFontOfSize(14));
        label->setTextAlignment(platform::gfx::TextAlignment::Center);
        strip->addSubview(label);
        buttons_[i] = button;
    }
}

// Turns a tag back into a way: 100 becomes 0 and 102 becomes 2. The range is not checked, so a
// direct caller has to pass 100 to 102. Without a block the call does nothing.
void KVRedPaperSuccessVersionTwoView::shareClick(long tag)
{
    if (block_)
        block_(tag - 100);
}
