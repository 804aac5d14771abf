#include "Src/Global/Service/QavSwitchListService.h"

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

namespace {

// The back end's address of a path: the base without trailing slashes, under "/ridozaze/" once.
std::string qavSwitchBackEndURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

} // namespace

std::shared_ptr<QavSwitchListService> QavSwitchListService::create()
{
    return std::shared_ptr<QavSwitchListService>(new QavSwitchListService());
}

void QavSwitchListService::beginGetQavSwitchList()
{
    using platform::Value;
    const Value version = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string versionName = version.isString() ? version.string() : std::string();
    // The parameters go as they are, outside any encrypted "data": the list is asked for before any
    // session exists.
    const Value parameters = Value::dictionary({ { "platformType", "00" }, { "versionName", versionName },
        { "osVersion", platform::device::Device::current().systemVersion() } });
    std::weak_ptr<QavSwitchListService> weak = weak_from_this();
    KVHttpClient::sendRequest(
        qavSwitchBackEndURL(kSwitchListPath), "GET", parameters,
        [weak](const Value& reply) {
            if (auto self = weak.lock())
                self->parseQavSwitchListItem(reply);
        },
        [weak](long, const std::string&) {
            if (auto self = weak.lock())
                self->tellDelegate(false);
        });
}

void QavSwitchListService::parseQavSwitchListItem(const platform::Value& reply)
{
    // A number counts as its text; any other type as missing.
    const auto isSuccess = EncodeStringFromDictionary(reply, "isSuccess");
    if (!isSuccess || *isSuccess != "T") {
        tellDelegate(false);
        return;
    }
    // A "data" that is no dictionary makes an empty list: every switch on, no update flag.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(QavSwitchDTO::initWithDic(reply["data"]));
    tellDelegate(true);
}

void QavSwitchListService::tellDelegate(bool result)
{
    if (auto delegate = delegate_.lock())
        delegate->getQavSwitchListCompletionWithResult(result);
}
