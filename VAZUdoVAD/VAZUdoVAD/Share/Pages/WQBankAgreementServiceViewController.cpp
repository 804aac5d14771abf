#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <cctype>

std::shared_ptr<WQBankAgreementServiceViewController> WQBankAgreementServiceViewController::create()
{
    return std::shared_ptr<WQBankAgreementServiceViewController>(new WQBankAgreementServiceViewController());
}

void WQBankAgreementServiceViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("快捷支付协议"));
}

bool WQBankAgreementServiceViewController::isLoadableAddress(const std::string& url)
{
    auto lower = url;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}
