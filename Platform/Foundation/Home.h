#pragma once

#include <string>

namespace platform {

// The app's home folder and its standard sub-folders. The host sets the root at start; each test gets
// a fresh temporary one. Setting a root makes the sub-folders, owner-only (0700).
class Home {
public:
    static void setRoot(const std::string& path);
    static const std::string& root();
    static std::string documents(); // <root>/Documents
    static std::string library(); // <root>/Library
    static std::string caches(); // <root>/Library/Caches
    static std::string preferences(); // <root>/Library/Preferences
    static std::string tmp(); // <root>/tmp
};

} // namespace platform
