#pragma once

#include "Src/UIWebView/KVWebViewController.h"

// The lottery page: made without an address and titled "彩票"; its login asks the member passport
// for the lottery site's mobile login and, on "@code" "0", hands the target to changeLocationURL.
class LotteryViewController : public KVWebViewController {
public:
    static std::shared_ptr<LotteryViewController> create();
    void requestTrustLogin(const std::string& url) override;
    // The member passport's lottery login address.
    static std::string lotteryLoginAddress();
};
