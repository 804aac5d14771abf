/*
 * Answers the wallet app's requests for its home and life pages from rows in the sandbox store,
 * and serves pictures drawn on demand and activity pages built from a constant table. install
 * defines the tables, registers the GET handlers and then seeds defaults, since seeding writes to
 * those tables. The data handlers query the store again for each request, so what a setter writes
 * shows in the next reply. A layout picture that carries a link uses one name twice: under the
 * image prefix it selects the drawing, and with .html added it selects the activity page.
 */
#include "Sandbox/Backend/HomePage/HomePageRole.h"

#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::textOrDescription;
using platform::Value;

// Row order matters in home_icons and home_adverts: both are read back by ascending id, so the
// order of insertion is the order in the reply. modules and home_looks.value hold JSON as text. A
// layout's version is stored as text with version_is_number beside it, because the reply has to
// give back the same JSON type that was set. IF NOT EXISTS leaves an existing table as it is, so a
// column added here does not reach a store that already has the table.
constexpr const char* kHomePageTables = R"(
CREATE TABLE IF NOT EXISTS home_layouts (
    tab TEXT PRIMARY KEY,
    code TEXT NOT NULL,
    version TEXT NOT NULL,
    version_is_number INTEGER NOT NULL,
    modules TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS home_icons (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    page TEXT NOT NULL,
    group_title TEXT NOT NULL DEFAULT '',
    app_function TEXT NOT NULL,
    app_function_name TEXT NOT NULL DEFAULT '',
    join_type TEXT NOT NULL DEFAULT '0',
    sign_url TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT '',
    app_pic_url TEXT NOT NULL DEFAULT '',
    img_word TEXT NOT NULL DEFAULT '',
    closeable TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS home_adverts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    advert_type TEXT NOT NULL,
    sort TEXT NOT NULL,
    img_url TEXT NOT NULL,
    link_url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS function_notices (
    function TEXT PRIMARY KEY,
    notice_title TEXT NOT NULL DEFAULT '',
    notice_info TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS home_looks (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS chat_status (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    code TEXT NOT NULL
);
)";

// Builds both the full layout reply and the version-only one from the same row, so the two cannot
// disagree about the version. withModules decides whether the module list goes in as data.
Value homeRoleLayoutReply(const SandboxStore& store, const std::string& tab, bool withModules)
{
    auto row = store.queryRow("SELECT * FROM home_layouts WHERE tab = ?", { tab });
    // A tab without a row, for instance after removeLayout, still gets a normal JSON reply, with
    // code "0" and neither version nor data.
    if (row.isNull())
        return Value::dictionary({ { "code", "0" }, { "msg", "no layout" } });
    const std::string version = textOrDescription(row, "version");
    Value reply = Value::dictionary({ { "code", textOrDescription(row, "code") } });
    // Restores the type that setLayout recorded. Value(1) was stored as "1" with the flag 1 and
    // goes out as the number 1; a string "1" was stored with the flag 0 and goes out as "1". An
    // empty text counts as 0 in the number case.
    if (row["version_is_number"].integerValue() != 0)
        reply.set("version", Value(static_cast<long long>(std::stoll(version.empty() ? "0" : version))));
    else
        reply.set("version", version);
    // Stored text that does not parse as JSON becomes an empty list, so data is present whenever
    // modules were asked for.
    if (withModules)
        reply.set("data", Value::fromJSON(textOrDescription(row, "modules")).value_or(Value::array()));
    return reply;
}

// Maps one home_icons row to the names used in the replies. page and group_title are left out
// because they only decide where the icon is listed.
Value homeRoleIcon(const Value& row)
{
    return Value::dictionary({ { "appFunction", textOrDescription(row, "app_function") },
        { "appFunctionName", textOrDescription(row, "app_function_name") },
        { "imgWord", textOrDescription(row, "img_word") },
        { "appPicUrl", textOrDescription(row, "app_pic_url") },
        { "signUrl", textOrDescription(row, "sign_url") }, { "url", textOrDescription(row, "url") },
        { "joinType", textOrDescription(row, "join_type") },
        { "closeable", textOrDescription(row, "closeable") } });
}

// Lists one page's icons in the order they were added. A page without rows gives an empty list,
// not an error.
Value homeRoleIconList(const SandboxStore& store, const std::string& page)
{
    Value list = Value::array();
    for (const auto& row : store.query("SELECT * FROM home_icons WHERE page = ? ORDER BY id", { page }))
        list.append(homeRoleIcon(row));
    return list;
}

// Groups the all-apps icons by title while keeping the order in which titles first appear. Rows
// titled A, B, A give two groups: A with the first and third icon, then B with the second. An item
// added long after its group therefore still joins it, at the end.
Value homeRoleAppGroups(const SandboxStore& store)
{
    Value groups = Value::array();
    // titles[i] is the title of groups[i]; the two lists grow together, so an index found in one
    // is valid in the other.
    std::vector<std::string> titles;
    for (const auto& row : store.query("SELECT * FROM home_icons WHERE page = 'apppage' ORDER BY id")) {
        const std::string title = textOrDescription(row, "group_title");
        std::size_t at = 0;
        while (at < titles.size() && titles[at] != title)
            ++at;
        // The search ran off the end, so this title is new. The group is appended at exactly the
        // index at, which the steps below then use.
        if (at == titles.size()) {
            titles.push_back(title);
            groups.append(Value::dictionary({ { "iconTypeCn", title }, { "icons", Value::array() } }));
        }
        Value group = groups[at];
        Value icons = group["icons"];
        icons.append(homeRoleIcon(row));
        group.set("icons", icons);
        // The extended group is put back into its slot, so the list that is returned holds the new
        // icon.
        groups.mutableArray()[at] = group;
    }
    return groups;
}

// Picks the reply's keys by icon type. An unknown type is not an error: it gets the success code
// and no icon list.
Value homeRoleIconReply(const SandboxStore& store, const std::string& type)
{
    Value reply = Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } });
    if (type == "homepage") {
        reply.set("homepageIcons", homeRoleIconList(store, "homepage"));
        // Only the first floating box by id is sent, as a single object. With no such row the key
        // is left out altogether.
        auto box = homeRoleIconList(store, "floatbox");
        if (box.size() > 0)
            reply.set("floatBoxInfo", box[0]);
        // The header's look and the tab bar's icons: the stored ones, else the plain blue header and
        // no tab icons.
        auto look = [&store](const char* name, Value fallback) {
            // The fallback serves two cases: no row of that name, and a row whose text does not
            // parse. A stored value replaces the fallback whole and is not merged with it, so a
            // topUI set with only colorNum goes out without showType and imageUrl.
            auto row = store.queryRow("SELECT value FROM home_looks WHERE name = ?", { name });
            auto stored = row.isNull() ? std::nullopt : Value::fromJSON(textOrDescription(row, "value"));
            return stored ? *stored : fallback;
        };
        reply.set("topUI",
            look("topUI",
                Value::dictionary({ { "showType", "0" }, { "imageUrl", "" }, { "colorNum", "#1F86ED" } })));
        reply.set("navigateIcons", look("navigateIcons", Value::array()));
    } else if (type == "lifepage") {
        reply.set("lifepageIcons", homeRoleIconList(store, "lifepage"));
    } else if (type == "apppage") {
        reply.set("apppageIcons", homeRoleAppGroups(store));
    }
    return reply;
}

