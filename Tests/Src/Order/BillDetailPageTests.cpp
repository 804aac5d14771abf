// The seam through which other features open a bill detail of their own orders: the detail page's
// class registration sets its maker, and a page made through it carries the order's mode, numbers and
// its kind's icon; without a maker no page is made.

#include "Src/Global/PageClass/KVBillDetailPage.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/OrderItemDataSource.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class BillDetailPageTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        OrderItemDataSource::shareInstance().setItemDataArray({});
        // Leaves the maker set, as the app's start does.
        KVBillDetailViewController::registerClass();
        PlatformTest::TearDown();
    }
};

TEST_F(BillDetailPageTest, APageMadeThroughTheSeamCarriesTheOrderAsItsOpenerGaveIt)
{
    auto item = [](const char* code, const char* icon) {
        auto made = std::make_shared<OrderSelectItemDTO>();
        made->typecode = code;
        made->iconnormal = icon;
        return made;
    };
    OrderItemDataSource::shareInstance().setItemDataArray(
        { item("0", "icon_all"), item("4", "icon_card_transfer"), item("6", "icon_account_transfer") });
    KVBillDetailViewController::registerClass();

    struct Case {
        const char* name;
        KVBillDetailPage::Order order;
        const char* icon;
    };
    const Case cases[] = {
        { "card transfer", { 3, "NO3", "ID3", "OUT3", "", "4", "", true }, "icon_card_transfer" },
        { "account transfer", { 5, "NO5", "", "", "PAYER5", "6", "", true }, "icon_account_transfer" },
        { "order centre", { 0, "NO0", "", "", "", "0", "2.0", true }, "icon_all" },
        // An empty code has the bills' first icon, unless the opener's detail shows none.
        { "no type code", { 6, "NO6", "", "", "", "", "", true }, "icon_all" },
        { "no icon", { 6, "NO6", "", "", "", "", "", false }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = std::dynamic_pointer_cast<KVBillDetailViewController>(KVBillDetailPage::make(c.order));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->billMode(), c.order.billMode);
        EXPECT_EQ(detail->iconImageUrl(), c.icon);
        ASSERT_TRUE(detail->billDetailInfoDTO());
        const auto& info = *detail->billDetailInfoDTO();
        EXPECT_EQ(info.orderNo, c.order.orderNo);
        EXPECT_EQ(info.orderId, c.order.orderId);
        EXPECT_EQ(info.outOrderNo, c.order.outOrderNo);
        EXPECT_EQ(info.payerUserNo, c.order.payerUserNo);
        EXPECT_EQ(info.srcDataVersion, c.order.srcDataVersion);
    }
    EXPECT_NE(KVBillDetailPage::make(cases[0].order), KVBillDetailPage::make(cases[0].order))
        << "a new page each time";

    KVBillDetailPage::setMaker(nullptr);
    EXPECT_FALSE(KVBillDetailPage::make(cases[0].order));
}

} // namespace
