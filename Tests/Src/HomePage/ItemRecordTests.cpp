#include "Tests/Src/HomePage/HomePageTestSupport.h"

#include "Src/HomePage/Model/KVFuctionItemDAO.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDataSource.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"

namespace {

using platform::Value;

Value itemObject(const std::string& code, const Value& joinType, const std::string& signUrl = {})
{
    Value item = Value::dictionary({ { "appFunction", code }, { "appFunctionName", "名" + code },
        { "imgWord", "副" }, { "appPicUrl", "https://img.example/" + code + ".png" },
        { "url", "https://h5.example/" + code }, { "closeable", "2" } });
    if (!joinType.isNull())
        item.set("joinType", joinType);
    if (!signUrl.empty())
        item.set("signUrl", signUrl);
    return item;
}

std::string itemTitles(const std::vector<std::shared_ptr<KVHomeItemDTO>>& items)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : " ") + item->appFunctionName + "=" + item->appFunctionCode;
    return out;
}

class ItemRecordTest : public hometest::HomePageTest { };

TEST_F(ItemRecordTest, AcceptanceByKindAndCode)
{
    struct Case {
        const char* code;
        Value joinType;
        bool accepted;
    };
    const Case cases[] = {
        { "zz", "0", true },
        { "jijin", "0", false }, // not one of the 22
        { "jijin", "1", true },
        { "zz", "1", true },
        { "zz", Value(), false }, // absent
        { "zz", "2", false },
        { "zz", "", false },
    };
    for (const auto& c : cases) {
        auto item = KVItemDataSource::encodeFromDictionary(itemObject(c.code, c.joinType));
        EXPECT_EQ(static_cast<bool>(item), c.accepted) << c.code << " " << c.joinType.description();
    }
    auto web = KVItemDataSource::encodeFromDictionary(itemObject("jijin", "1"));
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->iconImageName.empty());
    EXPECT_TRUE(web->appFunction.empty());
    auto native
        = KVItemDataSource::encodeFromDictionary(itemObject("zz", "0", "https://img.example/new.png"));
    ASSERT_TRUE(native);
    EXPECT_EQ(native->iconImageName, "transfer_icon");
    EXPECT_EQ(native->appFunction, "transferAction");
    EXPECT_EQ(native->detailTitle, "副");
    EXPECT_EQ(native->cornerImageUrlStr, "https://img.example/new.png");
    EXPECT_EQ(native->closeable, "2");
    auto newUser = KVItemDataSource::encodeFromDictionary(itemObject("xrlq", "0"));
    ASSERT_TRUE(newUser);
    EXPECT_TRUE(newUser->iconImageName.empty());
    EXPECT_EQ(newUser->appFunction, "newUserAreaAction");
}

TEST_F(ItemRecordTest, BuiltInTablesAndDefaultListsAreExact)
{
    const auto& tables = KVItemDefaultDataSource::shareInstance();
    EXPECT_EQ(tables.itemCodeArr().size(), 22u);
    EXPECT_EQ(tables.iconImageNameDic().size(), 21u);
    EXPECT_EQ(tables.itemFunctionNameDic().size(), 15u);
    EXPECT_EQ(tables.itemCodeArr().front(), "cyn");
    EXPECT_EQ(tables.itemCodeArr().back(), "xrlq");
    EXPECT_EQ(tables.functionNameForCode("sjyl"), "boundPhone");
    EXPECT_EQ(tables.iconImageNameForCode("csykt"), "CityCard");

    EXPECT_EQ(itemTitles(KVPageItemDefaultDataSource::getHomeItemDefaultData()),
        "澄苑=cyn 青禾=qhe 理财=lc 转账=zz 手机充值=sjcz 信用卡还款=xykhk 生活缴费=shjf 拼手气红包=hongbao "
        "校园专区=xyzq 全部应用=more");
    EXPECT_EQ(itemTitles(KVPageItemDefaultDataSource::getLifeHomeItemDefaultData()),
        "青禾=qhe 拼手气红包=hongbao 转账=zz 手机充值=sjcz 信用卡还款=xykhk 生活缴费=shjf 股票=gp "
        "校园专区=xyzq 在线客服=customerService");
    auto groups = KVPageItemDefaultDataSource::getAppItemDefaultData();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].iconTypeCn, "生活娱乐");
    EXPECT_EQ(itemTitles(groups[0].icons),
        "拼手气红包=hongbao 转账=zz 手机充值=sjcz 信用卡还款=xykhk 生活缴费=shjf 校园专区=xyzq "
        "在线客服=customerService");
    EXPECT_EQ(groups[1].iconTypeCn, "投资理财");
    EXPECT_EQ(itemTitles(groups[1].icons), "澄苑=cyn 青禾=qhe 理财=lc 股票=gp");
    // Default items are native items with their built-in names and no kind.
    auto more = KVPageItemDefaultDataSource::getHomeItemDefaultData().back();
    EXPECT_EQ(more->iconImageName, "home_more");
    EXPECT_EQ(more->appFunction, "moreDeal");
    EXPECT_TRUE(more->joinType.empty());
    EXPECT_TRUE(KVPageItemDefaultDataSource::getItemDefaultDataSourceWithPage("apppage").groups);
    EXPECT_TRUE(KVPageItemDefaultDataSource::getItemDefaultDataSourceWithPage("lifepage").items);
    auto other = KVPageItemDefaultDataSource::getItemDefaultDataSourceWithPage("minepage");
    EXPECT_FALSE(other.items || other.groups);
}

