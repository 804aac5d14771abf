#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// The deployment data of the service centre and its pages: the hotlines, the social accounts, the
// website, the store entry, the company paragraph of the About page and the app's download page. The
// numbers and addresses come only from here, never from a server reply, so the page dials and opens
// nothing it was not configured with. Main thread.
class ServiceCenterSettings {
public:
    ServiceCenterSettings() = delete;

    // The wallet's one hotline (KVServiceHotline) unless set here.
    static std::string hotLine();
    // The number shown when the device cannot place calls: the hotline itself unless set apart.
    static std::string secondHotLine();
    static const std::string& weixinAccount();
    static const std::string& weiboName();
    static const std::string& weiboURL();
    static const std::string& websiteName();
    static const std::string& websiteURL();
    static const std::string& storeIdentifier();
    static const std::string& storeHost();
    static const std::string& companyParagraph();

    // A hotline of digits (and "-" between them); anything else is refused and the setting kept.
    static bool setHotLine(const std::string& number);
    static bool setSecondHotLine(const std::string& number);
    // The micro-blog and website rows' pages: an HTTPS address, else refused and the setting kept.
    static bool setWeiboURL(const std::string& url);
    static bool setWebsiteURL(const std::string& url);
    static void setWeixinAccount(std::string account);
    static void setCompanyParagraph(std::string text);
    // Digits only; refused otherwise.
    static bool setStoreIdentifier(const std::string& identifier);

    // "tel://" and the hotline.
    static std::string hotLineURL();
    // The store's app page: "itms-apps://", the host, "/app/id" and the identifier.
    static std::string storeURL();
    // The static-page host followed by "/qavClientApp".
    static std::string staticPageBase();
    // The app's download page on the static-page host.
    static std::string downloadPageURL();
    static std::string helpCentreURL();

    // A click event ("click", ["clickno"], [code]) to the monitoring component, and to the recorder
    // when one is set (tests watch the codes there).
    static void reportClick(const std::string& code);
    static void setClickRecorder(std::function<void(const std::string& code)> recorder);

    // A button picture stretched from its middle, so its rounded ends keep their shape at any width.
    static std::shared_ptr<platform::gfx::Image> buttonImage(const std::string& name);

    static void reset();
};