// A picture per name: its colour follows from the name, so different names look different.
std::uint32_t homeRoleColourOf(const std::string& name)
{
    // This is the 32-bit FNV-1a hash: start from the offset basis, then for each byte xor first
    // and multiply by the prime after. The unsigned arithmetic wraps modulo 2^32, as the hash
    // requires.
    std::uint32_t hash = 2166136261u;
    // Reading the bytes as unsigned char keeps those above 127, as in UTF-8 names, from being
    // sign-extended before the xor.
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // The mask limits each colour channel to 0x00-0x7F and the sum lifts it to 0x40-0xBF, so no
    // channel carries into the next and the colour is neither near black nor near white. An empty
    // name leaves the hash at 0x811C9DC5, which masks to 0x1C1D45 and gives 0x5C5D85.
    return (hash & 0x7F7F7F) + 0x404040;
}

// Appends a text element to tags. The layouts built here pair linkType and link in three ways: 4
// with the address of an activity page, 100 with an app function code such as "zz", and 13 with an
// empty link. The default is the last, an element without a link.
void homeRoleTextElement(Value& tags, const std::string& name, const std::string& desc, int linkType = 13,
    const std::string& link = {}, const std::string& trick = {})
{
    tags.append(Value::dictionary({ { "elementName", name }, { "elementDesc", desc }, { "color", "#333333" },
        { "linkType", linkType }, { "linkUrl", link }, { "trickPoint", trick } }));
}

// Appends a picture that has no texts of its own, so elementName carries the picture's name.
// picUrl is the path from the image prefix on, without a host, unlike the full address that
// imageURL gives.
void homeRoleImageElement(Value& tags, const std::string& picture, int linkType = 4,
    const std::string& link = {}, const std::string& trick = {}, const std::string& flag = {})
{
    tags.append(Value::dictionary({ { "elementName", picture },
        { "picUrl", std::string(HomePageRole::kImagePrefix) + picture + ".png" },
        { "productSpecialFlag", flag }, { "linkType", linkType }, { "linkUrl", link },
        { "trickPoint", trick } }));
}

// A picture element with the texts its cell shows.
struct HomeRolePicture {
    // Names both the drawing and the activity page, so it needs an entry in kHomeRoleActivities
    // for the link to find a page.
    std::string picture;
    std::string title;
    std::string desc;
    // Sent as productSpecialFlag. The default layouts put a short label in it, or a fund's rate
    // such as "4.12%".
    std::string flag;
    // Text colour as "#RRGGBB". The default lets an entry leave it out, and it is then sent as an
    // empty string.
    std::string colour = {};
};

// Unlike homeRoleImageElement, this puts the title in elementName and derives the link from the
// picture's name. activities is the value of activityBase, so "topup" links to that base followed
// by "topup.html".
void homeRoleShownPicture(
    Value& tags, const HomeRolePicture& picture, const std::string& trick, const std::string& activities)
{
    tags.append(Value::dictionary({ { "elementName", picture.title }, { "elementDesc", picture.desc },
        { "picUrl", std::string(HomePageRole::kImagePrefix) + picture.picture + ".png" },
        { "productSpecialFlag", picture.flag }, { "color", picture.colour }, { "linkType", 4 },
        { "linkUrl", activities + picture.picture + ".html" }, { "trickPoint", trick } }));
}

// Wraps finished tags into one module. tags is taken by value and moved in, so all elements have
// to be appended before the call.
Value homeRoleModule(const std::string& code, int elementType, Value tags)
{
    return Value::dictionary(
        { { "modelFullCode", code }, { "elementType", elementType }, { "tag", std::move(tags) } });
}

// Builds picture elements that each link to the activity of the same name. The number in the trick
// point is taken before the append, so it starts at 1: travel gets "08101" and movie "08102". The
// count restarts with every call.
Value homeRoleImages(const std::vector<std::string>& names, const std::string& activities)
{
    Value tags = Value::array();
    for (const auto& name : names)
        homeRoleImageElement(
            tags, name, 4, activities + name + ".html", "0810" + std::to_string(tags.size() + 1));
    return tags;
}

// The `data` JSON object of a call of `service`; nothing for another service or other data.
std::optional<Value> homeRoleFields(const SandboxRequest& request, const char* service)
{
    auto fields = Value::fromJSON(request.field("data"));
    // An array, a number or unparsable text as data is turned down in the same way as a wrong
    // service, so callers have one failure to handle and can read keys from the result directly.
    if (request.field("service") != service || !fields || !fields->isDictionary())
        return std::nullopt;
    return fields;
}

// Shared by the two handlers that take a service and a data object. homeRoleNotice builds its own
// failure reply because its keys begin with a capital letter.
SandboxReply homeRoleBadParameters()
{
    return SandboxReply::json(
        Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "参数错误" } }));
}

SandboxReply homeRoleAppIcons(const SandboxStore& store, const SandboxRequest& request)
{
    const auto fields = homeRoleFields(request, "getAppIconByType");
    if (!fields)
        return homeRoleBadParameters();
    // A well-formed call with an unknown iconType ends up in the success reply without icons, not
    // in the parameter error.
    return SandboxReply::json(homeRoleIconReply(store, stringOnly(*fields, "iconType")));
}

SandboxReply homeRoleAdverts(const SandboxStore& store, const SandboxRequest& request)
{
    const auto fields = homeRoleFields(request, "queryAdvertView");
    if (!fields)
        return homeRoleBadParameters();
    Value list = Value::array();
    // The sort column does not order the rows; it is handed to the app as text while the rows
    // follow their ids. A type without adverts gives an empty responseData with the success code.
    for (const auto& row : store.query("SELECT * FROM home_adverts WHERE advert_type = ? ORDER BY id",
             { stringOnly(*fields, "advertType") }))
        list.append(Value::dictionary(
            { { "sort", textOrDescription(row, "sort") }, { "imgUrl", textOrDescription(row, "img_url") },
                { "linkUrl", textOrDescription(row, "link_url") } }));
    return SandboxReply::json(Value::dictionary(
        { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "responseData", list } }));
}

