/*
 * Turns a corner picture's address into the digest it is compared by.
 */
#include "Src/HomePage/Model/KVItemCornerDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"

std::string KVItemCornerDTO::digestOfAddress(const std::string& address)
{
    return MD5EncodedString(address);
}
