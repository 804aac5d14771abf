/*
 * Lays out the foot from top to bottom with fixed offsets, apart from the foot note, which is
 * placed from the bottom edge. Only appearance and initial state are set here: no button gets an
 * action, so the owner attaches its handlers through the accessors. The launch button's state goes
 * through setLaunchEnabled(), which keeps touch handling and colour in step.
 */
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperMyLaunchTaskFootView> KVRedPaperMyLaunchTaskFootView::initWithFrame(
    const Rect& frame)
{
    std::shared_ptr<KVRedPaperMyLaunchTaskFootView> view(new KVRedPaperMyLaunchTaskFootView(frame));
    view->build();
    return view;
}

void KVRedPaperMyLaunchTaskFootView::build()
{
    const double W = frame().size.width;
    const double H = frame().size.height;
    setBackgroundColor(Color::whiteColor());
    // The width of 10 is provisional; layoutSwitchLine() sizes the label to its text. The button
    // below likewise gets its final frame there.
    labBtnTop_ = platform::ui::Label::create(Rect(14, 0, 10, 16));
    labBtnTop_->setFont(Font::systemFontOfSize(12));
    labBtnTop_->setTextColor(redPaperColor("999999"));
    labBtnTop_->setText("设置为全员均可获得红包，");
    addSubview(labBtnTop_);
    btnChange_ = platform::ui::Button::create(Rect(0, 0, 50, 16));
    btnChange_->setTitle("点击切换");
    btnChange_->setTitleColor(redPaperColor("3399ff"));
    btnChange_->titleLabel()->setFont(Font::systemFontOfSize(12));
    addSubview(btnChange_);
    // Needs both the label with its text and font and the button, so it can't move further up.
    layoutSwitchLine();
    btnLaunchRedPaper_ = platform::ui::Button::create(Rect(14, 40, W - 28, 42));
    btnLaunchRedPaper_->setTitle("发起红包");
    btnLaunchRedPaper_->setTitleColor(Color::whiteColor());
    btnLaunchRedPaper_->titleLabel()->setFont(Font::systemFontOfSize(20));
    btnLaunchRedPaper_->layer().setCornerRadius(5);
    addSubview(btnLaunchRedPaper_);
    // Dereferences btnLaunchRedPaper_, so it has to follow the button's creation. Besides
    // disabling the button it gives it its first background colour.
    setLaunchEnabled(false);
    btnagree_ = platform::ui::Button::create(Rect(14, 97, 20, 20));
    // The unselected state shows the "yes" picture, so the box starts as agreed. Code that reads
    // isSelected() as consent would get the answer reversed.
    btnagree_->setImage(redPaperImage("repaper_yes"));
    btnagree_->setImage(redPaperImage("repaper_no"), platform::ui::ControlStateSelected);
    btnagree_->setAccessibilityIdentifier("redpaper.launch.agree");
    addSubview(btnagree_);
    // The box is centred at 97 + 10 = 107, and this text and the link at 92 + 15 = 107, so the
    // three line up.
    auto agreeText = platform::ui::Label::create(Rect(44, 92, 60, 30));
    agreeText->setText("同意并接受");
    agreeText->setFont(Font::systemFontOfSize(12));
    agreeText->setTextColor(redPaperColor("999999"));
    addSubview(agreeText);
    btnxieyi_ = platform::ui::Button::create(Rect(99, 92, 180, 30));
    btnxieyi_->setTitle("《普路摩拼手气红包服务协议》");
    btnxieyi_->setTitleColor(redPaperColor("3399ff"));
    btnxieyi_->titleLabel()->setFont(Font::systemFontOfSize(12));
    addSubview(btnxieyi_);
    // Centred across and tied to the bottom edge: with W = 375 the left edge is (375 - 230) / 2 =
    // 72.5.
    labFoot_ = platform::ui::Label::create(Rect((W - 230) / 2, H - 50, 230, 30));
    labFoot_->setNumberOfLines(2);
    labFoot_->setText("24小时内任务未完成，自动退款");
    labFoot_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labFoot_->setFont(Font::systemFontOfSize(12));
    labFoot_->setTextColor(redPaperColor("999999"));
    addSubview(labFoot_);
}

// Measures the text and starts the button where it ends. The added 14 is the label's left inset: a
// text 144 wide ends at 158, which becomes the button's x. Call it again after changing the
// label's text or font.
void KVRedPaperMyLaunchTaskFootView::layoutSwitchLine()
{
    labBtnTop_->sizeToFit();
    const auto frame = labBtnTop_->frame();
    btnChange_->setFrame(Rect(frame.size.width + 14, frame.origin.y, 50, 14));
}

void KVRedPaperMyLaunchTaskFootView::setLaunchEnabled(bool enabled)
{
    btnLaunchRedPaper_->setEnabled(enabled);
    btnLaunchRedPaper_->setUserInteractionEnabled(enabled);
    btnLaunchRedPaper_->setBackgroundColor(redPaperColor(enabled ? "f15641" : "f29d91"));
}

bool KVRedPaperMyLaunchTaskFootView::isLaunchEnabled() const
{
    return btnLaunchRedPaper_->isEnabled();
}