// Reads its parameters straight from the request's fields, not from a data object, and spells its
// keys ResponseCode and ResponseData, so the helpers of the other two handlers do not fit here.
SandboxReply homeRoleNotice(const SandboxStore& store, const SandboxRequest& request)
{
    if (request.field("plateformType") != "00" || request.field("function").empty())
        return SandboxReply::json(
            Value::dictionary({ { "ResponseCode", "9999" }, { "ResponseMsg", "参数错误" } }));
    auto row
        = store.queryRow("SELECT * FROM function_notices WHERE function = ?", { request.field("function") });
    // Having no notice is a normal answer: the reply keeps the code "0000" and ResponseData stays
    // an empty object.
    Value data = Value::dictionary({});
    if (!row.isNull())
        data = Value::dictionary({ { "noticeTitle", textOrDescription(row, "notice_title") },
            { "noticeInfo", textOrDescription(row, "notice_info") },
            { "url", textOrDescription(row, "url") } });
    return SandboxReply::json(Value::dictionary({ { "ResponseCode", "0000" }, { "ResponseData", data } }));
}

// The activity pages the default layouts link to: name, title, offer, how to take part, rules, and the
// app's own page the activity is about (a unit of the script bridge's "openUnit"; empty: none of its
// own, the page offers the online service and the way back to the home page) with the button's text,
// and where the member has one, the service's own page on this host.
struct HomeRoleActivity {
    // Also the page's file name without .html, so it has to be unique and must match the picture
    // names and links in the layouts and adverts.
    const char* name;
    const char* title;
    const char* offer;
    const char* how;
    const char* rules;
    const char* unit;
    // Shown only when unit is not empty; otherwise the button has the fixed online-service text.
    const char* action;
    // A page of the service on this host (the member's own orders or policies), with its link's text.
    const char* page = "";
    // Used only together with page. Both have defaults so that rows without such a page can leave
    // them out.
    const char* pageAction = "";
};

// Read in two places: homeRoleActivityPage builds a page from a row, and homeRoleDrawPicture takes
// title and offer for the posters that name one. The texts go into the page's markup as they
// stand, so each has to be valid inside HTML, and unit also inside a quoted script string.
constexpr HomeRoleActivity kHomeRoleActivities[] = {
    { "all", "精选服务", "为你推荐的钱包服务与活动", "在首页选择服务即可使用，部分服务需先完成实名认证。",
        "转账、充值、理财、缴费，一个钱包全搞定。", "MobileRecharge", "去充话费" },
    { "new", "新人福利", "新用户注册即送新人礼包", "注册普路摩钱包后，在首页“新人专区”一键领取。",
        "礼包含电子券，可在“我的-电子券”查看，每个账户限领一次。", "", "" },
    { "floor1_left", "新人专享", "领88元红包", "注册并完成实名认证后，在首页“新人专区”领取红包。",
        "新注册并完成实名认证的用户可领取，每人限领一次。", "", "" },
    { "floor1_top", "信用卡还款", "免手续费", "进入信用卡还款，添加本人信用卡，输入金额并用支付密码确认。",
        "通过钱包为本人信用卡还款，免收手续费。", "CreditCardPayment", "立即还款" },
    { "floor1_bottom", "手机充值", "满100减2", "进入手机充值，输入手机号并选择100元及以上面额。",
        "单笔充值满100元立减2元，每月限享一次。", "MobileRecharge", "立即充值" },
    { "fund_cy", "澄苑理财", "七日年化 4.12%", "进入澄苑，选择基金转入，最低1元起，次日开始计算收益。",
        "过往收益不代表未来表现，理财有风险，投资需谨慎。", "ChengYuan", "转入澄苑" },
    { "fund_qh", "青禾基金", "近一年涨幅 +18.6%", "进入澄苑选择基金买入，买入后可在“我的-基金”查看持仓。",
        "过往业绩不代表未来表现，基金有风险，投资需谨慎。", "ChengYuan", "去买基金" },
    { "redpacket", "拼手气红包", "最高888元", "首页点“拼手气红包”，设置金额和人数后发起，邀请好友参与领取。",
        "发起红包邀请好友领取，金额随机，先到先得。单笔20元，单日300元，单月3000元。", "", "" },
    { "campus", "校园专区", "学生专享", "进入校园专区，选择学校并输入校园卡号即可充值。",
        "校园卡充值、余额查询，学生用户专享优惠。", "CampusOneCard", "校园卡充值" },
    { "topup", "话费充值", "9.8折起", "进入手机充值，选择面额，用余额或银行卡支付。",
        "活动期间充值话费享9.8折起，限时优惠。", "MobileRecharge", "立即充值" },
    { "utility", "生活缴费", "水电燃气", "进入生活缴费，选择缴费类型和缴费单位，输入户号查询账单后缴费。",
        "水费、电费、燃气费在线缴，足不出户。", "LifePayment", "立即缴费" },
    { "travel", "旅行特惠", "出行优惠券限时领", "活动期间用钱包支付旅行订单，自动抵扣优惠券。",
        "优惠券领取后30天内有效。", "", "" },
    { "movie", "电影优惠", "观影特惠", "每周二在合作影城用钱包付款，享特惠票价。",
        "每周二购票享特惠价，数量有限。", "", "" },
    { "l1r1limgrimg_d_a", "限时活动", "钱包支付立减", "在合作商户出示付款码付款即可参与。",
        "活动期间使用钱包支付随机立减。", "", "" },
    { "l1r1limgrimg_d_b", "会员福利", "积分兑好礼", "每笔钱包支付累积积分，积分满100即可兑换。",
        "积分可兑换电子券与礼品。", "", "" },
    { "monthly", "月月盈", "稳健", "进入澄苑选择产品转入，按月开放申购赎回。",
        "按月开放申购赎回，理财有风险，投资需谨慎。", "ChengYuan", "去看看" },
    { "monthly_rate", "月月盈", "7日年化 4.35%，随存随取", "进入澄苑转入即可，随时转出到余额。",
        "过往收益不代表未来表现。", "ChengYuan", "转入澄苑" },
    { "gold", "积存金", "1克起投", "按克买入黄金，可随时卖出到余额。", "按克积存黄金，价格随市场波动。", "",
        "" },
    { "insurance", "账户安全险", "0元领取", "领取后即生效，可在“我的-保险”查看保单。",
        "账户资金被盗可获赔付，保障期一年。", "", "", "/m/mobile/myPolicyList.htm", "查看我的保单" },
    { "three_a", "精选活动", "本周热门", "在首页活动区查看本周活动。", "活动以页面公布为准。", "", "" },
    { "three_b", "精选活动", "品牌特惠", "在合作品牌门店用钱包付款即享优惠。", "活动以页面公布为准。", "",
        "" },
    { "three_c", "精选活动", "周末专场", "每周六、周日用钱包付款参与。", "活动以页面公布为准。", "", "" },
    { "single_banner", "钱包安全", "账户资金由合作银行全程监管", "开启手势密码和小额免密设置，保护账户安全。",
        "请勿向他人透露密码和验证码。", "", "" },
    { "homepage1", "首页活动", "钱包支付享好礼", "活动期间用钱包支付任意订单即可参与抽奖。",
        "活动以页面公布为准。", "", "" },
    { "life_a", "生活特惠", "吃喝玩乐优惠多", "在合作商户用钱包付款即可享受优惠。", "活动以页面公布为准。",
        "LifePayment", "生活缴费" },
    { "life_b", "便民服务", "更多服务陆续上线", "水电燃气、话费充值已上线，更多服务敬请期待。", "敬请期待。",
        "LifePayment", "生活缴费" },
    { "life_movie", "电影票", "特惠 19.9 元起", "选择影院和场次后用钱包付款。", "每人每场限购两张。", "",
        "" },
    { "life_train", "火车票", "在线选座", "选择车次和座位后用钱包付款，出票后可在“我的-火车票”查看。",
        "购票以铁路部门出票为准。", "", "", "/secret/myOrder/orderPage.htm", "查看我的火车票订单" },
    { "lifepage1", "生活活动", "生活缴费享优惠", "活动期间缴纳水电燃气费即可参与。", "活动以页面公布为准。",
        "LifePayment", "立即缴费" },
};