TEST_F(ItemRecordTest, RepliesGiveTheirKeysOnlyWhenPresentAndNotNull)
{
    for (const Value& marker : { Value(), Value("null"), Value("(null)") }) {
        Value reply = Value::dictionary({ { "homepageIcons", marker }, { "floatBoxInfo", marker },
            { "topUI", marker }, { "navigateIcons", marker } });
        auto home = KVItemDataSource::encodeHomeFromDictionary(reply);
        EXPECT_FALSE(home.homepageIcons || home.floatBoxInfo || home.topUI || home.navigateIcons)
            << marker.description();
    }
    Value reply = Value::dictionary({ { "homepageIcons", Value::array({ itemObject("jijin", "0") }) },
        { "floatBoxInfo", itemObject("hongbao", "0") },
        { "topUI", Value::dictionary({ { "showType", "1" } }) },
        { "navigateIcons", Value::array({ Value::dictionary({ { "appFunction", "shouye" } }) }) } });
    auto home = KVItemDataSource::encodeHomeFromDictionary(reply);
    ASSERT_TRUE(home.homepageIcons);
    EXPECT_TRUE(home.homepageIcons->empty()) << "all rejected is an empty list, not a missing key";
    ASSERT_TRUE(home.floatBoxInfo);
    EXPECT_EQ(home.floatBoxInfo->appFunctionCode, "hongbao");
    EXPECT_EQ(home.topUI, reply["topUI"]);
    EXPECT_EQ(home.navigateIcons, reply["navigateIcons"]);

    EXPECT_FALSE(KVItemDataSource::encodeLifeHomeFromDictionary(Value::dictionary()));
    EXPECT_FALSE(
        KVItemDataSource::encodeAllAppFromDictionary(Value::dictionary({ { "apppageIcons", Value() } })));
    auto groups = KVItemDataSource::encodeAllAppFromDictionary(Value::dictionary({ { "apppageIcons",
        Value::array({ Value::dictionary(
                           { { "iconTypeCn", "甲" }, { "icons", Value::array({ itemObject("zz", "9") }) } }),
            Value::dictionary({ { "iconTypeCn", "乙" } }),
            Value::dictionary(
                { { "icons", Value::array({ itemObject("zz", "0"), itemObject("jijin", "1") }) } }) }) } }));
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 3u);
    EXPECT_TRUE((*groups)[0].icons.empty());
    EXPECT_TRUE((*groups)[1].icons.empty());
    EXPECT_EQ((*groups)[2].iconTypeCn, "");
    EXPECT_EQ(itemTitles((*groups)[2].icons), "名zz=zz 名jijin=jijin");
}

TEST_F(ItemRecordTest, TheAllAppsHolderIsReplacedWholeAndSearchedGroupByGroup)
{
    auto first = std::make_shared<KVAppItemDataSource::Groups>();
    auto make = [](const std::string& code, const std::string& name) {
        auto item = std::make_shared<KVHomeItemDTO>();
        item->appFunctionCode = code;
        item->appFunctionName = name;
        return item;
    };
    first->push_back({ "甲", { make("sjcz", "a"), make("zz", "early") } });
    first->push_back({ "乙", { make("zz", "late") } });
    auto& holder = KVAppItemDataSource::shareInstance();
    holder.setItemDataArray(first);
    EXPECT_EQ(holder.itemForCode("zz")->appFunctionName, "early");
    auto handedOut = holder.itemDataArray();
    holder.setItemDataArray(std::make_shared<KVAppItemDataSource::Groups>(
        KVAppItemDataSource::Groups { { "丙", { make("gp", "g") } } }));
    EXPECT_FALSE(holder.itemForCode("zz")) << "replaced, not merged";
    EXPECT_EQ(handedOut->size(), 2u) << "a list once handed out never changes";
}

