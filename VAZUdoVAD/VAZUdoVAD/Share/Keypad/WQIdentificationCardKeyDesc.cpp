/*
 * Looks up both default backgrounds on construction, so a description starts with them and its
 * creator may replace either.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardKeyDesc.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Image.h"

WQIdentificationCardKeyDesc::WQIdentificationCardKeyDesc()
    : highlightBgImage(kvmpImageForName("wq_keyboardgray"))
    , normalBgImage(kvmpImageForName("wq_keyboardwhite"))
{
}