// The pictures of the default layouts, each drawn as a poster of its activity: its size (about the
// frame's shape, as each is cropped to fill it), its band, its drawing, and the activity whose title
// and offer it shows; empty for one the app shows its own text beside.
struct HomeRoleBand {
    // Colours are 0xRRGGBB. Equal from and to values give a plain band, which is how pictures
    // outside the table are drawn.
    std::uint32_t from;
    std::uint32_t to;
};

struct HomeRolePoster {
    const char* name;
    int width;
    int height;
    HomeRoleBand band;
    ContentImages::Motif motif;
    // Has to equal the name of an entry in kHomeRoleActivities. One that matches none, the empty
    // text included, gives a poster without words.
    const char* activity;
};

constexpr HomeRoleBand kOrange { 0xFF9A3D, 0xF0573C };
constexpr HomeRoleBand kBlue { 0x4DA8FF, 0x1F6FED };
constexpr HomeRoleBand kGreen { 0x3FD09A, 0x14A36E };
constexpr HomeRoleBand kPurple { 0xA187FF, 0x6B4CE6 };
constexpr HomeRoleBand kRed { 0xFF7A6B, 0xE03A3A };
constexpr HomeRoleBand kTeal { 0x3CC8D8, 0x1A8FB8 };
constexpr HomeRoleBand kGoldBand { 0xFFC24D, 0xF08A1D };

using Motif = ContentImages::Motif;
// A name here must not begin with corner, floatbox or icon, because homeRoleDrawPicture tests
// those prefixes before it looks in this table.
constexpr HomeRolePoster kHomeRolePosters[] = {
    { "homepage_banner1", 750, 176, kOrange, Motif::Gift, "homepage1" },
    { "homepage_banner2", 750, 176, kBlue, Motif::Star, "all" },
    { "homepage_banner3", 750, 176, kGreen, Motif::Phone, "topup" },
    { "lifepage_banner1", 750, 176, kTeal, Motif::Drop, "lifepage1" },
    { "lifepage_banner2", 750, 176, kPurple, Motif::Ticket, "life_a" },
    { "single_banner", 640, 120, kBlue, Motif::Shield, "single_banner" },
    { "travel", 300, 290, kTeal, Motif::Ticket, "travel" },
    { "movie", 300, 290, kPurple, Motif::Ticket, "movie" },
    { "three_a", 200, 200, kOrange, Motif::Star, "three_a" },
    { "three_b", 200, 200, kBlue, Motif::Gift, "three_b" },
    { "three_c", 200, 200, kGreen, Motif::Ticket, "three_c" },
    { "l1r1limgrimg_d_a", 420, 150, kRed, Motif::Star, "l1r1limgrimg_d_a" },
    { "l1r1limgrimg_d_b", 420, 150, kGoldBand, Motif::Gift, "l1r1limgrimg_d_b" },
    { "life_a", 420, 150, kOrange, Motif::Ticket, "life_a" },
    { "life_b", 420, 150, kTeal, Motif::Drop, "life_b" },
    { "floor1_left", 240, 200, kOrange, Motif::Gift, "" },
    { "floor1_top", 240, 200, kBlue, Motif::Card, "" },
    { "floor1_bottom", 240, 200, kGreen, Motif::Phone, "" },
    { "fund_cy", 200, 200, kGoldBand, Motif::Coins, "" },
    { "fund_qh", 200, 200, kGreen, Motif::Coins, "" },
    { "redpacket", 240, 200, kRed, Motif::Gift, "" },
    { "campus", 240, 200, kBlue, Motif::Cap, "" },
    { "topup", 300, 200, kPurple, Motif::Phone, "" },
    { "utility", 300, 200, kTeal, Motif::Drop, "" },
    { "monthly", 240, 200, kBlue, Motif::Coins, "" },
    { "monthly_rate", 240, 200, kOrange, Motif::Coins, "" },
    { "gold", 200, 200, kGoldBand, Motif::Coins, "" },
    { "insurance", 200, 200, kPurple, Motif::Shield, "" },
    { "life_movie", 240, 200, kPurple, Motif::Ticket, "" },
    { "life_train", 240, 200, kTeal, Motif::Ticket, "" },
};

// Decides by prefix first, then by the poster table, and last falls back to a colour from the
// name, so every name gets some picture. corner_new becomes a NEW badge, corner_hot a HOT one,
// icon_xrlq an orange disc, and homepage_banner1 a poster.
platform::Data homeRoleDrawPicture(const std::string& name)
{
    // Corner marks are small red badges, the floating box a red packet, tile icons orange discs (as the
    // grid's own icons are).
    if (name.rfind("corner", 0) == 0)
        return ContentImages::badgePNG(
            68, 34, 0xF5443B, name.find("new") != std::string::npos ? "NEW" : "HOT");
    if (name.rfind("floatbox", 0) == 0)
        return ContentImages::redPacketPNG(160);
    if (name.rfind("icon", 0) == 0)
        return ContentImages::discPNG(80, 0xFF7B2E);
    for (const auto& picture : kHomeRolePosters) {
        if (name != picture.name)
            continue;
        // Title and offer start out empty and are filled only if the activity is found below.
        ContentImages::Poster poster { picture.band.from, picture.band.to, picture.motif, {}, {} };
        for (const auto& activity : kHomeRoleActivities) {
            // The std::string makes this a comparison of characters; two const char pointers would
            // be compared by address.
            if (std::string(activity.name) == picture.activity) {
                poster.title = activity.title;
                poster.offer = activity.offer;
            }
        }
        return ContentImages::posterPNG(picture.width, picture.height, poster);
    }
    // A picture a test or an operator named: a band of a colour of its name, so names differ.
    const std::uint32_t colour = homeRoleColourOf(name);
    return ContentImages::posterPNG(240, 200, { colour, colour, Motif::Star, {}, {} });
}

