/*
 * Decodes campus card replies into records and builds the rows of a bill page from an order.
 * School, city and order fields go through one text reader that turns null-like values into the
 * empty text, while the account model keeps the reply's own values and is filled by setter name. A
 * record that holds a list creates one child per object entry and lets the child decode itself.
 * Decoding overwrites the single fields but appends to the lists, so a second reply read into the
 * same object keeps the earlier entries. Amounts stay fen texts in the records and become yuan
 * only when the bill is built.
 */
#include "Src/CampusCard/Model/CampusCardRecords.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"

#include <algorithm>
#include <cstdio>

using platform::Value;

std::string campusCardValueText(const Value& value)
{
    // The value becomes text first, because the filter for the null words works on text: a
    // null-like word sent as a string then ends up empty too.
    return platform::withoutNullWord(platform::textOrNumber(value));
}

std::string campusCardText(const Value& dictionary, const char* key)
{
    // Checked before the lookup, so a caller may pass an array entry or a member whose shape it
    // has not tested; each field then simply reads as empty.
    if (!dictionary.isDictionary())
        return {};
    return campusCardValueText(dictionary[key]);
}

std::string campusCardYuan(const std::string& fen, const char* format)
{
    // The text is parsed as a whole number of fen: "1250" gives 12.50, an empty text gives 0.00,
    // and parsing stops at the first character that is no digit, so "12.5" counts as 12 fen and
    // gives 0.12. The format must hold exactly one conversion for a double, since exactly one is
    // passed.
    char text[48];
    std::snprintf(
        text, sizeof text, format, static_cast<double>(std::strtoll(fen.c_str(), nullptr, 10)) / 100.0);
    return text;
}

void CampusCardSchoolDTO::encodeFromDictionary(const Value& dictionary)
{
    schoolName = campusCardText(dictionary, "schoolName");
    schoolId = campusCardText(dictionary, "schoolId");
    isCardNo = campusCardText(dictionary, "isCardNo");
    schoolCode = campusCardText(dictionary, "schoolCode");
    const std::string logo = campusCardText(dictionary, "schoolPicUrl");
    // Only an address that begins with one of the two schemes is kept. A relative path such as
    // "/logo.png" becomes empty, so a reader needs to test for emptiness alone.
    schoolLogoUrl = logo.rfind("https://", 0) == 0 || logo.rfind("http://", 0) == 0 ? logo : std::string();
}

void CampusCardCityDTO::encodeFromDictionary(const Value& dictionary)
{
    cityName = campusCardText(dictionary, "cityName");
    cityCode = campusCardText(dictionary, "cityCode");
    cFirstLetter = campusCardText(dictionary, "cFirstLetter");
    // The city's own fields are already set here, so a reply without a school array still gives a
    // usable city with no schools.
    const Value& schools = dictionary["schoolInfo"];
    if (!schools.isArray())
        return;
    for (const Value& entry : schools.arrayItems()) {
        if (!entry.isDictionary())
            continue;
        auto school = std::make_shared<CampusCardSchoolDTO>();
        school->encodeFromDictionary(entry);
        schoolList.push_back(std::move(school));
    }
}

// Each city joins the group that already has its letter or opens a new one; null entries are
// skipped. Cities with the letters B, A, B first give the groups B (first, third) and A (second),
// which the sort turns into A, B. The groups share the city objects with the input instead of
// copying them.
std::vector<CampusCardCityGroup> campusCardGroupCities(
    const std::vector<std::shared_ptr<CampusCardCityDTO>>& cities)
{
    std::vector<CampusCardCityGroup> groups;
    for (const auto& city : cities) {
        if (!city)
            continue;
        auto found = std::find_if(groups.begin(), groups.end(),
            [&](const CampusCardCityGroup& g) { return g.letter == city->cFirstLetter; });
        if (found == groups.end())
            groups.push_back({ city->cFirstLetter, { city } });
        else
            found->cities.push_back(city);
    }
    // Only whole groups move, so the cities inside each keep their reply order. A city without a
    // letter sits in a group with the empty letter, which sorts first.
    std::stable_sort(groups.begin(), groups.end(),
        [](const CampusCardCityGroup& a, const CampusCardCityGroup& b) { return a.letter < b.letter; });
    return groups;
}

// Empties just the five school fields; the city, the person's data and the amounts on the form
// stay as entered.
void CampusCardInforDTO::clearSchool()
{
    schoolName.clear();
    schoolId.clear();
    isCardNo.clear();
    schoolCode.clear();
    schoolLogoUrl.clear();
}

