/*
 * Builds one scrolling how-to-play page from texts compiled into the program, chosen by num_.
 * Loading runs in a fixed order: the scroll view comes first because everything else is added to
 * it, fillTopic turns num_ into matching lists of images, titles and texts, addHeadView puts the
 * picture on top, and addDetail reads the lists and stacks the sections below. The layout reads
 * num_ only during loading, so setting it afterwards leaves the built page as it was.
 */
#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"

#include <string>

using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// The kA texts serve topic 0, kB topic 1, kC topic 2 and kD topic 3; the digit is the section's
// place on the page.
const char* const kA1
    = "一种通过暗号语领取红包任务的玩法，获取到暗号后，在拼手气红包首页输入暗号，就能进入到对应的详情页面。";
const char* const kA2 = "成功发起一个拼手气任务后，系统会自动生成此任务的暗号展示在发起成功页和详情页，你可以"
                        "将暗号分享给好友使用。";
const char* const kA3 = "打开普路摩钱包，在拼手气红包首页输入暗号，就能进入到对应的详情页面。";
const char* const kB1 = "达到任务所设置的参与人数时，即完成任务，参与该任务的用户即可拆红包。";
// The adjacent literals join into one string; only a written \n starts a new line, and all the
// steps share a single label.
const char* const kB2 = "1.发起任务\n"
                        "发起人发起人数场任务，可设置趣味主题、参与人数、每人支付金额，支付成功后即表示发起任"
                        "务成功。可将发起的任务分享给小伙伴，邀请小伙伴参与任务。\n"
                        "2.参与任务\n"
                        "用户可通过小伙伴分享的链接或者普路摩客户端-"
                        "拼手气红包参与任务，按照任务每人支付金额支付成功后则任务参与成功。若支付成功时，任务"
                        "已完成，则参与任务失败，会将用户所付资金原路退回至原付款账户。\n"
                        "3.领取红包\n"
                        "任务参与成功人数达到发起人设定的数值时，则表示任务完成，所有参与此任务的用户可以至普"
                        "路摩钱包中领取红包。";
const char* const kB3 = "人数场任务的有效期为24小时，如果超过有效期任务未完成，任务对应的资金将原路退回至各参"
                        "与人的原付款账户。";
const char* const kC1 = "达到该任务所设置的开抢时间时，即可完成任务抢红包。";
const char* const kC2
    = "1.发起任务\n"
      "发起人发起时间场任务，可设置趣味主题、红包开抢时间、每人支付金额和红包个数，支付成功后即表示发起任务成"
      "功。可将发起的任务分享给小伙伴，邀请小伙伴参与任务。\n"
      "2.参与任务\n"
      "时间场红包任务不展示在任务大厅中，用户可通过小伙伴分享的链接或者普路摩客户端-"
      "拼手气红包首页输入暗号参与任务，按照发起者设定的金额进行支付，支付成功后则参与任务成功。若支付成功时参"
      "与人数已达参与人数上限或当前时间超出参与截止时间，则参与失败，会将用户所付资金原路退回至原付款账户。\n"
      "3.抢红包\n"
      "到达任务开抢时间时，若有1人以上用户参与则表示任务完成，所有参与此任务的用户可以至普路摩钱包中抢红包，"
      "先到先得。若任务完成24小时后仍有未抢完的红包，则剩余红包将随机分配给未抢红包的参与者。";
const char* const kC3
    = "若用户支付成功的时间大于该任务最后截止参与的时间时，自动退款，对应的资金将原路退回至用户的付款账户。";
const char* const kD1 = "每位用户的限额为：单笔20元，单日300元，单月3000元。最新额度以页面提示为准。";

const double kBottomMargin = 20;

} // namespace

std::shared_ptr<KVRedPaperIntroduceDetailViewController> KVRedPaperIntroduceDetailViewController::create()
{
    // The constructor is protected, so std::make_shared could not call it; new inside a member
    // can.
    return std::shared_ptr<KVRedPaperIntroduceDetailViewController>(
        new KVRedPaperIntroduceDetailViewController());
}

// Matches exact portrait pixel sizes, so 1334 by 750 gives 0 just as an unlisted screen does.
// Whole pixel counts are exact in a double, which lets == work here.
double KVRedPaperIntroduceDetailViewController::headHeightForMode(double pixelWidth, double pixelHeight)
{
    if (pixelWidth == 1242 && pixelHeight == 2208)
        return 220;
    if (pixelWidth == 750 && pixelHeight == 1334)
        return 200;
    if (pixelWidth == 640 && (pixelHeight == 1136 || pixelHeight == 960))
        return 170;
    return 0;
}

void KVRedPaperIntroduceDetailViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    scrollBack_
        = platform::ui::ScrollView::create(Rect(0, 0, screen.width, screen.height - kRedPaperContentTop));
    scrollBack_->setBackgroundColor(redPaperColor("FFF7E3"));
    scrollBack_->setScrollEnabled(true);
    view()->addSubview(scrollBack_);
    fillTopic();
    addHeadView();
    addDetail();
}