// Serves a picture by its name, drawing it on the first request and keeping the encoded bytes for
// later ones.
SandboxReply homeRoleImage(const SandboxRequest& request)
{
    // Relies on the route: the handler is registered for the image prefix plus "*", so the path is
    // at least as long as the prefix.
    std::string name = request.path.substr(std::string(HomePageRole::kImagePrefix).size());
    // The ending is optional, so "travel.png" and "travel" are the same picture and share one
    // entry. A bare ".png" is not cut, since that would leave an empty name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        name.resize(name.size() - 4);
    // A picture is drawn once a process (a name's picture never changes); the names are the layouts'
    // few, and a kept number bounds what asking for made-up names can hold.
    static std::mutex mutex;
    // Shared by all requests of the process and touched only while mutex is held. The keys are
    // names without .png.
    static std::map<std::string, std::string> drawn;
    {
        std::lock_guard lock(mutex);
        if (auto found = drawn.find(name); found != drawn.end())
            return SandboxReply::text(found->second, "image/png");
    }
    // The drawing runs outside the lock so that a slow picture does not hold up requests for
    // others. Two requests may then draw the same new name at once; emplace keeps the first
    // result, and both replies are right because the bytes depend on the name alone.
    const auto data = homeRoleDrawPicture(name);
    std::string body(data.begin(), data.end());
    {
        std::lock_guard lock(mutex);
        // Once 128 pictures are kept, further names are drawn anew on each request and nothing is
        // dropped from the map.
        if (drawn.size() < 128)
            drawn.emplace(name, body);
    }
    // The map has its own copy by now, so the local body can be moved into the reply.
    return SandboxReply::text(std::move(body), "image/png");
}

// The activity's banner: its title and offer on a warm band with coins.
std::string homeRoleActivityBanner(const HomeRoleActivity& activity)
{
    // The std::string around the literal is what allows the + that follow, as two char pointers
    // cannot be added. The drawing uses a 375 by 150 coordinate space and the page's style
    // stretches it to the full width. The gradient's id g has to stay unique in the page.
    return std::string(
               "<svg class=\"banner\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 375 150\">"
               "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
               "stop-color=\"#FF8A3D\"/><stop offset=\"1\" stop-color=\"#F04A3C\"/></linearGradient></defs>"
               "<rect width=\"375\" height=\"150\" fill=\"url(#g)\"/>"
               "<circle cx=\"318\" cy=\"48\" r=\"30\" fill=\"#FFD36B\"/><circle cx=\"318\" cy=\"48\" "
               "r=\"21\" fill=\"#FFE6A3\"/><circle cx=\"282\" cy=\"108\" r=\"18\" fill=\"#FFD36B\" "
               "opacity=\".8\"/><text x=\"20\" y=\"66\" font-size=\"28\" font-weight=\"bold\" "
               "fill=\"#fff\">")
        + activity.title + "</text><text x=\"20\" y=\"104\" font-size=\"18\" fill=\"#FFF4D6\">"
        + activity.offer + "</text></svg>";
}

// Looks for the activity whose name plus .html equals the rest of the path, and builds its page
// afresh for each request. The match is exact, so a path without .html finds nothing.
SandboxReply homeRoleActivityPage(const SandboxRequest& request)
{
    const std::string file = request.path.substr(std::string(HomePageRole::kActivityPrefix).size());
    for (const auto& activity : kHomeRoleActivities) {
        if (file != std::string(activity.name) + ".html")
            continue;
        const std::string unit = activity.unit;
        // The ways on: the member's own page of the service, the service the activity is about (else the
        // online service), and without a page of its own the home page, where the service is one tap away.
        const std::string page = *activity.page
            ? std::string("<a class=\"go\" href=\"") + activity.page + "\">" + activity.pageAction + "</a>"
            : std::string();
        // The number of buttons follows from the row. topup has a unit and no page, so it gets one
        // button. floor1_left has neither and gets two, online service and home page. insurance
        // has a page but no unit and gets three, with its policies first.
        const std::string link = page
            + "<a class=\"go\" href=\"javascript:WebViewJavascriptBridge.callHandler('openUnit', {unitName: '"
            + (unit.empty() ? "OnlineService" : unit) + "', data: ''})\">"
            + (unit.empty() ? "咨询在线客服" : activity.action) + "</a>"
            + (unit.empty() ? "<a class=\"go\" href=\"javascript:WebViewJavascriptBridge.callHandler("
                              "'toHomeActivity', {})\">回到首页参与</a>"
                            : "");
        const std::string html = std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                             "<meta name=\"viewport\" content=\"width=device-width\"><title>")
            + activity.title
            + "</title><style>body{margin:0;font-family:sans-serif;background:#F5F5F5;color:#333}"
            + "svg.banner{display:block;width:100%;height:auto}"
            + "h1{margin:0;padding:16px 20px 4px;font-size:22px;background:#fff}"
            + "p.offer{margin:0;padding:0 20px 16px;font-size:17px;color:#F57E26;background:#fff}"
            + "h2{margin:20px 20px 8px;font-size:15px;color:#666}p{margin:0 "
              "20px;font-size:14px;line-height:22px}"
            + "a.go{display:block;margin:24px 20px 0;padding:12px 0;border-radius:5px;background:#F57E26;"
              "color:#fff;text-align:center;text-decoration:none;font-size:17px}"
            + "footer{margin:24px 20px 32px;font-size:12px;color:#999}</style></head><body>"
            + homeRoleActivityBanner(activity) + "<h1>" + activity.title + "</h1><p class=\"offer\">"
            + activity.offer + "</p><h2>参与方式</h2><p>" + activity.how + "</p><h2>活动规则</h2><p>"
            + activity.rules + "</p>" + link
            + "<footer>本活动最终解释权归普路摩钱包所有</footer></body></html>";
        return SandboxReply::text(html, "text/html;charset=UTF-8");
    }
    // Reached when no activity matches; the reply is plain text with status 404.
    return SandboxReply::text("活动不存在", "text/plain;charset=UTF-8", 404);
}

} // namespace

