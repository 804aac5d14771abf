#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>
#include <string>

// The least of the bills feature that other pages open, until that feature is built: the bill list
// with its tab and the bill detail with the order it shows, as titled pages that keep what they were
// given; the order model's tab and the bill type's icon.

class OrderBaseDTO {
public:
    // The bill list tab of an order model 0 to 8: 0, 7, 1, 5, 4, 6, 3, 2, 8; 0 for any other model.
    static long getBillListTypeByOrderModel(long orderModel);
};

class OrderItemDataSource {
public:
    // The icon of a bill type code in the bill type list; the list is empty until the bills feature
    // loads it, which gives the empty text.
    static std::string imageNameFromTypeCode(const std::string& typeCode);
};

class KVBillDetailInfoDTO {
public:
    std::string orderNo;
    std::string srcDataVersion;
};

class KVBillManageRootViewController : public KVNamedPage {
public:
    static std::shared_ptr<KVBillManageRootViewController> create();
    long currentIndex() const { return currentIndex_; }
    void setCurrentIndex(long index) { currentIndex_ = index; }
    static void registerClass();

protected:
    KVBillManageRootViewController();

private:
    long currentIndex_ = 0;
};

class KVBillDetailViewController : public KVNamedPage {
public:
    static std::shared_ptr<KVBillDetailViewController> create();
    long billMode() const { return billMode_; }
    void setBillMode(long mode) { billMode_ = mode; }
    const std::string& iconImageUrl() const { return iconImageUrl_; }
    void setIconImageUrl(std::string name) { iconImageUrl_ = std::move(name); }
    const std::shared_ptr<KVBillDetailInfoDTO>& billDetailInfoDTO() const { return detail_; }
    void setBillDetailInfoDTO(std::shared_ptr<KVBillDetailInfoDTO> detail) { detail_ = std::move(detail); }
    static void registerClass();

protected:
    KVBillDetailViewController();

private:
    long billMode_ = 0;
    std::string iconImageUrl_;
    std::shared_ptr<KVBillDetailInfoDTO> detail_;
};
