#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLWebViewController.h"

std::shared_ptr<WQAMLWebViewController> WQAMLWebViewController::create()
{
    return std::shared_ptr<WQAMLWebViewController>(new WQAMLWebViewController());
}
