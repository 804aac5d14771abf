/*
 * Fetches the highlighted and normal key background images by name, both as soon as a description
 * is constructed.
 */
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardKeyDesc.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/Image.h"

KVIdentificationCardKeyDesc::KVIdentificationCardKeyDesc()
    : highlightBgImage(kvCommonImage("kv_keyboardgray"))
    , normalBgImage(kvCommonImage("kv_keyboardwhite"))
{
}
