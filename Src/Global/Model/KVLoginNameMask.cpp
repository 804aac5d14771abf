#include "Src/Global/Model/KVLoginNameMask.h"

#include "Platform/Foundation/Text.h"

std::string KVLoginNameMask::masked(const std::string& name)
{
    using platform::Text;
    const long length = Text::length(name);
    const auto at = name.find('@');
    if (at != std::string::npos) {
        const std::string local = name.substr(0, at);
        const long localLength = Text::length(local);
        if (localLength < 3)
            return name;
        return Text::substringTo(local, 2) + "***" + Text::substringFrom(local, localLength - 1)
            + name.substr(at);
    }
    if (length == 11)
        return Text::substringTo(name, 3) + "******" + Text::substringFrom(name, 9);
    return name;
}
