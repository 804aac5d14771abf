#pragma once

#include <string>
#include <string_view>

// Facts about the device and the running app that pages and services read: the system version and
// version tests, the hardware identifier and its marketing name, the app's version, the current time as
// text, and screen and device-kind tests. Stateless; any thread.
class KVSystemInfo {
public:
    // The system's version text ("9.3"); iosVersion() is the same text.
    static std::string osVersion();
    static std::string iosVersion();
    // The version text read as a real number (its leading digits and first point) below 5 / below 7.
    static bool isIosVersionBelow5();
    static bool isIosVersionBelow7();

    // The hardware identifier ("iPhone7,2"; the machine name on a Linux host until the host sets one).
    static std::string platform();
    // The marketing name of platform() ("iPhone 6 (A1549/A1586)"); an identifier the table does not
    // know is answered unchanged.
    static std::string platformString();
    static std::string platformString(std::string_view identifier);

    // The current time of the installed clock as "yyyy-MM-dd HH:mm:ss" in the device's time zone.
    static std::string systemTimeInfo();
    // The bundle's "CFBundleShortVersionString" as "%@" writes it: "(null)" when it is missing.
    static std::string appVersion();

    // YES exactly when the main screen's bounds are 568 points high (a 4-inch phone held upright).
    static bool is_iPhone_5();
    // YES when the device's model text ("iPhone", "iPad", "iPod touch") contains `text` (case-sensitive).
    static bool checkDevice(std::string_view text);

    // The leading real number of a version text: "9.3.1" is 9.3, "10" is 10, "" is 0.
    static double leadingVersionNumber(std::string_view version);
};
