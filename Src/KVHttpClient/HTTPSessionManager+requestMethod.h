#pragma once

#include "Platform/Net/HTTPSessionManager.h"

#include <memory>
#include <string>

// The session-manager category "requestMethod" that both HTTP clients build their tasks with: the
// address resolved against the manager's base address, the parameters form-encoded by its serializer
// (query for GET, body for POST), and a data task whose reply goes to success whenever a reply object
// exists or no error was reported (a JSON body with a bad status still counts as a reply). Answers the
// task not yet started, or nothing (after queueing the failure on the main queue) when no request could
// be built.
std::shared_ptr<platform::net::URLSessionTask> sendRequest(platform::net::HTTPSessionManager& manager,
    const std::string& url, const std::string& requestMethod, const platform::Value& parameters,
    platform::net::HTTPSessionManager::Success success, platform::net::HTTPSessionManager::Failure failure);
