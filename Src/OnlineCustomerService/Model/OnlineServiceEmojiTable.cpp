/*
 * Loads the emoji plist on first use and answers every lookup from that one copy.
 */
#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/ValueText.h"

const platform::Value& OnlineServiceEmojiTable::table()
{
    // The language runs this initialiser once. A missing or unreadable file, or one that holds no
    // dictionary, gives an empty table, which is kept without another try.
    static const platform::Value loaded = [] {
        const std::string path = platform::Bundle::main().pathForResource(kResourceName, "plist");
        if (path.empty())
            return platform::Value::dictionary();
        auto bytes = platform::FileManager::contentsAtPath(path);
        auto value = bytes ? platform::PropertyList::read(*bytes) : std::nullopt;
        return value && value->isDictionary() ? *value : platform::Value::dictionary();
    }();
    return loaded;
}

std::string OnlineServiceEmojiTable::codeForName(const std::string& name)
{
    return platform::stringOnly(table(), name);
}
