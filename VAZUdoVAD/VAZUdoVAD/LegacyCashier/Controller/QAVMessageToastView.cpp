#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVMessageToastView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"

#include "Platform/Net/URLRequest.h"

using namespace platform;

std::shared_ptr<QAVMessageToastView> QAVMessageToastView::create(const std::string& path)
{
    return std::shared_ptr<QAVMessageToastView>(new QAVMessageToastView(WQStaticPageBaseURL() + path));
}

QAVMessageToastView::QAVMessageToastView(std::string url)
    : WQSmsHelpCard(std::move(url), gfx::Color(35 / 255.0, 130 / 255.0, 1, 1))
{
}

void QAVMessageToastView::loadHelpPage(const net::URL& address)
{
    net::URLRequest request(address);
    request.setTimeoutInterval(60);
    loadedMessageContent()->loadRequest(request);
}
