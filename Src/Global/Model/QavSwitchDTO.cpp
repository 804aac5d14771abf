#include "Src/Global/Model/QavSwitchDTO.h"

#include "Src/Global/Model/AppsSwitch.h"

QavSwitchDTO::QavSwitchDTO() = default;
QavSwitchDTO::~QavSwitchDTO() = default;
