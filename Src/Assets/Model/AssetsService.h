#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The Mine tab's five back-end operations (account overview, policy count, layout variant, asset and
// income analysis), all POST under "ridozaze/account/" with `service` and the PBE, URL-encoded
// compact JSON of their fields as `data`, and the stored layout choice "A/Btest" ("A" list, "B" grid).
// "userName" and "custNo" come from the session; without a signed-in user nothing is sent and the
// failure block answers. Both blocks run on the main queue, one of them exactly once.
class AssetsService {
public:
    static constexpr const char* kChoiceKey = "A/Btest";
    static constexpr const char* kHiddenKey = "isHidden";

    using Success = std::function<void(const platform::Value& reply)>;
    // The reply's "responseCode" and "responseMsg"; no code after a transport failure.
    using Failure = std::function<void(
        const std::optional<std::string>& code, const std::optional<std::string>& message)>;

    static void beginAssetsServiceHttpRequest(const std::string& ignored, Success success, Failure failure);
    static void beginBXServiceHttpRequest(Success success, Failure failure);
    // Updates the stored choice from the reply first, then answers success for every reply; a transport
    // failure stores "A" when nothing is stored and answers failure.
    static void beginSwitchHeepRequest(Success success, Failure failure);
    static void beginAnalysisOfAssetsHttpRequest(Success success, Failure failure);
    static void beginAnalysisOfIncomeHttpRequest(Success success, Failure failure);

    // Stores "A" when no choice is stored; keeps any other.
    static void generateAndom();
    // The stored choice: "" when absent, null or empty.
    static std::string storedChoice();
    static void storeChoice(const std::string& choice);

    // The device-wide hide-amounts flag.
    static bool isHidden();
    static void setHidden(bool hidden);

    // The request's `data` before sealing, for the layout variant ("project" only for "A", "B" or none).
    static platform::Value switchFields();
};
