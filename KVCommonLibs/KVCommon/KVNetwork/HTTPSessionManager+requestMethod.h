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

// The same request with its reply handled in two steps: `prepare` runs where the transfer ends (the
// transport's thread) with the reply object when the request counts as answered (success above), or
// with the error otherwise, and answers the block that then runs on the main queue. A request that
// cannot be built calls `prepare` with its error on the main queue and runs the block there.
using PreparedRequestReply = std::function<std::function<void()>(
    const platform::Value* responseObject, const platform::net::URLError* error)>;
std::shared_ptr<platform::net::URLSessionTask> sendPreparedRequest(platform::net::HTTPSessionManager& manager,
    const std::string& url, const std::string& requestMethod, const platform::Value& parameters,
    PreparedRequestReply prepare);

// The same with the response (nullptr when none arrived, or the request could not be built), for
// callers that read its header fields.
using PreparedResponseReply
    = std::function<std::function<void()>(const std::shared_ptr<const platform::net::URLResponse>& response,
        const platform::Value* responseObject, const platform::net::URLError* error)>;
std::shared_ptr<platform::net::URLSessionTask> sendPreparedResponseRequest(
    platform::net::HTTPSessionManager& manager, const std::string& url, const std::string& requestMethod,
    const platform::Value& parameters, PreparedResponseReply prepare);

// The same in the manager's own form: `prepare` gets the reply object (null when none) and the error
// (nullptr when none), both as the response serializer left them, and decides itself what counts as
// answered; one wrapping less for a caller that keeps its request in the block.
std::shared_ptr<platform::net::URLSessionTask> sendPreparedObjectRequest(
    platform::net::HTTPSessionManager& manager, const std::string& url, const std::string& requestMethod,
    const platform::Value& parameters, platform::net::HTTPSessionManager::PreparedReply prepare);
