#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The launch advert's configuration query and its daily cap: a plain GET of
// "start_page_config_query" on the back end's HTTPS base; an accepted advert raises
// "currentStartPageCount" at once, before its picture loads. The block is called at most once, on
// the main queue.
class LaunchAdService : public std::enable_shared_from_this<LaunchAdService> {
public:
    using LaunchRequestInfoBlock = std::function<void(
        bool success, const std::string& message, const std::string& imageUrl, const std::string& linkUrl)>;

    static std::shared_ptr<LaunchAdService> create();
    void beginGetLaunchInfoRequest();
    void setLaunchRequestInfoBlock(LaunchRequestInfoBlock block) { block_ = std::move(block); }
    void parseLaunchAdDic(
        const std::optional<platform::Value>& reply, bool isSuccess, const std::string& errorMsg);
    static std::string iphoneResplution();
    static std::string requestURL();

    static constexpr const char* kPath = "/ridozaze/preview/getStartPageConfigView.do";
    static constexpr const char* kCurrentCountKey = "currentStartPageCount";

private:
    LaunchAdService() = default;
    LaunchRequestInfoBlock block_;
};