// Builds the layout that seed stores for the home tab. The order of the appends is the order of
// the modules: a toptitledetail module opens a floor and the modules after it belong to that floor
// until the next one. Each picture with a link needs an entry in kHomeRoleActivities under the
// same name.
Value HomePageRole::defaultHomeModules(const SandboxServer& server)
{
    const std::string activities = activityBase(server);
    Value modules = Value::array();
    modules.append(Value::dictionary(
        { { "modelFullCode", "pageCode" }, { "elementType", 0 }, { "tag", Value::array() } }));
    // A titled floor with every mixed kind.
    Value title = Value::array();
    homeRoleTextElement(title, "精选服务", "为你推荐", 4, activities + "all.html");
    modules.append(homeRoleModule("toptitledetail", 0, title));
    Value floor1 = Value::array();
    homeRoleShownPicture(
        floor1, { "floor1_left", "新人专享", "领88元红包", "", "#F57E26" }, "081001", activities);
    homeRoleShownPicture(floor1, { "floor1_top", "信用卡还款", "免手续费", "" }, "081002", activities);
    homeRoleShownPicture(floor1, { "floor1_bottom", "手机充值", "满100减2", "" }, "081003", activities);
    // A corner mark is an ordinary picture element told apart by its trick point "cornerimage". It
    // has no link and comes after the module's real pictures.
    homeRoleImageElement(floor1, "corner_hot", 13, "", "", "cornerimage");
    modules.append(homeRoleModule("left1right2_d", 2, floor1));
    Value floor2 = Value::array();
    // The two funds carry their rate in the flag and its caption in the description, where other
    // floors use the flag for a label or leave it empty.
    homeRoleShownPicture(floor2, { "fund_cy", "澄苑理财", "七日年化", "4.12%" }, "081004", activities);
    homeRoleShownPicture(floor2, { "fund_qh", "青禾基金", "近一年涨幅", "+18.6%" }, "081005", activities);
    modules.append(homeRoleModule("l1r1ltextrimg_d", 2, floor2));
    Value floor3 = Value::array();
    homeRoleShownPicture(
        floor3, { "redpacket", "拼手气红包", "最高888元", "", "#F57E26" }, "081006", activities);
    homeRoleShownPicture(floor3, { "campus", "校园专区", "学生专享", "" }, "081007", activities);
    modules.append(homeRoleModule("l1r1toptext_d", 2, floor3));
    Value floor4 = Value::array();
    homeRoleShownPicture(floor4, { "topup", "话费充值", "9.8折起", "限时" }, "081008", activities);
    homeRoleShownPicture(floor4, { "utility", "生活缴费", "水电燃气", "便捷" }, "081009", activities);
    modules.append(homeRoleModule("l1r1topimage_d", 2, floor4));
    modules.append(homeRoleModule("l1r1allimage_d", 2, homeRoleImages({ "travel", "movie" }, activities)));
    // homeRoleImages numbers its pictures before the corner mark is appended, so the mark does not
    // shift their trick points.
    Value twoImages = homeRoleImages({ "l1r1limgrimg_d_a", "l1r1limgrimg_d_b" }, activities);
    homeRoleImageElement(twoImages, "corner_new", 13, "", "", "cornerimage");
    modules.append(homeRoleModule("l1r1limgrimg_d", 2, twoImages));
    Value floor7 = Value::array();
    homeRoleShownPicture(floor7, { "monthly", "月月盈", "稳健", "", "#1F86ED" }, "081010", activities);
    homeRoleShownPicture(floor7, { "monthly_rate", "7日年化 4.35%", "随存随取", "" }, "081011", activities);
    homeRoleShownPicture(floor7, { "gold", "积存金", "1克起投", "" }, "081012", activities);
    homeRoleShownPicture(floor7, { "insurance", "账户安全险", "0元领取", "" }, "081013", activities);
    modules.append(homeRoleModule("l1r2ltextrimg_d", 2, floor7));
    Value texts = Value::array();
    // Type 100 links hold the same function codes as the home_icons rows, here zz, sjcz and lc.
    // Only the last entry links to a page.
    homeRoleTextElement(texts, "转账", "实时到账", 100, "zz", "081101");
    homeRoleTextElement(texts, "手机充值", "话费流量", 100, "sjcz", "081102");
    homeRoleTextElement(texts, "理财", "稳健收益", 100, "lc", "081103");
    homeRoleTextElement(texts, "活动", "新人福利", 4, activities + "new.html", "081104");
    modules.append(homeRoleModule("l1r1ltextrtext_d", 0, texts));
    // An untitled floor that opens with three pictures, then a text row.
    Value noTitle = Value::array();
    // The name FloorNoTitle stands in the title's place to mark a floor that has none.
    homeRoleTextElement(noTitle, "FloorNoTitle", "");
    modules.append(homeRoleModule("toptitledetail", 0, noTitle));
    modules.append(
        homeRoleModule("threeimage_d", 2, homeRoleImages({ "three_a", "three_b", "three_c" }, activities)));
    Value single = Value::array();
    // The doubled backslash keeps the escape as six plain characters in the stored text instead of
    // turning it into a single character at compile time.
    homeRoleTextElement(single, "\\ue694资金安全", "账户资金由合作银行全程监管", 13);
    modules.append(homeRoleModule("singletextdetail", 0, single));
    // An untitled floor of one wide picture.
    Value lastFloor = Value::array();
    homeRoleTextElement(lastFloor, "FloorNoTitle", "");
    modules.append(homeRoleModule("toptitledetail", 0, lastFloor));
    modules.append(homeRoleModule("singleimage_m", 2, homeRoleImages({ "single_banner" }, activities)));
    return modules;
}

// Callers append the file name directly, as in activityBase(server) + "new.html". The pages are on
// the content host, the pictures on the static resources host.
std::string HomePageRole::activityBase(const SandboxServer& server)
{
    return server.baseURL(HostRole::ContentHost, true) + kActivityPrefix;
}

// Gives the full address with its host, for icons and adverts. The name is passed without .png,
// which is added here.
std::string HomePageRole::imageURL(const SandboxServer& server, const std::string& name)
{
    return server.baseURL(HostRole::StaticResources, true) + kImagePrefix + name + ".png";
}

// Handlers keep a reference to the server or a pointer to its store, so the server has to outlive
// every call to them. A failed seed does not stop the installation: its result is dropped, and
// seed itself has already written a message to stderr.
void HomePageRole::install(SandboxServer& server)
{
    server.store().defineTables("homepage", kHomePageTables);
    // Makes one handler for each pair of tab and reply kind, so four routes share one function.
    auto layout = [&server](const char* tab, bool withModules) {
        std::string name = tab;
        // The returned handler owns its copy of the name and refers to the server itself, so it
        // stays valid after the local layout lambda is gone.
        return [&server, name, withModules](const SandboxRequest&) {
            return SandboxReply::json(homeRoleLayoutReply(server.store(), name, withModules));
        };
    };
    server.handle(HostRole::ContentHost, "GET", kHomeLayoutPath, layout("home", true));
    server.handle(HostRole::ContentHost, "GET", kHomeVersionPath, layout("home", false));
    server.handle(HostRole::ContentHost, "GET", kLifeLayoutPath, layout("life", true));
    server.handle(HostRole::ContentHost, "GET", kLifeVersionPath, layout("life", false));
    SandboxStore* store = &server.store();
    server.handle(HostRole::BackEnd, "GET", kAppIconPath,
        [store](const SandboxRequest& request) { return homeRoleAppIcons(*store, request); });
    server.handle(HostRole::BackEnd, "GET", kAdvertPath,
        [store](const SandboxRequest& request) { return homeRoleAdverts(*store, request); });
    server.handle(HostRole::BackEnd, "GET", kNoticePath,
        [store](const SandboxRequest& request) { return homeRoleNotice(*store, request); });
    // The "*" lets one handler take every path under the prefix; it cuts the prefix off again to
    // get the name.
    server.handle(HostRole::StaticResources, "GET", std::string(kImagePrefix) + "*", homeRoleImage);
    server.handle(HostRole::ContentHost, "GET", std::string(kActivityPrefix) + "*", homeRoleActivityPage);
    (void)seed(server);
}

