#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class View;
}

// The SMS-code row of the account pages: the code field (number pad, no border, a "完成" bar over the
// keyboard) on the left half and the code button on the right share of the width, found again in the
// row by their tags.
struct WQSmsCodeRowSpec {
    platform::gfx::Rect frame;
    std::string placeholder;
    std::string fieldId;
    std::string buttonId;
    long fieldTag = 0;
    long buttonTag = 0;
    double buttonShare = 0.3;
    platform::gfx::Color titleColor;
    std::string idleTitle;
};

// `changed` follows every edit of the code, `done` the keyboard bar's "完成", `fetch` the button.
std::shared_ptr<platform::ui::View> wqMakeSmsCodeRow(const WQSmsCodeRowSpec& spec,
    std::function<void()> changed, std::function<void()> done, std::function<void()> fetch);

// The row for a page that has setNextButtonStaus(), hideKeyboard() and verifyButtonPressed(), called
// while the page lives.
template <class Page>
std::shared_ptr<platform::ui::View> wqMakeSmsCodeRowFor(
    const WQSmsCodeRowSpec& spec, const std::weak_ptr<Page>& weak)
{
    return wqMakeSmsCodeRow(
        spec,
        [weak] {
            if (auto page = weak.lock())
                page->setNextButtonStaus();
        },
        [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        },
        [weak] {
            if (auto page = weak.lock())
                page->verifyButtonPressed();
        });
}
