#pragma once

#include <string>

// The payment component's one door to the app's monitoring façade for page views: pages call
// beginLogPage when they appear and endLogPage when they leave, each with the page's fixed name.
class WQStaticalTool {
public:
    static void beginLogPage(const std::string& pageName);
    static void endLogPage(const std::string& pageName);
};
