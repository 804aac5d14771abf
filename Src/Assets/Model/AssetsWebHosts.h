#pragma once

#include <string>

// The base addresses of the asset businesses' web hosts that the Mine tab opens pages on, each ending
// in "/" (one is added when missing). https only: a setter refuses any other address and keeps the one
// before, so a row never opens a page off these hosts. Main thread.
class AssetsWebHosts {
public:
    enum Host {
        FundWeb,
        WealthPortal,
        Crowdfunding,
        ConsumerCredit,
        Insurance,
        TrainTicket,
        GroupBuying,
        HostCount
    };

    static std::string baseURL(Host host);
    static bool setBaseURL(Host host, std::string url);
    // Every host at once (the app host points them all at one content host).
    static bool setAllBaseURLs(const std::string& url);
    // The host's base followed by the path.
    static std::string pageURL(Host host, const std::string& path);
    static void reset();
};
