#pragma once

// Posted by the HTTP clients when the back end answers "errorCode" "5015" (the session timed out); the
// object is the KVSavedRequest to replay after a silent sign-in.
inline constexpr const char* LoginSessionTimeoutNotification = "LoginSessionTimeoutNotification";