void KVRedPaperIntroduceDetailViewController::fillTopic()
{
    arrFootImage_ = { "repaper_introducedetailicon01", "repaper_introducedetailicon02",
        "repaper_introducedetailicon03", "repaper_introducedetailicon04" };
    switch (num_) {
    case 0:
        arrFootTitle_ = { "什么是任务暗号", "如何生成暗号", "怎么使用任务暗号" };
        arrFootText_ = { kA1, kA2, kA3 };
        break;
    case 1:
        arrFootTitle_ = { "红包任务完成条件", "如何玩人数场红包", "红包退回说明" };
        arrFootText_ = { kB1, kB2, kB3 };
        break;
    case 2:
        arrFootTitle_ = { "红包任务完成条件", "如何玩时间场红包", "红包退回说明" };
        arrFootText_ = { kC1, kC2, kC3 };
        break;
    case 3:
        // Replaces the four-image list: the only section takes index 0, and with a single title
        // the loop in addDetail never runs.
        arrFootImage_ = { "repaper_introducedetailicon03" };
        arrFootTitle_ = { "拼手气红包限额说明" };
        arrFootText_ = { kD1 };
        break;
    // Titles and texts stay empty here, which makes addDetail return before it indexes the emptied
    // image list.
    default:
        // Callers pass only 0 to 3; anything else shows the head and no section.
        arrFootImage_.clear();
        break;
    }
}

void KVRedPaperIntroduceDetailViewController::addHeadView()
{
    const auto& screen = platform::ui::Screen::mainScreen();
    const auto mode = screen.currentModeSize();
    const double h = headHeightForMode(mode.width, mode.height);
    // On an unknown mode the view is still created and added, with an empty frame, so headImage_
    // is set there too.
    headImage_ = platform::ui::ImageView::create(h > 0 ? Rect(0, 0, screen.bounds().size.width, h) : Rect());
    // The pictures count from 1: topic 0 takes "repaper_introducedetail01" and topic 3 takes
    // "repaper_introducedetail04".
    headImage_->setImage(redPaperImage("repaper_introducedetail0" + std::to_string(num_ + 1)));
    scrollBack_->addSubview(headImage_);
}

void KVRedPaperIntroduceDetailViewController::addDetail()
{
    if (arrFootTitle_.empty())
        return;
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    // The three helpers append in call order, so icons_, titleLabels_ and textLabels_ use the same
    // index for the same section. Running addDetail twice would lay a second set over the first.
    auto icon = [&](double y, const std::string& image) {
        auto made = platform::ui::ImageView::create(Rect(14, y, 14, 14));
        made->setContentMode(platform::ui::ContentMode::Center);
        made->setImage(redPaperImage(image));
        scrollBack_->addSubview(made);
        icons_.push_back(made);
    };
    auto title = [&](double y, const std::string& text) {
        auto made = platform::ui::Label::create(Rect(32, y, W - 28, 30));
        made->setText(text);
        made->setFont(Font::systemFontOfSize(14));
        made->setTextColor(redPaperColor("F15641"));
        scrollBack_->addSubview(made);
        titleLabels_.push_back(made);
    };
    // Every paragraph wraps to its full height; the page scrolls instead of clipping one.
    auto text = [&](double y, const std::string& content) {
        auto made = platform::ui::Label::create(Rect(14, y, W - 28, 30));
        platform::gfx::ParagraphStyle spaced;
        spaced.lineSpacing = 6;
        platform::gfx::AttributedString attributed(content,
            { .font = Font::systemFontOfSize(12),
                .foregroundColor = redPaperColor("999999"),
                .paragraphStyle = spaced });
        made->setNumberOfLines(0);
        made->setFont(Font::systemFontOfSize(12));
        made->setTextColor(redPaperColor("999999"));
        made->setAttributedText(attributed);
        // Measured only after the attributed text is set, so that the line spacing of 6 counts
        // toward the height. The 100000 leaves the height practically unlimited, and the 30 given
        // at creation is replaced by the result.
        const auto fit = made->sizeThatFits({ W - 28, 100000 });
        made->setFrame(Rect(14, y, W - 28, fit.height));
        scrollBack_->addSubview(made);
        textLabels_.push_back(made);
        return made->frame().maxY();
    };
    // Topics 1 and 2 open with the completion condition and mark it with the fourth image, which
    // fillTopic leaves in their lists; topics 0 and 3 start with the first.
    const bool completion = num_ == 1 || num_ == 2;
    icon(228, completion ? arrFootImage_[3] : arrFootImage_[0]);
    title(220, arrFootTitle_[0]);
    double bottom = text(250, arrFootText_[0]);
    // Each section hangs from the end of the previous text. If the first text is 40 high, bottom
    // is 290, and the next title goes to 310, its icon to 318 and its text to 340. The images are
    // indexed without a bound of their own, so a topic needs at least as many images as sections.
    for (std::size_t i = 1; i < arrFootTitle_.size() && i < arrFootText_.size(); ++i) {
        icon(bottom + 28, arrFootImage_[i]);
        title(bottom + 20, arrFootTitle_[i]);
        bottom = text(bottom + 20 + 30, arrFootText_[i]);
    }
    // The last line clears the bottom edge by a margin when scrolled to the end.
    scrollBack_->setContentSize({ W, bottom + kBottomMargin });
}
