#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The invite-a-friend programme's requests, class operations only, each answering once on the main
// thread: success with the whole reply when its "responseCode" is "0000", otherwise the failure block
// with that code as a number (0 when missing) and "responseMsg"; a network failure passes the client's
// code and message. The service keeps no state, except that a code reply's "userCode" becomes the
// signed-in user's `codeSignal` (a reply without it clears the code) before success is called.
class CodeSignalService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    // The user's invitation code, asked with the signed-in user's customer number.
    static void beginCodeSignalRequestWith(Success success, Failure failure);
    // Whether registration accepts invitation codes now ("usable" "true" or "false").
    static void beginCodeSignalActiveRequestWith(Success success, Failure failure);
    // The commission earned so far ("totalAmount"), asked with the user's code.
    static void beginCodeSignalChargeRequestWith(Success success, Failure failure);
    // One page of ten commission records; `pageNumber` is the page as decimal text.
    static void beginCodeSignalChargeListRequestWith(
        const std::string& pageNumber, Success success, Failure failure);
    // The activity switch ("friendActivitySet" "1" on); sends no parameters.
    static void beginCodeSignalSwitchRequestWith(Success success, Failure failure);
    // Membership of the recommendation programme ("memberType" "1"); sends no parameters, through the
    // common library's client, which hands a session time-out to the login seam itself.
    static void beginRequestIsMember(Success success, Failure failure);

    // The plain business texts before encryption (what the back end opens).
    static std::string codeRequestText(const std::string& custNum);
    static std::string chargeListText(const std::string& code, const std::string& pageNumber);

    static constexpr const char* kCodePath = "suis/queryCipher.do";
    static constexpr const char* kCodeService = "suis_query_cipher";
    static constexpr const char* kPath = "suis/queryUsableSet.do";
    static constexpr const char* kService = "suis_query_usable_set";
    static constexpr const char* kChargePath = "suis/queryCommisson.do";
    static constexpr const char* kChargeListPath = "suis/queryCommissonDetailList.do";
    static constexpr const char* kChargeService = "suis_query_commision";
    static constexpr const char* kSwitchPath = "config/friendActivitySwitch.do";
    static constexpr const char* kIsMemberPath = "recommend/isMember.do";
    static constexpr const char* kPageSize = "10";
};
