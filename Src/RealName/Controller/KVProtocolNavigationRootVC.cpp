/*
 * Chooses the page a flow starts on from its type number, reading the signed-in record only for
 * type 1.
 */
#include "Src/RealName/Controller/KVProtocolNavigationRootVC.h"

#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/RealNamePages.h"

std::shared_ptr<platform::ui::ViewController> KVProtocolNavigationRootVC::rootViewControllerWithType(
    unsigned long type)
{
    if (type == 2)
        return IdentityInformationViewController::create();
    if (type == 1) {
        auto record = UserCenter::defaultCenter().userInfoDTO();
        const std::string phone = record ? record->isBindMobile() : std::string();
        // isBindMobile() yields text, and a missing record gives an empty one; the words "null"
        // and "(null)" also count as no phone.
        if (phone.empty() || phone == "null" || phone == "(null)")
            return RealNamePages::setBoundPhonePage();
        return IdentityInformationViewController::create();
    }
    return nullptr;
}
