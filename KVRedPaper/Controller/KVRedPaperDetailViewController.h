#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// A task's detail page, opened by its order number (from a secret code, the hall or the history). Until its
// feature is built the page shows its title and what it was given.
class KVRedPaperDetailViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperDetailViewController> create();

    const std::string& strTaskOrderNo() const { return strTaskOrderNo_; }
    void setStrTaskOrderNo(std::string value) { strTaskOrderNo_ = std::move(value); }

    static constexpr const char* kTitle = "拼手气红包";

protected:
    KVRedPaperDetailViewController() = default;
    void viewDidLoad() override;

private:
    std::string strTaskOrderNo_;
};
