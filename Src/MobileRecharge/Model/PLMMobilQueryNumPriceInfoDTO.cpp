#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

PLMMobilQueryNumPriceInfoDTO::PLMMobilQueryNumPriceInfoDTO() = default;
PLMMobilQueryNumPriceInfoDTO::~PLMMobilQueryNumPriceInfoDTO() = default;
