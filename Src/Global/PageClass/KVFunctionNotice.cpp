#include "Src/Global/PageClass/KVFunctionNotice.h"

namespace KVFunctionNotice {
namespace {
Handler& handler()
{
    static Handler current;
    return current;
}
} // namespace

void setHandler(Handler next)
{
    handler() = std::move(next);
}

void showFunctionNotice(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& function)
{
    showFunctionNotice(page, function, nullptr, nullptr);
}

void showFunctionNotice(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::string& function, std::function<void(bool shown)> success, std::function<void()> close)
{
    if (page && handler())
        handler()(page, function, std::move(success), std::move(close));
}

} // namespace KVFunctionNotice
