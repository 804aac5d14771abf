#include "Src/Neighbours/KVProtocolNavigationRootVC.h"

#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Neighbours/KVNeighbourPages.h"

std::shared_ptr<platform::ui::ViewController> KVProtocolNavigationRootVC::rootViewControllerWithType(
    unsigned long type)
{
    if (type == 2)
        return KVNeighbourPages::page("KVIdentityInfoViewController");
    if (type == 1) {
        auto record = UserCenter::defaultCenter().userInfoDTO();
        const bool noPhone = !record || record->isBindMobile().empty();
        if (noPhone)
            return ForcedBoundPhoneViewController::create();
        return KVNeighbourPages::page("KVIdentityInfoViewController");
    }
    return nullptr;
}
