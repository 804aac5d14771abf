#include "Src/RealName/Controller/SeniorRealNameViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

std::shared_ptr<SeniorRealNameViewController> SeniorRealNameViewController::create(const std::string& title)
{
    return std::shared_ptr<SeniorRealNameViewController>(new SeniorRealNameViewController(title));
}

SeniorRealNameViewController::SeniorRealNameViewController(const std::string& title)
    : KVNamedPage(kClassName, title)
{
}

void SeniorRealNameViewController::registerClass()
{
    KVPageClassRegistry::registerType<SeniorRealNameViewController>(
        kClassName, "", [] { return SeniorRealNameViewController::create(); });
}
