#include "Src/Global/PageClass/KVBillDetailPage.h"

#include <utility>

namespace {

KVBillDetailPage::Maker& maker()
{
    static KVBillDetailPage::Maker current;
    return current;
}

} // namespace

void KVBillDetailPage::setMaker(Maker next)
{
    maker() = std::move(next);
}

std::shared_ptr<platform::ui::ViewController> KVBillDetailPage::make(const Order& order)
{
    return maker() ? maker()(order) : nullptr;
}
