#pragma once

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkMessages.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVSavedRequest.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::net {
class URLSessionTask;
}

// The request entry of the app's services. Sends through the shared session of KVAFNNetworkClient,
// removes null values from replies, opens replies that carry "encryptFalg" (the key's presence
// decides) and turns transport failures into a coded message with the host's tag. Every callback
// runs on the main queue, never inside the call. A reply with "errorCode" "5015" answers neither
// callback: the request is posted with LoginSessionTimeoutNotification for a silent sign-in and a
// replay (KVSessionTimeoutReplay); a replayed request that times out again gets failure 5015.
// Requests to the pay-passport login address ignore "5015" entirely. Called on the main thread.
class KVHttpClient {
public:
    using Success = KVSavedRequest::Success;
    using Failure = KVSavedRequest::Failure;

    // Starts the task; nothing when no request could be built (failure is then called).
    static std::shared_ptr<platform::net::URLSessionTask> sendRequest(const std::string& url,
        const std::string& requestMethod, const std::optional<platform::Value>& parameters, Success success,
        Failure failure);
    // Sends a saved request again with its own callbacks.
    static std::shared_ptr<platform::net::URLSessionTask> sendRequest(const KVSavedRequest& request);

    // A multipart POST of the parameters and one file through a session of its own (none of the shared
    // session's headers, protocols or time-out). The reply reaches success unchanged; failure gets the
    // platform's code as it is (negative for transport errors).
    static std::shared_ptr<platform::net::URLSessionTask> uploadFileTo(const std::string& url,
        const platform::Value& parameters, const platform::Data& fileData, const std::string& name,
        const std::string& fileName, const std::string& mimeType, Success success, Failure failure);

    // "f", "p", "e" or "" for the host of the address.
    static std::string hostTag(const std::string& url);
    // The user's message of a URL-loading code, with the tag (or without, when `withTag` is false).
    static std::string messageForError(long code, const std::string& tag, bool withTag = true);

    static constexpr long kEmptyReplyCode = KVNetworkMessages::kEmptyReplyCode;
    static constexpr long kSessionTimeoutCode = KVNetworkMessages::kSessionTimeoutCode;
};
