#pragma once

#include <functional>
#include <string>

// Click reports of the device-lock pages (the gesture pages, the login management and the fingerprint
// offer) ("click", ["clickno"], [code]) to the monitoring façade, or to a recorder tests install.
void deviceLockClick(const std::string& code);
void setDeviceLockClickRecorder(std::function<void(const std::string& code)> recorder);
