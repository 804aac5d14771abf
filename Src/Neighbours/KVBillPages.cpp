#include "Src/Neighbours/KVBillPages.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <array>

long OrderBaseDTO::getBillListTypeByOrderModel(long orderModel)
{
    static constexpr std::array<long, 9> kTabs { 0, 7, 1, 5, 4, 6, 3, 2, 8 };
    if (orderModel < 0 || orderModel >= static_cast<long>(kTabs.size()))
        return 0;
    return kTabs[static_cast<std::size_t>(orderModel)];
}

std::string OrderItemDataSource::imageNameFromTypeCode(const std::string&)
{
    return {};
}

std::shared_ptr<KVBillManageRootViewController> KVBillManageRootViewController::create()
{
    return std::shared_ptr<KVBillManageRootViewController>(new KVBillManageRootViewController());
}

KVBillManageRootViewController::KVBillManageRootViewController()
    : KVNamedPage("KVBillManageRootViewController", "账单")
{
}

void KVBillManageRootViewController::registerClass()
{
    KVPageClassRegistry::registerClass(
        "KVBillManageRootViewController", "", [] { return KVBillManageRootViewController::create(); });
}

std::shared_ptr<KVBillDetailViewController> KVBillDetailViewController::create()
{
    return std::shared_ptr<KVBillDetailViewController>(new KVBillDetailViewController());
}

KVBillDetailViewController::KVBillDetailViewController()
    : KVNamedPage("KVBillDetailViewController", "账单详情")
{
}

void KVBillDetailViewController::registerClass()
{
    KVPageClassRegistry::registerClass(
        "KVBillDetailViewController", "", [] { return KVBillDetailViewController::create(); });
}