namespace {

// The consumer-credit service is a web business: its item opens the service's page on the content host.
constexpr const char* kQingHePage = "/qavs-cpf/app/accountMgt/assetOverview.do";

// Builds an icon and turns the item qhe into a web item, which needs the host's address and so
// cannot be a constant. Lists that contain qhe have to go through here, or the item would lack its
// address.
HomePageRole::Icon homeRoleItem(
    const SandboxServer& server, const char* page, const char* group, const char* code, const char* name)
{
    HomePageRole::Icon icon { page, group, code, name };
    if (std::string(code) == "qhe") {
        icon.joinType = "1";
        icon.url = server.baseURL(HostRole::ContentHost, true) + kQingHePage;
    }
    return icon;
}

// A store seeded by an earlier version gets the items added since: the fund-backed loan among the
// all-apps investments, and the consumer-credit items as web items.
bool homeRoleUpgradeItems(SandboxServer& server)
{
    auto& store = server.store();
    // Touches only rows without an address, so an address set earlier is kept and running this
    // again changes nothing. Rows that homeRoleItem has just seeded already have one and are
    // skipped.
    bool ok = store.execute("UPDATE home_icons SET join_type = '1', url = ? WHERE app_function = 'qhe' "
                            "AND (url IS NULL OR url = '')",
        { server.baseURL(HostRole::ContentHost, true) + kQingHePage });
    // The count keeps the item from being added twice. The new row gets the highest id, so
    // homeRoleAppGroups shows it last in its existing group.
    if (store
            .queryRow(
                "SELECT COUNT(*) AS n FROM home_icons WHERE page = 'apppage' AND app_function = 'shy'")["n"]
            .integerValue()
        == 0)
        ok = HomePageRole::addIcon(server, { "apppage", "投资理财", "shy", "朔月" }) && ok;
    return ok;
}

} // namespace

// Fills each kind of data only when its table is empty, so rows that were set before are kept
// across starts. The check covers a whole table: a store with only the home layout does not get
// the life layout back. Returns false if any write failed.
bool HomePageRole::seed(SandboxServer& server)
{
    auto& store = server.store();
    bool ok = true;
    if (store.queryRow("SELECT COUNT(*) AS n FROM home_layouts")["n"].integerValue() == 0) {
        const std::string activities = activityBase(server);
        // In this and the writes below the call stands before && ok, so it runs even after an
        // earlier failure. One bad row then does not keep the rest from being stored, yet the
        // result stays false.
        ok = setLayout(server, "home", Value(1), defaultHomeModules(server)) && ok;
        Value life = Value::array();
        Value title = Value::array();
        homeRoleTextElement(title, "生活服务", "");
        life.append(homeRoleModule("toptitledetail", 0, title));
        life.append(homeRoleModule("l1r1limgrimg_d", 2, homeRoleImages({ "life_a", "life_b" }, activities)));
        Value lifeTop = Value::array();
        homeRoleShownPicture(
            lifeTop, { "life_movie", "电影票", "特惠 19.9 元起", "", "#F57E26" }, "101601", activities);
        homeRoleShownPicture(lifeTop, { "life_train", "火车票", "在线选座", "" }, "101602", activities);
        life.append(homeRoleModule("l1r1toptext_d", 2, lifeTop));
        Value lifeTexts = Value::array();
        homeRoleTextElement(lifeTexts, "生活缴费", "水电燃气一键缴", 100, "shjf", "101603");
        // Entries of type 13 have no link and no trick point; the neighbours that open a function
        // have both.
        homeRoleTextElement(lifeTexts, "缴费记录", "随时查看", 13);
        homeRoleTextElement(lifeTexts, "手机充值", "话费流量都能充", 100, "sjcz", "101604");
        homeRoleTextElement(lifeTexts, "充值记录", "最近三个月", 13);
        life.append(homeRoleModule("l1r1ltextrtext_d", 0, lifeTexts));
        Value lifeTip = Value::array();
        homeRoleTextElement(lifeTip, "\\ue697便民服务", "更多服务陆续上线", 13);
        life.append(homeRoleModule("singletextdetail", 0, lifeTip));
        ok = setLayout(server, "life", Value(1), life) && ok;
    }
    if (store.queryRow("SELECT COUNT(*) AS n FROM home_icons")["n"].integerValue() == 0) {
        // Nine tiles: the grid's last corner stays free for the floating box, which stands over it.
        const std::vector<std::pair<const char*, const char*>> home
            = { { "澄苑", "cyn" }, { "新人专区", "xrlq" }, { "转账", "zz" }, { "手机充值", "sjcz" },
                  { "信用卡还款", "xykhk" }, { "生活缴费", "shjf" }, { "拼手气红包", "hongbao" },
                  { "校园专区", "xyzq" }, { "全部应用", "more" } };
        for (const auto& [name, code] : home) {
            // This list has no qhe, so a plain icon will do. The picture icon_xrlq set below is
            // drawn as an orange disc because of its prefix.
            Icon icon { "homepage", "", code, name };
            // The app has no picture of its own for the new-user area.
            if (std::string(code) == "xrlq")
                icon.appPicUrl = imageURL(server, "icon_xrlq");
            ok = addIcon(server, icon) && ok;
        }
        const std::vector<std::pair<const char*, const char*>> life
            = { { "青禾", "qhe" }, { "拼手气红包", "hongbao" }, { "转账", "zz" }, { "手机充值", "sjcz" },
                  { "信用卡还款", "xykhk" }, { "生活缴费", "shjf" }, { "股票", "gp" }, { "校园专区", "xyzq" },
                  { "在线客服", "customerService" } };
        // Contains qhe, hence homeRoleItem, which gives that entry its address and join type.
        for (const auto& [name, code] : life)
            ok = addIcon(server, homeRoleItem(server, "lifepage", "", code, name)) && ok;
        const std::vector<std::pair<const char*, const char*>> fun = { { "拼手气红包", "hongbao" },
            { "转账", "zz" }, { "手机充值", "sjcz" }, { "信用卡还款", "xykhk" }, { "生活缴费", "shjf" },
            { "校园专区", "xyzq" }, { "在线客服", "customerService" } };
        for (const auto& [name, code] : fun) {
            // The sign on zz uses the name corner_new, whose prefix and "new" make it a NEW badge.
            Icon icon { "apppage", "生活娱乐", code, name };
            if (std::string(code) == "zz")
                icon.signUrl = imageURL(server, "corner_new");
            ok = addIcon(server, icon) && ok;
        }
        for (const auto& [name, code] : std::vector<std::pair<const char*, const char*>> { { "澄苑", "cyn" },
                 { "朔月", "shy" }, { "青禾", "qhe" }, { "理财", "lc" }, { "股票", "gp" } })
            ok = addIcon(server, homeRoleItem(server, "apppage", "投资理财", code, name)) && ok;
        // The floating box: the red packets, which the user may close.
        Icon box { "floatbox", "", "hongbao", "拼手气红包" };
        // The name has to begin with floatbox to be drawn as a red packet.
        box.appPicUrl = imageURL(server, "floatbox_hongbao");
        box.closeable = "2";
        ok = addIcon(server, box) && ok;
    }
    // Runs on every start and after the icons are seeded. On a fresh store it finds everything in
    // place; before the seeding, its own insert would make home_icons non-empty and the defaults
    // would be skipped.
    ok = homeRoleUpgradeItems(server) && ok;
    if (store.queryRow("SELECT COUNT(*) AS n FROM home_adverts")["n"].integerValue() == 0) {
        // The type is also the start of the picture and page names: homepage gives
        // homepage_banner1 and homepage1.html, lifepage gives lifepage_banner1 and lifepage1.html.
        // The second advert of each type has no link.
        for (const char* type : { "homepage", "lifepage" }) {
            ok = addAdvert(server, type, "1", imageURL(server, std::string(type) + "_banner1"),
                     activityBase(server) + std::string(type) + "1.html")
                && ok;
            ok = addAdvert(server, type, "2", imageURL(server, std::string(type) + "_banner2"), "") && ok;
        }
        // The home page alone has a third advert. It opens a function inside the app by its code
        // instead of a page on the content host.
        ok = addAdvert(
                 server, "homepage", "3", imageURL(server, "homepage_banner3"), "plumorawallet://?key=sjcz")
            && ok;
    }
    if (store.queryRow("SELECT COUNT(*) AS n FROM function_notices")["n"].integerValue() == 0)
        ok = setNotice(server, "homepage", "系统升级公告",
                 "普路摩钱包将于本周六凌晨 2:00 至 4:00 "
                 "进行系统升级，期间转账与充值暂停使用，给您带来不便敬请谅解。")
            && ok;
    if (!ok)
        std::fprintf(stderr, "sandbox home page role: a default row could not be stored\n");
    return ok;
}

