#pragma once

#include <optional>
#include <string>

// A recharge reward draw: the result code, the amount won in fen (text) and the ticket kind as the
// server sends it (nothing reads the kind).
class RedPacketDTO {
public:
    std::optional<std::string> ticketCode;
    std::optional<std::string> ticketMoney;
    std::optional<std::string> ticketType;
};
