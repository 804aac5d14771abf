#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>
#include <string>

// The component's web page of the real-name steps; shown as a popup it slides to the top edge.
// Its content is built on this class by the part of the component it belongs to.
class WQWebViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQWebViewController> create();

    // The address the page loads.
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

protected:
    WQWebViewController() = default;

private:
    std::string url_;
};