// Stores the tab's layout whole: an existing row for the tab is replaced, so code, version and
// modules change together.
bool HomePageRole::setLayout(SandboxServer& server, const std::string& tab, const Value& version,
    const Value& modules, const std::string& code)
{
    // Anything but a string is read as an integer. Value(1) gives the text "1" with the flag 1,
    // which homeRoleLayoutReply turns back into a number.
    const std::string text = version.isString() ? version.string() : std::to_string(version.integerValue());
    return server.store().execute("INSERT OR REPLACE INTO home_layouts(tab, code, version, "
                                  "version_is_number, modules) VALUES(?,?,?,?,?)",
        { tab, code, text, version.isString() ? 0 : 1, modules.toJSON() });
}

// From then on the tab's layout and version requests get the reply with code "0". The defaults
// return only when a seed finds no layout at all.
bool HomePageRole::removeLayout(SandboxServer& server, const std::string& tab)
{
    return server.store().execute("DELETE FROM home_layouts WHERE tab = ?", { tab });
}

// Appends without looking for an equal item, so adding the same icon twice lists it twice. The new
// icon comes last on its page.
bool HomePageRole::addIcon(SandboxServer& server, const Icon& icon)
{
    return server.store().execute("INSERT INTO home_icons(page, group_title, app_function, "
                                  "app_function_name, join_type, sign_url, url, "
                                  "app_pic_url, img_word, closeable) VALUES(?,?,?,?,?,?,?,?,?,?)",
        { icon.page, icon.group, icon.appFunction, icon.appFunctionName, icon.joinType, icon.signUrl,
            icon.url, icon.appPicUrl, icon.imgWord, icon.closeable });
}

bool HomePageRole::setSignUrl(SandboxServer& server, const std::string& page, const std::string& appFunction,
    const std::string& signUrl)
{
    auto& store = server.store();
    // The change count belongs to the latest statement, so it has to be read straight after the
    // update; both sit in one transaction. With no icon of that page and function the count is 0
    // and the callback returns false, which tells a mistyped code from a real change.
    return store.transaction([&](SandboxStore& s) {
        return s.execute("UPDATE home_icons SET sign_url = ? WHERE page = ? AND app_function = ?",
                   { signUrl, page, appFunction })
            && s.changes() > 0;
    });
}

// Removes one page's icons and leaves the others. Since seed looks at the whole table, it does not
// restore a page's default list while other pages still have icons.
bool HomePageRole::clearIcons(SandboxServer& server, const std::string& page)
{
    return server.store().execute("DELETE FROM home_icons WHERE page = ?", { page });
}

bool HomePageRole::addAdvert(SandboxServer& server, const std::string& advertType, const std::string& sort,
    const std::string& imgUrl, const std::string& linkUrl)
{
    return server.store().execute(
        "INSERT INTO home_adverts(advert_type, sort, img_url, link_url) VALUES(?,?,?,?)",
        { advertType, sort, imgUrl, linkUrl });
}

// Stored as JSON under the name that homeRoleIconReply looks up, so the key in this statement and
// the one there have to stay the same.
bool HomePageRole::setTopUI(SandboxServer& server, const Value& topUI)
{
    return server.store().execute(
        "INSERT OR REPLACE INTO home_looks(name, value) VALUES('topUI', ?)", { topUI.toJSON() });
}

bool HomePageRole::setNavigateIcons(SandboxServer& server, const Value& icons)
{
    return server.store().execute(
        "INSERT OR REPLACE INTO home_looks(name, value) VALUES('navigateIcons', ?)", { icons.toJSON() });
}

// Keyed by function: a second notice for the same function replaces the first, title, text and url
// together.
bool HomePageRole::setNotice(SandboxServer& server, const std::string& function, const std::string& title,
    const std::string& info, const std::string& url)
{
    return server.store().execute("INSERT OR REPLACE INTO function_notices(function, notice_title, "
                                  "notice_info, url) VALUES(?, ?, ?, ?)",
        { function, title, info, url });
}

bool HomePageRole::removeNotice(SandboxServer& server, const std::string& function)
{
    return server.store().execute("DELETE FROM function_notices WHERE function = ?", { function });
}

// The table's CHECK allows only the id 1, so there is a single status and each call overwrites the
// one before.
bool HomePageRole::setChatStatus(SandboxServer& server, const std::string& code)
{
    return server.store().execute("INSERT OR REPLACE INTO chat_status(id, code) VALUES(1, ?)", { code });
}

} // namespace sandbox
