#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Net/URL.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::net {

class HTTPURLResponse;

// A failed load: a domain, the code (the platform's URL-loading codes in the URL domain), a message,
// and the URL that failed. Errors of the HTTP client package's serializers also carry the reply head
// and body that could not be taken.
class URLError {
public:
    static constexpr const char* kDomain = "NSURLErrorDomain";
    // The HTTP client package's reply serialization (bad status, unacceptable content type).
    static constexpr const char* kResponseSerializationDomain = "ResponseSerializationErrorDomain";
    // Text that could not be parsed as JSON (the platform's JSON reader's domain and code).
    static constexpr const char* kCocoaDomain = "NSCocoaErrorDomain";

    enum Code : long {
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        UnsupportedURL = -1002,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        DNSLookupFailed = -1006,
        HTTPTooManyRedirects = -1007,
        ResourceUnavailable = -1008,
        NotConnectedToInternet = -1009,
        RedirectToNonExistentLocation = -1010,
        BadServerResponse = -1011,
        UserCancelledAuthentication = -1012,
        UserAuthenticationRequired = -1013,
        ZeroByteResource = -1014,
        CannotDecodeRawData = -1015,
        CannotDecodeContentData = -1016,
        CannotParseResponse = -1017,
        // Plain HTTP to a host the transport-security rule does not exempt.
        AppTransportSecurityRequiresSecureConnection = -1022,
        // A reply's body past the session configuration's size limit.
        DataLengthExceedsMaximum = -1103,
        FileDoesNotExist = -1100,
        CannotCreateFile = -3000,
        CannotWriteToFile = -3003,
        SecureConnectionFailed = -1200,
        ServerCertificateHasBadDate = -1201,
        ServerCertificateUntrusted = -1202,
        ServerCertificateHasUnknownRoot = -1203,
        ServerCertificateNotYetValid = -1204,
        ClientCertificateRejected = -1205,
        ClientCertificateRequired = -1206,
        // The JSON reader's code for text that is no JSON (in kCocoaDomain).
        PropertyListReadCorrupt = 3840,
    };

    URLError() = default;
    URLError(long code, std::string message = {}, std::optional<URL> failingURL = std::nullopt,
        std::string domain = kDomain);

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    // The localized description; the standard text of the code when none was given.
    const std::string& message() const { return message_; }
    const std::optional<URL>& failingURL() const { return failingURL_; }
    std::string failingURLString() const
    {
        return failingURL_ ? failingURL_->absoluteString() : std::string();
    }

    const std::shared_ptr<const HTTPURLResponse>& response() const { return response_; }
    const Data& responseData() const { return responseData_; }
    URLError& withResponse(std::shared_ptr<const HTTPURLResponse> response, Data data = {});

    bool isCancelled() const { return domain_ == kDomain && code_ == Cancelled; }

    // The standard message of a URL-loading code.
    static std::string standardMessage(long code);

private:
    std::string domain_ = kDomain;
    long code_ = Unknown;
    std::string message_;
    std::optional<URL> failingURL_;
    std::shared_ptr<const HTTPURLResponse> response_;
    Data responseData_;
};

} // namespace platform::net
