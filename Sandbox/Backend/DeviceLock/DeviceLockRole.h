#pragma once

#include <string>

namespace sandbox {

class SandboxServer;

// The back end of the device lock and the launch advert.
//
// GET "/ridozaze/validate/loginPasswordValidate.do" (service "login_password_validate", `data` the
// wallet key's RSA seal of "userNo=…&loginPwd=…" with URL-encoded values) checks the password against
// the hash of the account whose number is userNo: {"success": "true", "loginStat": "1", "userStat":
// "1"} on a match; a wrong password gives "loginStat" "0" and "登录密码错误"; an unknown or frozen
// account "userStat" "0"; an unreadable request "success" "false".
//
// GET "/ridozaze/preview/getStartPageConfigView.do" (plain service "start_page_config_query",
// "versionName", "platformType" "00", "resolution", "birthday") answers "errorCode" "0000" and
// "respMsg" {"imgUrl", "imgLinkUrl", "startPageMax"} from table "launch_adverts" (one row, id 1;
// "errorCode" "0001" without one); each query is logged in "launch_advert_queries". The picture is a
// PNG on the static host under "/images/launch/".
class DeviceLockRole {
public:
    static constexpr const char* kValidatePath = "/ridozaze/validate/loginPasswordValidate.do";
    static constexpr const char* kStartPagePath = "/ridozaze/preview/getStartPageConfigView.do";
    static constexpr const char* kLaunchImagePrefix = "/images/launch/";

    static void install(SandboxServer& server);
    // The advert the start-page query answers; an empty image address removes it.
    static bool setLaunchAdvert(
        SandboxServer& server, const std::string& imageUrl, const std::string& linkUrl, long startPageMax);
    // The static-host address of a launch picture by name.
    static std::string launchImageURL(SandboxServer& server, const std::string& name);
};

} // namespace sandbox
