#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "KVCommonLibs/KVFoundation/Model/KVBaseModel.h"

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

// One school of a city: its name, id, code, the card-number flag the form carries on and its logo.
class CampusCardSchoolDTO : public CommonDTO {
public:
    std::string schoolName;
    std::string schoolId;
    std::string isCardNo;
    std::string schoolCode;
    std::string schoolLogoUrl; // empty when the reply has no usable address
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// One city with its schools (entries of "schoolInfo" that are not objects are skipped).
class CampusCardCityDTO : public CommonDTO {
public:
    std::string cityName;
    std::string cityCode;
    std::string cFirstLetter;
    std::vector<std::shared_ptr<CampusCardSchoolDTO>> schoolList;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// A letter group of cities, cities in reply order.
struct CampusCardCityGroup {
    std::string letter;
    std::vector<std::shared_ptr<CampusCardCityDTO>> cities;
};

// Groups the cities by their initial, groups in ascending letter order (plain text comparison).
std::vector<CampusCardCityGroup> campusCardGroupCities(
    const std::vector<std::shared_ptr<CampusCardCityDTO>>& cities);

// The form record of one recharge, filled by the recharge pages and sent by the order creation.
// Amounts on the form are whole yuan; the requests carry fen.
class CampusCardInforDTO : public CommonDTO {
public:
    std::string cityName;
    std::string schoolName;
    std::string schoolId;
    std::string isCardNo;
    std::string schoolCode;
    std::string name;
    std::string cardId;
    std::string cardAmount;
    std::string schoolLogoUrl;
    std::string mobileNo;
    std::string discountAmount;
    std::string applySerial;
    std::string providerOrderId;
    std::string promotionId;
    // A chosen city without schools leaves no school behind.
    void clearSchool();
};

class KVBillDetailDTO;

// One recharge order as the order list and the detail read it.
class CampusCardOrderDetailDTO : public CommonDTO {
public:
    std::string cardNo;
    std::string creatTime;
    std::string discountAmount;
    std::string mobileNo;
    std::string orderId;
    std::string orderName;
    std::string orderNo;
    std::string orderPayAmount;
    std::string rechargeAmount;
    std::string schoolId;
    std::string schoolName;
    std::string oderStatus;
    std::string studentName;
    std::string studentNo;
    std::string payType;
    std::string userStatusCn;
    std::string businessType = "一卡通充值";
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The bill detail of an order (the detail reply's `responseData`): the head, the amount as an
    // expense in yuan, the status, the rows ("卡号" falls back to the student number; "优惠金额" and
    // "支付金额" only when present) and the pay-again bar (3) while the order waits for payment ("00").
    static std::shared_ptr<KVBillDetailDTO> encodeDataFromDic(const platform::Value& dictionary);
};

// One page of the recharge order list: the paging texts and the orders, appended page after page.
class CampusCardOrderListDTO : public CommonDTO {
public:
    std::string infoNumInPage;
    std::string currentPage;
    std::string totalPage;
    std::vector<std::shared_ptr<CampusCardOrderDetailDTO>> oderList;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// One card account (a history_card element or a school_balance reply); values keep the reply's type,
// a null gives none.
class CampusCardUserInfoModel : public KVBaseModel {
public:
    platform::Value campusIconUrl;
    platform::Value studentNo;
    platform::Value campusCardNO;
    platform::Value campusName;
    platform::Value sutdentName;
    platform::Value schoolId;
    platform::Value blanceMoney;
    platform::Value waitReceiveMoney;
    platform::Value schoolCode;
    platform::Value attributeMapDictionary() const override;

protected:
    bool setValueForSetter(const std::string& setter, const platform::Value& value) override;
    bool respondsToSetter(const std::string& setter) const override;

private:
    platform::Value* fieldForSetter(const std::string& setter);
};

// One item of the campus zone grid and its switch state ("open", "close") with the text shown when
// closed.
class CampusAreaItemDTO : public CommonDTO {
public:
    std::string appFunctionCode;
    std::string appFunctionName;
    std::optional<std::string> detailTitle;
    std::string iconImageName;
    // Addresses of the icon, the corner badge and the item's page; the built-in items have none.
    std::optional<std::string> iconImageUrlStr;
    std::optional<std::string> cornerImageUrlStr;
    std::optional<std::string> contentUrlStr;
    std::optional<std::string> moduleStatus;
    std::optional<std::string> moduleDesc;
};

// The campus zone's items: the built-in ones ("xyykt" 校园一卡通, "txh" 同学惠, both open) updated by
// the switch reply ("oneCard" the first, "studentActivity" the second; other keys ignored).
class CampusAreaItemDataSource : public CommonDTO {
public:
    CampusAreaItemDataSource();
    std::vector<std::shared_ptr<CampusAreaItemDTO>> itemDataArray;
    std::vector<std::shared_ptr<CampusAreaItemDTO>> itemDefaultDataArray;
    // Item code to the page's action: "xyykt" "campusCardRecharge", "txh" "studentsPreferenceDeal".
    std::vector<std::pair<std::string, std::string>> itemFunctionNameDic;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// A text by the clean rule: missing, null, "null" and "(null)" read as the empty text, numbers as their
// text.
std::string campusCardText(const platform::Value& dictionary, const char* key);
// One value by the same rule: text as it is, a number as its text, anything else the empty text.
std::string campusCardValueText(const platform::Value& value);
// A fen amount as yuan in a printf form with one "%.2f" ("-%.2f" gives "-100.00" for 10000).
std::string campusCardYuan(const std::string& fen, const char* format = "%.2f");
