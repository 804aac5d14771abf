#include "Src/Global/PageClass/KVBillListPage.h"

#include <utility>

namespace {

KVBillListPage::Maker& installedListMaker()
{
    static KVBillListPage::Maker current;
    return current;
}

} // namespace

void KVBillListPage::setMaker(Maker next)
{
    installedListMaker() = std::move(next);
}

std::shared_ptr<platform::ui::ViewController> KVBillListPage::make(std::int64_t kind)
{
    return installedListMaker() ? installedListMaker()(kind) : nullptr;
}
