#pragma once

#include <functional>
#include <string>

// The Mine tab's click events: "click" with the key "clickno" and a six-digit code, to the analytics
// façade, and to a recorder when one is set (tests).
namespace AssetsClicks {

void send(const std::string& code);
void setRecorder(std::function<void(const std::string& code)> recorder);

} // namespace AssetsClicks
