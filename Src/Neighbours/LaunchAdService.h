#pragma once

#include <functional>
#include <memory>
#include <string>

// The start-page configuration query, until the home feature brings it: the query is recorded and
// answered on the main queue with no advert (NO, empty texts), which is what a back end without a
// start page says.
class LaunchAdService : public std::enable_shared_from_this<LaunchAdService> {
public:
    using LaunchRequestInfoBlock = std::function<void(
        bool success, const std::string& message, const std::string& imageUrl, const std::string& linkUrl)>;

    static std::shared_ptr<LaunchAdService> create();
    void beginGetLaunchInfoRequest();
    void setLaunchRequestInfoBlock(LaunchRequestInfoBlock block) { block_ = std::move(block); }

private:
    LaunchRequestInfoBlock block_;
};
