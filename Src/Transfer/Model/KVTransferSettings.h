#pragma once

#include <string>

// The transfers' settings that name things outside the app: the customer-service hotline of the refund
// advice (unset: the wallet's one hotline, KVServiceHotline) and the wallet's web site of the records'
// footer. Main thread.
class KVTransferSettings {
public:
    static constexpr const char* kDefaultWebSite = "www.plumora.com";
    static std::string customerServiceHotline();
    static void setCustomerServiceHotline(std::string number);
    static std::string webSiteAddress();
    static void setWebSiteAddress(std::string address);
    static void reset();
};
