#include "Src/LoginAndUserInfo/KVLoginPage.h"

namespace {

KVLoginPage::Maker& loginPageMaker()
{
    static KVLoginPage::Maker maker;
    return maker;
}

} // namespace

std::shared_ptr<KVLoginPage> KVLoginPage::create()
{
    const auto& maker = loginPageMaker();
    return maker ? maker() : nullptr;
}

void KVLoginPage::setMaker(Maker maker)
{
    loginPageMaker() = std::move(maker);
}