// Some members are spelt differently from the reply keys they read: creatTime comes from
// "createdTime", oderStatus from "status" and payType from "channelCn". Amounts are stored as
// sent, in fen.
void CampusCardOrderDetailDTO::encodeFromDictionary(const Value& dictionary)
{
    cardNo = campusCardText(dictionary, "cardNo");
    creatTime = campusCardText(dictionary, "createdTime");
    discountAmount = campusCardText(dictionary, "discountAmount");
    mobileNo = campusCardText(dictionary, "mobileNo");
    orderId = campusCardText(dictionary, "orderId");
    orderName = campusCardText(dictionary, "orderName");
    orderNo = campusCardText(dictionary, "orderNo");
    orderPayAmount = campusCardText(dictionary, "orderPayAmount");
    rechargeAmount = campusCardText(dictionary, "rechargeAmount");
    schoolId = campusCardText(dictionary, "schoolId");
    schoolName = campusCardText(dictionary, "schoolName");
    oderStatus = campusCardText(dictionary, "status");
    studentName = campusCardText(dictionary, "studentName");
    studentNo = campusCardText(dictionary, "studentNo");
    payType = campusCardText(dictionary, "channelCn");
    userStatusCn = campusCardText(dictionary, "userStatusCn");
    businessType = "一卡通充值";
}

CampusAreaItemDataSource::CampusAreaItemDataSource()
{
    struct Item {
        const char* code;
        const char* name;
        const char* icon;
    };
    for (const Item& item : { Item { "xyykt", "校园一卡通", "campus_one_card_icon" },
             Item { "txh", "同学惠", "students_preference_icon" } }) {
        auto dto = std::make_shared<CampusAreaItemDTO>();
        dto->appFunctionCode = item.code;
        dto->appFunctionName = item.name;
        dto->iconImageName = item.icon;
        dto->moduleStatus = "open";
        // Only the default list is filled; itemDataArray stays empty until someone else fills it,
        // and the switch update relies on that to choose its target.
        itemDefaultDataArray.push_back(std::move(dto));
    }
    itemFunctionNameDic = { { "xyykt", "campusCardRecharge" }, { "txh", "studentsPreferenceDeal" } };
}

void CampusAreaItemDataSource::encodeFromDictionary(const Value& dictionary)
{
    const Value& data = dictionary["data"];
    if (!data.isDictionary())
        return;
    // A filled itemDataArray takes precedence over the built-in items. Items are changed in place
    // through their shared pointers, so whoever already holds one sees the new state.
    auto& items = itemDataArray.empty() ? itemDefaultDataArray : itemDataArray;
    auto update = [&items](const char* code, const Value& entry) {
        for (auto& item : items) {
            if (item->appFunctionCode != code)
                continue;
            // Both fields are replaced by what the entry gives, so the initial "open" lasts only
            // until the reply names the item. Only the first item with the code is updated.
            item->moduleStatus = platform::presentString(entry, "moduleStatus");
            item->moduleDesc = platform::presentString(entry, "moduleDesc");
            return;
        }
    };
    for (const auto& key : data.dictionaryItems().keys()) {
        if (key == "oneCard")
            update("xyykt", data[key]);
        else if (key == "studentActivity")
            update("txh", data[key]);
    }
}

// Pairs each attribute of the model with its reply key. The attribute names must match the setter
// table below, unusual spellings included: "blanceMoney" here goes with "setBlanceMoney:" there. A
// new attribute needs an entry in both.
Value CampusCardUserInfoModel::attributeMapDictionary() const
{
    return Value::dictionary({ { "campusIconUrl", "schoolPicUrl" }, { "studentNo", "studentNo" },
        { "campusCardNO", "cardNo" }, { "campusName", "schoolName" }, { "sutdentName", "studentName" },
        { "schoolId", "schoolId" }, { "blanceMoney", "cardBalance" },
        { "waitReceiveMoney", "unsettleAmount" }, { "schoolCode", "schoolCode" } });
}

// The setter name is "set", the attribute with a capital first letter, and a colon, compared
// exactly. The returned pointer refers to a member of this object and is valid only as long as the
// object lives.
Value* CampusCardUserInfoModel::fieldForSetter(const std::string& setter)
{
    const std::pair<const char*, Value*> fields[] = { { "setCampusIconUrl:", &campusIconUrl },
        { "setStudentNo:", &studentNo }, { "setCampusCardNO:", &campusCardNO },
        { "setCampusName:", &campusName }, { "setSutdentName:", &sutdentName }, { "setSchoolId:", &schoolId },
        { "setBlanceMoney:", &blanceMoney }, { "setWaitReceiveMoney:", &waitReceiveMoney },
        { "setSchoolCode:", &schoolCode } };
    for (const auto& [name, field] : fields)
        if (setter == name)
            return field;
    return nullptr;
}

