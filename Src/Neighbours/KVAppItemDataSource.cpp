#include "Src/Neighbours/KVAppItemDataSource.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <algorithm>

namespace {

// The codes of the items the app serves natively.
constexpr const char* kAppItemNativeCodes[]
    = { "cyn", "shy", "sjcz", "zz", "xykhk", "qhe", "lc", "bx", "zc", "shjf", "xyzq", "sjyl", "kvbz", "mfsc",
          "gp", "csykt", "kvk", "traintickets", "hongbao", "customerService", "more", "xrlq" };

bool appItemIsNativeCode(const std::string& code)
{
    return std::any_of(std::begin(kAppItemNativeCodes), std::end(kAppItemNativeCodes),
        [&](const char* known) { return code == known; });
}

std::string appItemBackEndURL(const std::string& path)
{
    std::string base = KVHttpClientSettings::backEndBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string prefix = "/ridozaze";
    if (base.size() >= prefix.size() && base.compare(base.size() - prefix.size(), prefix.size(), prefix) == 0)
        base.erase(base.size() - prefix.size());
    return base + prefix + "/" + path;
}

} // namespace

void KVHomeItemDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "appFunction", appFunctionCode);
    readString(dictionary, "appFunctionName", appFunctionName);
    readString(dictionary, "appPicUrl", iconImageUrlStr);
    readString(dictionary, "url", contentUrlStr);
    readString(dictionary, "joinType", joinType);
}

KVAppItemDataSource& KVAppItemDataSource::shareInstance()
{
    static KVAppItemDataSource instance;
    return instance;
}

std::shared_ptr<const KVAppItemDataSource::Groups> KVAppItemDataSource::itemDataArray() const
{
    std::lock_guard lock(mutex_);
    return groups_;
}

void KVAppItemDataSource::setItemDataArray(std::shared_ptr<const Groups> groups)
{
    std::lock_guard lock(mutex_);
    groups_ = groups ? std::move(groups) : std::make_shared<Groups>();
}

std::shared_ptr<KVHomeItemDTO> KVAppItemDataSource::itemForCode(const std::string& code) const
{
    auto groups = itemDataArray();
    for (const auto& group : *groups) {
        for (const auto& item : group.icons) {
            if (item->appFunctionCode == code)
                return item;
        }
    }
    return nullptr;
}

std::optional<KVAppItemDataSource::Groups> KVAppItemDataSource::encodeAllAppFromDictionary(
    const platform::Value& reply)
{
    const auto& list = reply["apppageIcons"];
    if (!list.isArray())
        return std::nullopt;
    Groups groups;
    for (const auto& entry : list.arrayItems()) {
        Group group;
        if (entry["iconTypeCn"].isString())
            group.iconTypeCn = entry["iconTypeCn"].string();
        for (const auto& icon : entry["icons"].arrayItems()) {
            if (!icon.isDictionary())
                continue;
            auto item = CommonDTO::dtoFromDic<KVHomeItemDTO>(icon);
            if (item->joinType == "1"
                || (item->joinType == "0" && appItemIsNativeCode(item->appFunctionCode)))
                group.icons.push_back(item);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
    const std::string& iconType, Success success, Failure failure)
{
    using platform::Value;
    const Value data = Value::dictionary({ { "iconType", iconType } });
    KVHttpClient::sendRequest(
        appItemBackEndURL(kIconPath), "GET",
        Value::dictionary({ { "service", "getAppIconByType" }, { "data", data.toJSON() } }),
        [iconType, success, failure](const Value& reply) {
            const auto& code = reply["responseCode"];
            if (!code.isString() || code.string() != "0000") {
                if (failure)
                    failure(code.integerValue(),
                        reply["responseMsg"].isString() ? reply["responseMsg"].string() : "");
                return;
            }
            if (iconType == "apppage") {
                if (auto groups = KVAppItemDataSource::encodeAllAppFromDictionary(reply))
                    KVAppItemDataSource::shareInstance().setItemDataArray(
                        std::make_shared<const KVAppItemDataSource::Groups>(std::move(*groups)));
            }
            if (success)
                success(reply);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}
