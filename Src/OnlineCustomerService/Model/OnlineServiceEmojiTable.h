#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// The emoji code table "faceMap_ch" of the app's resources: emoji names ("001" ... "063") to the
// bracketed codes that travel to the chat server, in the file's order. Read once and kept.
class OnlineServiceEmojiTable {
public:
    static constexpr const char* kResourceName = "faceMap_ch";

    // The whole table (a dictionary; empty when the resource is missing).
    static const platform::Value& table();
    // The code of a name, or empty.
    static std::string codeForName(const std::string& name);
};
