/*
 * Shows agreement texts from the app bundle in a read-only text view. The product id given at
 * creation settles the title, the layout and the first text, and an id other than "1", "2" or
 * empty leaves the text blank. viewDidLoad reads both texts once; later segment changes swap the
 * stored strings without going back to the files.
 */
#include "Src/Fund/Controller/KVFundProtocolViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TextView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVFundProtocolViewController> KVFundProtocolViewController::initWithChengyuFund(
    const std::string& productId)
{
    // The first creation registers the page class, and call_once keeps it to one registration even
    // across threads. The factory re-enters this function and the same flag, so it must not be run
    // from inside registerType.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVFundProtocolViewController>(
            kClassName, "", [] { return initWithChengyuFund(""); });
    });
    auto page = std::shared_ptr<KVFundProtocolViewController>(new KVFundProtocolViewController());
    // Stored before the page is handed out, because viewDidLoad chooses the layout from it.
    page->productId_ = productId;
    page->setIsHidenBackBtn(true);
    page->setTitle(titleForProduct(productId));
    return page;
}

std::string KVFundProtocolViewController::titleForProduct(const std::string& productId)
{
    if (productId == "1")
        return "广发天天红基金";
    if (productId == "2")
        return "汇添富现金宝基金";
    return "澄苑关联基金";
}

std::string KVFundProtocolViewController::resourceText(const std::string& name)
{
    const std::string path = Bundle::main().pathForResource(name, "txt");
    // An empty path means no such resource, and the file read is skipped. Missing data and text
    // that is not valid UTF-8 both end as an empty string, so callers need no error path.
    auto data = path.empty() ? std::nullopt : FileManager::contentsAtPath(path);
    if (!data)
        return {};
    std::string text = stringFromData(*data);
    return Text::isValidUTF8(text) ? text : std::string();
}

void KVFundProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initRightBarButton("关闭");
    guangfaTitleText_ = resourceText("guangfaProtocol");
    huitianfuTitleText_ = resourceText("huitianfuProtocol");
    const auto size = view()->bounds().size;
    // Top of the text view without the switch. With it the top becomes 74 + 35 + 10 = 119, so in a
    // view 667 high the text gets 548 instead of 603.
    double top = 64;
    if (productId_.empty()) {
        fundProtocolSegment_
            = ui::SegmentedControl::create(std::vector<std::string> { "广发天天红基金", "汇添富现金宝基金" });
        fundProtocolSegment_->setFrame({ { 5, 74 }, { size.width - 10, 35 } });
        fundProtocolSegment_->setTintColor(gfx::Color::fromHex(0x3599ff));
        fundProtocolSegment_->setSelectedSegmentIndex(0);
        // The page owns the control and the control owns its action, so the action holds the page
        // weakly to avoid a cycle.
        std::weak_ptr<KVFundProtocolViewController> weak
            = std::static_pointer_cast<KVFundProtocolViewController>(sharedController());
        fundProtocolSegment_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->segmentedControl();
            },
            ui::ControlEventValueChanged);
        view()->addSubview(fundProtocolSegment_);
        top = 74 + 35 + 10;
    }
    shownText_ = ui::TextView::create({ { 5, top }, { size.width - 10, size.height - top } });
    shownText_->setFont(gfx::Font::systemFontOfSize(15));
    shownText_->setTextColor(gfx::Color::blackColor());
    shownText_->setBackgroundColor(gfx::Color::whiteColor());
    shownText_->setEditable(false);
    shownText_->setAccessibilityIdentifier("fundProtocol.text");
    view()->addSubview(shownText_);
    // The empty id starts with the first text, in step with selected segment 0 and currentIndex_
    // 0.
    if (productId_ == "1" || productId_.empty())
        show(guangfaTitleText_);
    else if (productId_ == "2")
        show(huitianfuTitleText_);
    else
        show("");
}

void KVFundProtocolViewController::show(const std::string& text)
{
    shownText_->setText(text);
}

void KVFundProtocolViewController::segmentedControl()
{
    const long selected = fundProtocolSegment_->selectedSegmentIndex();
    // currentIndex_ is the segment whose text is on screen. An event for that same segment ends
    // here, so the text is not set again.
    if (selected == currentIndex_)
        return;
    currentIndex_ = selected;
    show(selected == 0 ? guangfaTitleText_ : huitianfuTitleText_);
}

void KVFundProtocolViewController::submitEvent(ui::Button&)
{
    // The page is presented modally, so it is dismissed and not popped from a stack.
    dismissViewControllerAnimated(true);
}
