#include "Src/HomePage/Category/UIViewController+FunctionNotice.h"

#include "Platform/UI/ViewController.h"
#include "Src/HomePage/Model/FunctionnoticeService.h"

void showNotice(const std::shared_ptr<platform::ui::ViewController>& page, const std::string& function,
    std::function<void(bool shown)> success, std::function<void()> close)
{
    (void)success;
    (void)close;
    if (!page || function.empty())
        return;
    FunctionnoticeService::getFunctionNotice(
        function, [](bool, std::shared_ptr<Functionnotice>) {}, nullptr);
}
