/*
 * Makes the page under shared ownership; its constructor is protected.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQWebViewController.h"

std::shared_ptr<WQWebViewController> WQWebViewController::create()
{
    return std::shared_ptr<WQWebViewController>(new WQWebViewController());
}
