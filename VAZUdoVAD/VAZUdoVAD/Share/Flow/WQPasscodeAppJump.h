#pragma once

// The forgotten-password jump of the legacy and transfer cashiers. Main thread only.

// The alert's text when the wallet app is not installed.
inline constexpr const char* kWQPasscodeAppMissingMessage = "您尚未安装普路摩钱包，安装后继续操作";

// Opens the wallet app's password page: "kvmpaypwd://?passcodetype=sample" when the order's cashier shows
// the six-digit scheme (view scheme 0), else "...=complex". Without the wallet app it shows the data
// centre's 1114 alert ("提示", kWQPasscodeAppMissingMessage, "确定"), whose button opens the App Store page.
void wqOpenPasscodeAppOrAskToInstall();
