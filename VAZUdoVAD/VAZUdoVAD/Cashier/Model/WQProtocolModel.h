#pragma once

#include <string>

// One agreement link under a confirm button: the title shown and the address of the agreement page.
class WQProtocolModel {
public:
    WQProtocolModel() = default;
    WQProtocolModel(std::string title, std::string redirectUrl)
        : title_(std::move(title))
        , redirectUrl_(std::move(redirectUrl))
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string v) { title_ = std::move(v); }
    const std::string& redirectUrl() const { return redirectUrl_; }
    void setRedirectUrl(std::string v) { redirectUrl_ = std::move(v); }

private:
    std::string title_;
    std::string redirectUrl_;
};
