#pragma once

#include <string>

// The random chat id of a robot conversation: `length` ASCII characters, "-" at the 0-based positions
// 9, 14, 19 and 24 (those inside the length), lowercase letters drawn uniformly elsewhere; empty below 1.
std::string randomChatId(long length);
