#include "Src/RegisterAndRealName/Service/HeadIconService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"

using platform::Value;

namespace {

void headIconSend(const std::string& file, const Value& parameters, std::function<void(const Value&)> success,
    HeadIconService::Failure failure)
{
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("headimg/" + file), "GET", parameters,
        [success, failure](const Value& reply) {
            if (platform::textOrWholeNumber(reply, "responseCode") == "0000") {
                success(reply);
                return;
            }
            if (failure)
                failure(platform::textOrWholeNumber(reply, "errorCode"),
                    platform::textOrWholeNumber(reply, "errorMessage"));
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure({}, message);
        });
}

} // namespace

void HeadIconDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    sysHeadId = platform::textOrWholeNumber(dictionary, "id");
    title = platform::textOrWholeNumber(dictionary, "name");
    url = platform::textOrWholeNumber(dictionary, "url");
}

HeadIconDataSource& HeadIconDataSource::shareInstance()
{
    static HeadIconDataSource instance;
    return instance;
}

std::shared_ptr<const HeadIconDataSource::List> HeadIconDataSource::itemDataArray() const
{
    std::lock_guard lock(mutex_);
    return items_;
}

void HeadIconDataSource::setItemDataArray(std::shared_ptr<const List> list)
{
    std::lock_guard lock(mutex_);
    items_ = std::move(list);
}

std::shared_ptr<HeadIconDTO> HeadIconDataSource::encodeFromDictionary(const Value& element) const
{
    auto record = std::make_shared<HeadIconDTO>();
    record->encodeFromDictionary(element);
    return record;
}

std::shared_ptr<const HeadIconDataSource::List> HeadIconDataSource::listFromReply(const Value& reply) const
{
    const Value& list = reply["responseData"]["list"];
    if (!list.isArray())
        return nullptr;
    auto made = std::make_shared<List>();
    for (std::size_t i = 0; i < list.size(); ++i)
        made->push_back(encodeFromDictionary(list[i]));
    return made;
}

void HeadIconDataSource::encodeItemFromDictionary(const Value& reply)
{
    if (auto list = listFromReply(reply))
        setItemDataArray(std::move(list));
}

void HeadIconService::requestSystemHeadIcon(std::function<void(HeadIconDataSource&)> success, Failure failure)
{
    headIconSend(
        "querySystemHeadImg.do", Value::dictionary(),
        [success](const Value& reply) {
            platform::DispatchQueue::global().async([success, reply] {
                auto list = HeadIconDataSource::shareInstance().listFromReply(reply);
                platform::DispatchQueue::main().async([success, list] {
                    auto& source = HeadIconDataSource::shareInstance();
                    if (list)
                        source.setItemDataArray(list);
                    if (success)
                        success(source);
                });
            });
        },
        std::move(failure));
}

void HeadIconService::requestMySystemHeadIcon(
    std::function<void(const std::string&)> success, Failure failure)
{
    headIconSend(
        "queryMyHeadImg.do", Value::dictionary(),
        [success](const Value& reply) {
            if (success)
                success(platform::textOrWholeNumber(reply["responseData"], "url"));
        },
        std::move(failure));
}

void HeadIconService::setSystemHeadIconWithId(
    const std::string& headId, std::function<void(const std::string&)> success, Failure failure)
{
    auto cipher = KVPBEUtil::pbeEncodeString(Value::dictionary({ { "sysheadid", headId } }).toJSON(true));
    Value parameters = Value::dictionary({ { "service", "setSystemHeadImg" },
        { "data", cipher && !cipher->empty() ? URLEncoding(*cipher) : std::string() } });
    headIconSend(
        "setSystemHeadImg.do", parameters,
        [success](const Value& reply) {
            if (success)
                success(platform::textOrWholeNumber(reply, "responseCode"));
        },
        std::move(failure));
}
