#include "Apps/WalletHost/WalletHostAppRoads.h"

#include "Sandbox/Backend/Csi/FrozenAccountDemo.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"

#include <string>

namespace {

using Step = WalletHostTour::RoadStep;

// From the home tab (so that "我的" appears anew for the account signed in), "我的", the head row with
// the masked login name, "实名认证", then the identity page filled in as the
// user does; "下一步" sends the check, whose answer picks the page.
std::vector<Step> identityCheckRoad(const sandbox::LoginRole::Account& account,
    const sandbox::RealNameRole::Identity& identity, const char* reached)
{
    const std::string& login = account.loginName;
    const std::string head = login.substr(0, 3) + "******" + login.substr(login.size() - 2);
    return { { "首页", false }, { "我的", false }, { head, false }, { "实名认证", false },
        Step::leadingTo("去初级实名认证", "KVIdentityInfoViewController"), { "请输入您的真实姓名", false },
        { "type=" + identity.name, false }, { "请输入您的身份证号", false },
        { "type=" + identity.idNo, false }, { "return", false }, Step::leadingTo("下一步", reached) };
}

// A document slot of the appeal, photographed with the camera.
void photographSlot(std::vector<Step>& steps, int slot)
{
    for (Step step : { Step("id=unfreeze.slot." + std::to_string(slot), false), Step("alert=拍照", false),
             Step("拍照", false) })
        steps.push_back(step);
}

} // namespace

std::vector<WalletHostTour::AppRoad> walletHostAppRoads()
{
    using sandbox::RealNameRole;
    const auto unverified = RealNameRole::unverifiedAccount();
    std::vector<WalletHostTour::AppRoad> roads;
    roads.push_back({ "association with the main account", unverified.loginName, unverified.password,
        identityCheckRoad(unverified, RealNameRole::heldByDemoIdentity(), "RelatedVerifyViewController") });
    roads.push_back({ "association refused", unverified.loginName, unverified.password,
        identityCheckRoad(
            unverified, RealNameRole::heldByThreeIdentity(), "RelatedVerifyFailViewController") });
    roads.push_back({ "main account without a bound phone", unverified.loginName, unverified.password,
        identityCheckRoad(unverified, RealNameRole::heldWithoutPhoneIdentity(),
            "MainAuthUserNoBoundPhoneViewController") });

    // Signed out, the frozen account signs in on the login page (the name field may hold the last
    // account's name), and its freeze alert opens the appeal.
    const auto frozen = sandbox::FrozenAccountDemo::cardFraudAccount();
    std::vector<Step> appeal
        = { { "首页", false }, { "我的", false }, { "立即登录", false }, { "id=login.username", false },
              { "delete=40", false }, { "type=" + frozen.loginName, false }, { "return", false },
              { "id=login.password", false }, { "type=" + frozen.password, false }, { "return", false } };
    std::string slide = "drag=";
    for (int x = 39; x <= 294; x += 17)
        slide += std::to_string(x) + ",350 ";
    appeal.push_back({ slide, false });
    appeal.push_back(Step::leadingTo("立即解冻", "UnfreezeViewController"));
    photographSlot(appeal, 0);
    photographSlot(appeal, 1);
    appeal.push_back({ WalletHostTour::kScrollStep, false });
    photographSlot(appeal, 2);
    appeal.push_back({ WalletHostTour::kScrollStep, false });
    photographSlot(appeal, 3);
    appeal.push_back(Step::leadingTo("提交审核", "UploadSuccessViewController"));
    roads.push_back({ "self-service unfreeze appeal", "", "", appeal });
    return roads;
}