bool CampusCardUserInfoModel::setValueForSetter(const std::string& setter, const Value& value)
{
    Value* field = fieldForSetter(setter);
    if (!field)
        return false;
    *field = value;
    return true;
}

bool CampusCardUserInfoModel::respondsToSetter(const std::string& setter) const
{
    // The lookup only compares names and takes addresses, so nothing is modified despite the cast.
    // Sharing it with the write path keeps both answers in agreement.
    return const_cast<CampusCardUserInfoModel*>(this)->fieldForSetter(setter) != nullptr;
}

namespace {

// Present and neither null nor empty.
bool campusPresent(const Value& dictionary, const char* key)
{
    const Value& value = dictionary[key];
    // A number counts as present even when it is 0, so a numeric discount of 0 still gets its row.
    return !value.isNull() && !(value.isString() && value.string().empty());
}

} // namespace

std::shared_ptr<KVBillDetailDTO> CampusCardOrderDetailDTO::encodeDataFromDic(const Value& dictionary)
{
    auto bill = std::make_shared<KVBillDetailDTO>();
    bill->iconName = "icon_bill_schoolCard";
    bill->typeName = "一卡通充值";
    // The head shows what was paid, or the order amount while no paid amount is present. With
    // rechargeAmount "10000" and orderPayAmount "9950" the formatter receives "-99.50", while the
    // rows below read "100.00元" and "99.50元".
    const std::string amount = campusPresent(dictionary, "orderPayAmount")
        ? campusCardText(dictionary, "orderPayAmount")
        : campusCardText(dictionary, "rechargeAmount");
    bill->amountText = KVNumberFormatter::formatterStringWithNumberValue(campusCardYuan(amount, "-%.2f"));
    bill->statusCode = campusCardText(dictionary, "status");
    bill->statusName = campusCardText(dictionary, "userStatusCn");
    const std::string cardNo = campusCardText(dictionary, "cardNo");
    bill->rows.push_back({ "学校", campusCardText(dictionary, "schoolName") });
    bill->rows.push_back({ "姓名", campusCardText(dictionary, "studentName") });
    bill->rows.push_back({ "卡号", cardNo.empty() ? campusCardText(dictionary, "studentNo") : cardNo });
    bill->rows.push_back(
        { "订单金额", campusCardYuan(campusCardText(dictionary, "rechargeAmount"), "%.2f元") });
    if (campusPresent(dictionary, "discountAmount"))
        bill->rows.push_back(
            { "优惠金额", convertedIntoYuan(campusCardText(dictionary, "discountAmount")) + "元" });
    if (campusPresent(dictionary, "orderPayAmount"))
        bill->rows.push_back(
            { "支付金额", campusCardYuan(campusCardText(dictionary, "orderPayAmount"), "%.2f元") });
    bill->rows.push_back({ "创建时间", campusCardText(dictionary, "createdTime") });
    bill->rows.push_back({ "订单编号", campusCardText(dictionary, "orderNo") });
    bill->rows.push_back({ "业务类型", "一卡通充值" });
    bill->bottomType = bill->statusCode == "00" ? 3 : 0;
    return bill;
}

void CampusCardOrderListDTO::encodeFromDictionary(const Value& dictionary)
{
    const Value& page = dictionary["page"];
    // Paging texts skip the null-word filter used for the order fields. They are read before the
    // order array is checked, so they change even when a reply brings no orders.
    auto raw = [&page](const char* key) { return platform::textOrNumber(page, key); };
    infoNumInPage = raw("count");
    currentPage = raw("currentPage");
    totalPage = raw("pages");
    const Value& orders = dictionary["responseData"];
    if (!orders.isArray())
        return;
    for (const Value& entry : orders.arrayItems()) {
        if (!entry.isDictionary())
            continue;
        auto order = std::make_shared<CampusCardOrderDetailDTO>();
        order->encodeFromDictionary(entry);
        // Reading pages 1 and 2 into one object leaves the orders of both in sequence, with the
        // paging texts of page 2. Starting over needs a new object or a cleared list.
        oderList.push_back(std::move(order));
    }
}
