#include "Src/OnlineCustomerService/Category/NSString+RandomChatId.h"

#include <random>

std::string randomChatId(long length)
{
    if (length < 1)
        return {};
    static thread_local std::mt19937 generator { std::random_device {}() };
    std::uniform_int_distribution<int> letter(0, 25);
    std::string id;
    id.reserve(static_cast<std::size_t>(length));
    for (long i = 0; i < length; ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24)
            id += '-';
        else
            id += static_cast<char>('a' + letter(generator));
    }
    return id;
}