// Corner marks

TEST_F(ItemRecordTest, CornerMarksAreRememberedPerCodeAndDigest)
{
    auto& corners = KVItemCornerDTOManager::shareInstance();
    const std::string address = "https://img.example/corner.png?v=1";
    EXPECT_EQ(KVItemCornerDTO::digestOfAddress("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_FALSE(corners.queryDataWithFunctionCode("zz", address)) << "an empty list knows nothing";
    corners.insertDataWithFunctionCode("zz", address);
    EXPECT_TRUE(corners.queryDataWithFunctionCode("zz", address));
    EXPECT_FALSE(corners.queryDataWithFunctionCode("zz", "https://img.example/corner.png?v=2"))
        << "another query string";
    EXPECT_FALSE(corners.queryDataWithFunctionCode("sjcz", address));
    auto& dao = corners.fuctionItemDAO();
    EXPECT_TRUE(DAO::isExistDB("function_item_corner"));
    EXPECT_TRUE(dao.queryDataWithFunctionCode("zz", address));
    // A second picture for the code replaces the first, in the list and the table.
    corners.insertDataWithFunctionCode("zz", "https://img.example/other.png");
    EXPECT_EQ(corners.itemCornerArr().size(), 1u);
    EXPECT_FALSE(dao.queryDataWithFunctionCode("zz", address));
    EXPECT_TRUE(dao.queryDataWithFunctionCode("zz", "https://img.example/other.png"));
    ASSERT_EQ(dao.queryAllData().size(), 1u);
    EXPECT_EQ(dao.queryAllData()[0].cornerImageUrlMD5,
        KVItemCornerDTO::digestOfAddress("https://img.example/other.png"));

    // Checks read the list only: a row written behind the store's back is not seen until readDataFromDB.
    ASSERT_TRUE(dao.insertDataWithFunctionCode("gp", address));
    EXPECT_FALSE(corners.queryDataWithFunctionCode("gp", address));
    corners.readDataFromDB();
    corners.readDataFromDB();
    EXPECT_EQ(corners.itemCornerArr().size(), 2u);
    EXPECT_TRUE(corners.queryDataWithFunctionCode("gp", address));

    // A forget touches the table only for a listed code.
    ASSERT_TRUE(dao.insertDataWithFunctionCode("lc", address));
    corners.deleteDataWithFunctionCode("lc");
    EXPECT_TRUE(dao.queryDataWithFunctionCode("lc")) << "not in the list: the table is left alone";
    corners.deleteDataWithFunctionCode("gp");
    EXPECT_FALSE(dao.queryDataWithFunctionCode("gp"));
    EXPECT_FALSE(corners.queryDataWithFunctionCode("gp", address));
}

TEST_F(ItemRecordTest, AnAcceptedItemWithoutACornerMakesTheStoreForgetItsCode)
{
    auto& corners = KVItemCornerDTOManager::shareInstance();
    corners.insertDataWithFunctionCode("zz", "https://img.example/new.png");
    corners.insertDataWithFunctionCode("sjcz", "https://img.example/new.png");
    // With a corner address, or rejected: the store is left alone.
    ASSERT_TRUE(KVItemDataSource::encodeFromDictionary(itemObject("zz", "0", "https://img.example/new.png")));
    ASSERT_FALSE(KVItemDataSource::encodeFromDictionary(itemObject("sjcz", "7")));
    EXPECT_EQ(corners.itemCornerArr().size(), 2u);
    // Without one ("" counts as none), the code is forgotten: its mark shows again when it comes back.
    Value blank = itemObject("zz", "0");
    blank.set("signUrl", "");
    ASSERT_TRUE(KVItemDataSource::encodeFromDictionary(blank));
    EXPECT_FALSE(corners.queryDataWithFunctionCode("zz", "https://img.example/new.png"));
    EXPECT_FALSE(corners.fuctionItemDAO().queryDataWithFunctionCode("zz"));
    // A decoder that collects leaves the store to its caller.
    KVItemDataSource::Forgets forgets;
    ASSERT_TRUE(KVItemDataSource::encodeFromDictionary(itemObject("sjcz", "0"), &forgets));
    EXPECT_EQ(forgets, KVItemDataSource::Forgets { "sjcz" });
    EXPECT_TRUE(corners.queryDataWithFunctionCode("sjcz", "https://img.example/new.png"));
}

} // namespace
