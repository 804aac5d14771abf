#include "Src/HomePage/Category/UIViewController+FunctionNotice.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollingLabel.h"
#include "Platform/UI/ViewController.h"
#include "Src/HomePage/Controller/KVAnnouncementDetailViewController.h"
#include "Src/HomePage/Model/FunctionnoticeService.h"
#include "Src/HomePage/Model/KVHomeLinkRouter.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/View/FunctionNoticeView.h"

#include <map>

namespace {

constexpr double kBarHeight = 30;
constexpr double kBarTop = 64;
constexpr double kSlideDuration = 0.8;

// What the page keeps of its notice: the blocks of the last call, its code and the notice shown.
struct FunctionNoticeState {
    std::weak_ptr<platform::ui::ViewController> page;
    std::function<void(bool)> success;
    std::function<void()> close;
    std::string function;
    std::string link;
    std::string text;
    std::string title;
};

// The bar slides in and out by its own height: +1 down into place, -1 up out of sight.
void slideByOwnHeight(platform::ui::View& bar, double direction)
{
    auto center = bar.center();
    center.y += direction * bar.frame().size.height;
    bar.setCenter(center);
}

std::map<const platform::ui::ViewController*, FunctionNoticeState>& noticeStates()
{
    static std::map<const platform::ui::ViewController*, FunctionNoticeState> states;
    return states;
}

FunctionNoticeState& stateOf(const std::shared_ptr<platform::ui::ViewController>& page)
{
    auto& states = noticeStates();
    // Pages that have gone leave nothing behind.
    for (auto it = states.begin(); it != states.end();) {
        if (it->second.page.expired())
            it = states.erase(it);
        else
            ++it;
    }
    auto& state = states[page.get()];
    if (state.page.expired())
        state = FunctionNoticeState { page, nullptr, nullptr, {}, {}, {}, {} };
    return state;
}

std::shared_ptr<FunctionNoticeView> barIn(const platform::ui::View& view)
{
    for (const auto& subview : view.subviews()) {
        if (auto bar = std::dynamic_pointer_cast<FunctionNoticeView>(subview))
            return bar;
    }
    return nullptr;
}

} // namespace

std::string functionNoticeClickCode(const std::string& function)
{
    static const std::map<std::string, std::string> codes = {
        { "changeCreditPay", "200002" },
        { "lifePayment", "200003" },
        { "phoneCharge", "200004" },
        { "oneCard", "200005" },
        { "repayment_creditcard", "200006" },
        { "transfer", "200007" },
    };
    auto found = codes.find(function);
    return found == codes.end() ? std::string() : found->second;
}

void showNotice(const std::shared_ptr<platform::ui::ViewController>& page, const std::string& function,
    std::function<void(bool shown)> success, std::function<void()> close)
{
    if (!page)
        return;
    auto& state = stateOf(page);
    state.success = std::move(success);
    state.close = std::move(close);
    auto view = page->view();
    showNoticeWithType(page, function, { { 0, kBarTop }, { view->bounds().size.width, kBarHeight } }, view);
}

void showNoticeWithType(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::string& function, const platform::gfx::Rect& frame,
    const std::shared_ptr<platform::ui::View>& view)
{
    if (!page || !view)
        return;
    if (auto bar = barIn(*view)) {
        view->bringSubviewToFront(bar);
        bar->setNeedsLayout();
        bar->layoutIfNeeded();
        return;
    }
    if (function.empty())
        return;
    stateOf(page).function = function;
    std::weak_ptr<platform::ui::ViewController> weakPage = page;
    std::weak_ptr<platform::ui::View> weakView = view;
    FunctionnoticeService::getFunctionNotice(
        function,
        [weakPage, weakView, frame, function](bool hasNotice, std::shared_ptr<Functionnotice> notice) {
            auto page = weakPage.lock();
            auto view = weakView.lock();
            if (!page || !view || !hasNotice || !notice)
                return;
            auto bar = FunctionNoticeView::initWithFrame(frame, function);
            bar->setAlpha(0.1);
            view->addSubview(bar);
            slideByOwnHeight(*bar, -1);
            std::weak_ptr<FunctionNoticeView> weakBar = bar;
            platform::ui::View::animateWithDuration(
                kSlideDuration,
                [weakBar] {
                    if (auto bar = weakBar.lock()) {
                        slideByOwnHeight(*bar, 1);
                        bar->setAlpha(1);
                    }
                },
                [weakBar, weakPage](bool) {
                    auto bar = weakBar.lock();
                    if (!bar)
                        return;
                    bar->closeBtn()->addAction(
                        [weakPage](platform::ui::Control& sender) {
                            if (auto page = weakPage.lock())
                                handleTapGesture(page, static_cast<platform::ui::Button&>(sender));
                        },
                        platform::ui::ControlEventTouchUpInside);
                    bar->setNeedsLayout();
                    bar->layoutIfNeeded();
                });
            auto& state = stateOf(page);
            const std::string link = notice->url.value_or("");
            const std::string title = notice->noticeTitle.value_or("");
            const std::string text = notice->noticeInfo.value_or("");
            if (!link.empty() || !title.empty() || !text.empty()) {
                // A server text, shown as it is.
                bar->setNoticeString(text);
                bar->noticeLabel()->setTapEnabled(true);
                bar->noticeLabel()->setTapAction([weakPage] {
                    if (auto page = weakPage.lock())
                        eachlabelClickAction(page);
                });
                state.link = link;
                state.text = text;
                state.title = title;
            } else {
                bar->noticeLabel()->setTapEnabled(false);
            }
            if (state.success)
                state.success(true);
        },
        [](long, const std::string&) {});
}

void handleTapGesture(const std::shared_ptr<platform::ui::ViewController>& page, platform::ui::Button& sender)
{
    if (auto bar = std::dynamic_pointer_cast<FunctionNoticeView>(sender.superview())) {
        std::weak_ptr<FunctionNoticeView> weakBar = bar;
        platform::ui::View::animateWithDuration(
            kSlideDuration,
            [weakBar] {
                if (auto bar = weakBar.lock()) {
                    slideByOwnHeight(*bar, -1);
                    bar->setAlpha(0.1);
                }
            },
            [weakBar](bool) {
                if (auto bar = weakBar.lock())
                    bar->removeFromSuperview();
            });
    }
    if (!page)
        return;
    // Taken before the call: the block may ask for the notice again.
    auto close = stateOf(page).close;
    if (close)
        close();
}

void VQXDataCollectionForNotice(const std::shared_ptr<platform::ui::ViewController>& page)
{
    if (!page)
        return;
    const std::string code = functionNoticeClickCode(stateOf(page).function);
    if (!code.empty())
        KVItemDealModel::reportClick("clickno", code);
}

void eachlabelClickAction(const std::shared_ptr<platform::ui::ViewController>& page)
{
    if (!page)
        return;
    VQXDataCollectionForNotice(page);
    const auto state = stateOf(page);
    if (!state.link.empty()) {
        // Only a registered route of the app's scheme or an http(s) page in the web container.
        KVHomeLinkRouter::openLink(state.link, page);
        return;
    }
    auto detail = KVAnnouncementDetailViewController::create();
    detail->setTitleText(state.title);
    detail->setDetailText(state.text);
    if (auto navigation = page->navigationController())
        navigation->pushViewController(detail, true);
}
