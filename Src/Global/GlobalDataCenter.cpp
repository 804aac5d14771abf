#include "Src/Global/GlobalDataCenter.h"

#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"

GlobalDataCenter& GlobalDataCenter::defaultCenter()
{
    static GlobalDataCenter instance;
    return instance;
}

std::shared_ptr<QavSwitchDTO> GlobalDataCenter::qavSwitchDTO() const
{
    std::lock_guard lock(mutex_);
    return qavSwitchDTO_;
}

void GlobalDataCenter::setQavSwitchDTO(std::shared_ptr<QavSwitchDTO> switches)
{
    std::lock_guard lock(mutex_);
    qavSwitchDTO_ = std::move(switches);
}

bool GlobalDataCenter::isHtmlCacheOpen() const
{
    auto switches = qavSwitchDTO();
    if (!switches || !switches->htmlCacheDto())
        return false;
    return switches->htmlCacheDto()->moduleStatus() == AppsSwitch::kOpenStatus;
}
