#pragma once

#include <string>
#include <vector>

// Settings of the real-name pages: the static-resource base address (its path ends in
// "/qavClientApp"; bank icons, agreements and help pages live under it) and the last year the card
// expiry wheel offers, counted from the current year. Unset (or set empty), the address is the static
// host of the network environment in use plus "/qavClientApp".
class RealNameSettings {
public:
    static std::string staticResourceBaseURL();
    static void setStaticResourceBaseURL(std::string url);
    static int expiryYearSpan();
    static void setExpiryYearSpan(int years);
    // Hosts the server may name as a certificate or document upload address; an address is taken only
    // over https and with one of these hosts.
    static std::vector<std::string> uploadHosts();
    static void setUploadHosts(std::vector<std::string> hosts);
    static bool isAllowedUploadAddress(const std::string& url);
    // Whether a certificate photo taken with the camera is also kept in the photo album (off: identity
    // photos stay in memory only).
    static bool savesCameraPhotos();
    static void setSavesCameraPhotos(bool saves);
    // The secret shared with the document upload server that signs every unfreeze upload; empty until
    // the host sets it, and then no upload is signed or sent. Never logged.
    static std::string unfreezeSigningSecret();
    static void setUnfreezeSigningSecret(std::string secret);
    // The customer-service hotline the unfreeze appeal's tips name (unset: the wallet's one hotline,
    // KVServiceHotline).
    static std::string serviceHotline();
    static void setServiceHotline(std::string number);
    // Where the file sender puts its files: an "ftp://" directory address ending in "/" (empty until the
    // host sets it, and then nothing is sent), the account (never logged), and whether the session may
    // go without TLS (a test server's only).
    struct FTPAccount {
        std::string directoryAddress;
        std::string user;
        std::string password;
        bool allowsPlain = false;
    };
    static FTPAccount ftpAccount();
    static void setFTPAccount(FTPAccount account);
    static void reset();
};
