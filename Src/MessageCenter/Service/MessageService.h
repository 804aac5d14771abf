#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The back end's push-message operations for the signed-in member: binding this device's push token,
// unbinding the device (before a sign-out, while "userid" is still the member's), the count of new
// messages and the fetch of the new messages into the message store. Class operations only; every
// request is a POST of "service" and "data" (the binding's data plain JSON, the others the encrypted
// "k=v" text), answered on the main queue. Neither the token nor the fields are logged.
class MessageService {
public:
    using Result = std::function<void(bool ok, const std::string& message)>;
    using Count = std::function<void(bool ok, unsigned long number, const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    // Posted on the main loop when a read of the new messages stored some: an open message centre
    // lists them, whichever read brought them (a tapped push reads them too).
    static constexpr const char* kNewMessagesStored = "MessageServiceNewMessagesStored";

    static void bindAccountWithToken(const std::string& token, Result success, Failure failure);
    static void unbindAccountWithSuccess(Result success, Failure failure);
    static void getNewMessageNumberWithSuccess(Count success, Failure failure);
    static void getNewMessagesWithSuccess(Result success, Failure failure);

    // The base of the operations: the back end's host followed by "/ridozaze/pushmsg" unless set.
    static std::string pushMessageBaseURL();
    static void setPushMessageBaseURL(std::string url);
};
