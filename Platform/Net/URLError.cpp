/*
 * Builds the error value of a failed load and supplies its text. The constructor settles domain,
 * code, message and URL, taking the message from a fixed table when the caller gives none.
 * withResponse can then attach the reply head and body to the finished error.
 */
#include "Platform/Net/URLError.h"

#include "Platform/Net/HTTPURLResponse.h"

namespace platform::net {

// An empty message counts as not given, so URLError(-1001) reads "The request timed out." from
// construction on. A default-constructed URLError does not pass through here and keeps an empty
// message.
URLError::URLError(long code, std::string message, std::optional<URL> failingURL, std::string domain)
    : domain_(std::move(domain))
    , code_(code)
    , message_(message.empty() ? standardMessage(code) : std::move(message))
    , failingURL_(std::move(failingURL))
{
}

// Changes this error and returns it, so the call can be chained onto a constructor; copy that
// result, since a reference to the temporary would dangle. Both fields are replaced on each call:
// leaving out `data` drops a body set before.
URLError& URLError::withResponse(std::shared_ptr<const HTTPURLResponse> response, Data data)
{
    response_ = std::move(response);
    responseData_ = std::move(data);
    return *this;
}

// Only the number is looked at, not the domain: -1011 in the serialization domain also reads "bad
// server response" when no message is given.
std::string URLError::standardMessage(long code)
{
    switch (code) {
    case Cancelled:
        return "cancelled";
    case BadURL:
        return "bad URL";
    case TimedOut:
        return "The request timed out.";
    case UnsupportedURL:
        return "unsupported URL";
    case CannotFindHost:
        return "A server with the specified hostname could not be found.";
    case CannotConnectToHost:
        return "Could not connect to the server.";
    case NetworkConnectionLost:
        return "The network connection was lost.";
    case DNSLookupFailed:
        return "The DNS lookup failed.";
    case HTTPTooManyRedirects:
        return "too many HTTP redirects";
    case ResourceUnavailable:
        return "The requested resource is unavailable.";
    case NotConnectedToInternet:
        return "The Internet connection appears to be offline.";
    case RedirectToNonExistentLocation:
        return "redirected to nowhere";
    case BadServerResponse:
        return "bad server response";
    case ZeroByteResource:
        return "zero byte resource";
    case CannotDecodeRawData:
        return "cannot decode raw data";
    case CannotDecodeContentData:
        return "cannot decode content data";
    case CannotParseResponse:
        return "cannot parse response";
    case AppTransportSecurityRequiresSecureConnection:
        return "The resource could not be loaded because the App Transport Security policy requires the "
               "use of a secure connection.";
    case DataLengthExceedsMaximum:
        return "resource exceeds maximum size";
    case FileDoesNotExist:
        return "The requested file does not exist.";
    case CannotCreateFile:
        return "cannot create file";
    case CannotWriteToFile:
        return "cannot write file";
    case SecureConnectionFailed:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case ServerCertificateHasBadDate:
        return "The certificate for this server has expired.";
    case ServerCertificateUntrusted:
        return "The certificate for this server is invalid.";
    case ServerCertificateHasUnknownRoot:
        return "The certificate for this server was signed by an unknown certifying authority.";
    case ServerCertificateNotYetValid:
        return "The certificate for this server is not yet valid.";
    case ClientCertificateRejected:
        return "The server did not accept the certificate.";
    case ClientCertificateRequired:
        return "The server requires a client certificate.";
    case PropertyListReadCorrupt:
        return "The data couldn't be read because it isn't in the correct format.";
    // Codes without a case end here, among them Unknown (-1) and the declared -1012 and -1013.
    default:
        return "unknown error";
    }
}

} // namespace platform::net
