#include "Src/RealName/Controller/RelatedVerifyPages.h"

std::shared_ptr<RelatedVerifyViewController> RelatedVerifyViewController::create()
{
    return std::shared_ptr<RelatedVerifyViewController>(new RelatedVerifyViewController());
}

RelatedVerifyViewController::RelatedVerifyViewController()
    : KVNamedPage("RelatedVerifyViewController", "关联认证")
{
}

std::shared_ptr<RelatedVerifyFailViewController> RelatedVerifyFailViewController::create()
{
    return std::shared_ptr<RelatedVerifyFailViewController>(new RelatedVerifyFailViewController());
}

RelatedVerifyFailViewController::RelatedVerifyFailViewController()
    : KVNamedPage("RelatedVerifyFailViewController", "关联认证")
{
}

std::shared_ptr<MainAuthUserNoBoundPhoneViewController> MainAuthUserNoBoundPhoneViewController::create()
{
    return std::shared_ptr<MainAuthUserNoBoundPhoneViewController>(
        new MainAuthUserNoBoundPhoneViewController());
}

MainAuthUserNoBoundPhoneViewController::MainAuthUserNoBoundPhoneViewController()
    : KVNamedPage("MainAuthUserNoBoundPhoneViewController", "关联认证")
{
}
