#include "KVCommonLibs/KVFoundation/Log/KVLoggerFormatter.h"

#include "Platform/Foundation/DateFormatter.h"

KVLoggerFormatter::KVLoggerFormatter()
    : dateFormatter_(std::make_unique<platform::DateFormatter>("yyyy-MM-dd HH:mm:ss.SSS"))
{
}

KVLoggerFormatter::~KVLoggerFormatter() = default;

void KVLoggerFormatter::setDateFormatter(std::unique_ptr<platform::DateFormatter> formatter)
{
    if (formatter)
        dateFormatter_ = std::move(formatter);
}

std::string KVLoggerFormatter::format(const platform::LogMessage& message)
{
    const char* level = "V";
    switch (message.flag) {
    case 1:
        level = "E";
        break;
    case 2:
        level = "W";
        break;
    case 4:
        level = "I";
        break;
    case 8:
        level = "D";
        break;
    default:
        break;
    }
    std::string line = dateFormatter_->string(message.timestamp);
    line += " |";
    line += level;
    line += "| [";
    line += message.fileName;
    line += ' ';
    line += message.function;
    line += "] [Line ";
    line += std::to_string(message.line);
    line += "]  ";
    line += message.message;
    return line;
}
