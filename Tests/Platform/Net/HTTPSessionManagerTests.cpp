#include "Platform/Net/HTTPSessionManager.h"

#include "NetTestSupport.h"
#include "Platform/Net/JSONRequestSerializer.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/MultipartFormData.h"

#include <unistd.h>

using namespace platform;
using namespace platform::net;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;
using sandbox::SandboxServer;

namespace {

struct Outcome {
    int successes = 0;
    int failures = 0;
    Value object;
    std::optional<URLError> error;
    std::shared_ptr<URLSessionTask> task;
    bool done() const { return successes + failures > 0; }
};

class HTTPSessionManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& server = nettest::server();
        server.clearFaults();
        server.clearLog();
        server.handle(HostRole::BackEnd, "", "/ridozaze/user/query.do", [](const SandboxRequest& request) {
            return SandboxReply::json(Value::dictionary({
                { "responseCode", "0000" },
                { "service", request.field("service") },
                { "nothing", nullptr },
            }));
        });
        manager_ = HTTPSessionManager::create(URL::parse(nettest::url(HostRole::BackEnd, "/ridozaze")));
    }

    HTTPSessionManager::Success onSuccess(std::shared_ptr<Outcome> outcome)
    {
        return [outcome](const std::shared_ptr<URLSessionTask>& task, const Value& object) {
            outcome->successes++;
            outcome->object = object;
            outcome->task = task;
        };
    }
    HTTPSessionManager::Failure onFailure(std::shared_ptr<Outcome> outcome)
    {
        return [outcome](const std::shared_ptr<URLSessionTask>& task, const URLError& error) {
            outcome->failures++;
            outcome->error = error;
            outcome->task = task;
        };
    }
    std::shared_ptr<Outcome> run(const std::string& method, const std::string& path, const Value& parameters,
        HTTPSessionManager* manager = nullptr)
    {
        auto outcome = std::make_shared<Outcome>();
        auto* m = manager ? manager : manager_.get();
        std::shared_ptr<URLSessionTask> task;
        if (method == "GET")
            task = m->GET(path, parameters, onSuccess(outcome), onFailure(outcome));
        else if (method == "POST")
            task = m->POST(path, parameters, onSuccess(outcome), onFailure(outcome));
        else if (method == "PUT")
            task = m->PUT(path, parameters, onSuccess(outcome), onFailure(outcome));
        else
            task = m->DELETE(path, parameters, onSuccess(outcome), onFailure(outcome));
        EXPECT_FALSE(outcome->done()) << "callbacks never run inside the call";
        EXPECT_TRUE(nettest::runUntil([&] { return outcome->done(); }));
        nettest::settle();
        EXPECT_EQ(outcome->successes + outcome->failures, 1);
        return outcome;
    }
    std::shared_ptr<HTTPSessionManager> manager_;
};

TEST(RequestSerializerTest, FormEncodingSortsKeysFlattensAndEscapes)
{
    struct Case {
        Value parameters;
        std::string expected;
    };
    const Case cases[] = {
        { Value::dictionary({ { "service", "query" }, { "data", "a&b=c+d" } }),
            "data=a%26b%3Dc%2Bd&service=query" },
        { Value::dictionary({ { "n", 5 }, { "t", true }, { "z", nullptr } }), "n=5&t=1&z" },
        { Value::dictionary({ { "u", "中 文/?" } }), "u=%E4%B8%AD%20%E6%96%87/?" },
        { Value::dictionary({ { "o", Value::dictionary({ { "b", 2 }, { "a", 1 } }) },
              { "l", Value::array({ "x", "y" }) } }),
            "l%5B%5D=x&l%5B%5D=y&o%5Ba%5D=1&o%5Bb%5D=2" },
        { Value(), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestSerializer::queryString(c.parameters), c.expected);
}

TEST(RequestSerializerTest, ARequestKeepsTheFieldsItWasMadeWith)
{
    RequestSerializer serializer;
    serializer.setValueForHTTPHeaderField("12", "terminal");
    const Value parameters = Value::dictionary({ { "a", "1" } });
    auto first = serializer.requestWithMethod("POST", "http://h.test/p.do", parameters);
    ASSERT_TRUE(first);
    // The serializer's fields change after the request was made: the request keeps its own.
    serializer.setValueForHTTPHeaderField("13", "terminal");
    serializer.setValueForHTTPHeaderField("QAV_IOS", "terminalType");
    EXPECT_EQ(first->valueForHTTPHeaderField("terminal").value_or(""), "12");
    EXPECT_FALSE(first->valueForHTTPHeaderField("terminalType"));
    // A request's change stays with it.
    first->setValueForHTTPHeaderField("text/plain", "Content-Type");
    auto second = serializer.requestWithMethod("POST", "http://h.test/p.do", parameters);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->valueForHTTPHeaderField("terminal").value_or(""), "13");
    EXPECT_EQ(second->valueForHTTPHeaderField("terminalType").value_or(""), "QAV_IOS");
    EXPECT_EQ(
        second->valueForHTTPHeaderField("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_FALSE(serializer.httpRequestHeaders().contains("Content-Type"));
    // The form's type goes after the serializer's fields; one of the serializer's own is kept, and
    // taken back, the form's comes again.
    EXPECT_EQ((second->allHTTPHeaderFields().end() - 1)->first, "Content-Type");
    serializer.setValueForHTTPHeaderField("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
    auto third = serializer.requestWithMethod("POST", "http://h.test/p.do", parameters);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->valueForHTTPHeaderField("Content-Type").value_or(""),
        "application/x-www-form-urlencoded; charset=utf-8");
    serializer.setValueForHTTPHeaderField(std::nullopt, "Content-Type");
    auto fourth = serializer.requestWithMethod("POST", "http://h.test/p.do", parameters);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(
        fourth->valueForHTTPHeaderField("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    // A GET carries no body, so no form type either.
    auto get = serializer.requestWithMethod("GET", "http://h.test/p.do", parameters);
    ASSERT_TRUE(get);
    EXPECT_FALSE(get->valueForHTTPHeaderField("Content-Type"));
}

// Bodies made one after the other are each their own request's form: a large one before a small one,
// an empty form after a full one, a form that is no dictionary at all.
TEST(RequestSerializerTest, EachPostBodyIsTheFormOfItsOwnParameters)
{
    RequestSerializer serializer;
    const Value parameters[] = {
        Value::dictionary({ { "a", "1" }, { "service", "first" } }),
        Value::dictionary({ { "big", std::string(100 * 1024, 'x') } }),
        Value::dictionary({ { "b", "2" } }),
        Value::dictionary(),
        Value::dictionary({ { "c", "a&b" } }),
        Value("not a form"),
        Value::dictionary({ { "d", "4" } }),
    };
    for (const auto& form : parameters) {
        auto post = serializer.requestWithMethod("POST", "http://h.test/p.do", form);
        ASSERT_TRUE(post);
        EXPECT_EQ(stringFromData(post->httpBody()), RequestSerializer::queryString(form));
    }
}

TEST(RequestSerializerTest, GetPutsTheFormInTheQueryAndPostInTheBody)
{
    RequestSerializer serializer;
    serializer.setTimeoutInterval(28);
    serializer.setCachePolicy(URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    serializer.setValueForHTTPHeaderField("12", "terminal");
    Value parameters = Value::dictionary({ { "a", "1" } });

    auto get = serializer.requestWithMethod("GET", "http://h.test/p.do?x=0", parameters);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->url().absoluteString(), "http://h.test/p.do?x=0&a=1");
    EXPECT_TRUE(get->httpBody().empty());
    EXPECT_EQ(get->timeoutInterval(), 28);
    EXPECT_EQ(get->cachePolicy(), URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(get->valueForHTTPHeaderField("terminal").value_or(""), "12");

    auto post = serializer.requestWithMethod("POST", "http://h.test/p.do", parameters);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->url().absoluteString(), "http://h.test/p.do");
    EXPECT_EQ(stringFromData(post->httpBody()), "a=1");
    EXPECT_EQ(
        post->valueForHTTPHeaderField("Content-Type").value_or(""), "application/x-www-form-urlencoded");

    // A form with no fields is an empty body, still marked as a form.
    auto empty = serializer.requestWithMethod("POST", "http://h.test/p.do", Value::dictionary());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->httpBody().empty());
    EXPECT_EQ(
        empty->valueForHTTPHeaderField("Content-Type").value_or(""), "application/x-www-form-urlencoded");

    URLError error;
    EXPECT_FALSE(serializer.requestWithMethod("GET", "not a url", parameters, &error));
    EXPECT_EQ(error.code(), URLError::BadURL);
}

TEST_F(HTTPSessionManagerTest, GetAndPostSendTheFormAndDeliverTheJSONReply)
{
    manager_->requestSerializer().setValueForHTTPHeaderField("QAV_IOS", "terminalType");
    for (const std::string method : { "GET", "POST" }) {
        auto outcome = run(
            method, "user/query.do", Value::dictionary({ { "service", "queryUser" }, { "data", "x+y=z" } }));
        ASSERT_EQ(outcome->successes, 1)
            << method << ": " << (outcome->error ? outcome->error->message() : "");
        EXPECT_EQ(outcome->object["responseCode"].string(), "0000");
        EXPECT_EQ(outcome->object["service"].string(), "queryUser");
        EXPECT_TRUE(outcome->object.contains("nothing")) << "null values stay unless asked to go";
        auto logged = nettest::server().lastRequest(HostRole::BackEnd, "/ridozaze/user/query.do");
        ASSERT_TRUE(logged);
        EXPECT_EQ(logged->method, method);
        EXPECT_EQ(logged->header("terminalType"), "QAV_IOS");
        if (method == "GET") {
            EXPECT_EQ(logged->queryFields["data"].string(), "x+y=z");
            EXPECT_TRUE(logged->body.empty());
        } else {
            EXPECT_EQ(logged->formFields["data"].string(), "x+y=z");
            EXPECT_EQ(logged->query, "");
        }
    }
}

TEST_F(HTTPSessionManagerTest, PutAndDeleteUseTheirMethods)
{
    nettest::server().handle(HostRole::BackEnd, "", "/ridozaze/item", [](const SandboxRequest& request) {
        return SandboxReply::json(Value::dictionary({ { "m", request.method } }));
    });
    EXPECT_EQ(run("PUT", "item", Value::dictionary({ { "k", "v" } }))->object["m"].string(), "PUT");
    EXPECT_EQ(
        nettest::server().lastRequest(HostRole::BackEnd, "/ridozaze/item")->formFields["k"].string(), "v");
    EXPECT_EQ(run("DELETE", "item", Value::dictionary({ { "k", "v" } }))->object["m"].string(), "DELETE");
    EXPECT_EQ(
        nettest::server().lastRequest(HostRole::BackEnd, "/ridozaze/item")->queryFields["k"].string(), "v");
}

TEST_F(HTTPSessionManagerTest, RepliesThatDoNotPassAreErrorsWithThePackageCodes)
{
    using Kind = SandboxServer::Fault::Kind;
    struct Case {
        std::string name;
        SandboxServer::Fault fault;
        long code;
        const char* domain;
    };
    const Case cases[] = {
        { "html body", { Kind::HTMLBody }, URLError::CannotDecodeContentData,
            URLError::kResponseSerializationDomain },
        { "not JSON", { Kind::NonJSONBody }, URLError::PropertyListReadCorrupt, URLError::kCocoaDomain },
        { "status 500", { Kind::Status, 0, 500 }, URLError::BadServerResponse,
            URLError::kResponseSerializationDomain },
        { "dropped", { Kind::DropConnection }, URLError::NetworkConnectionLost, URLError::kDomain },
    };
    for (const Case& c : cases) {
        nettest::server().setFault(HostRole::BackEnd, "/ridozaze/user/query.do", c.fault);
        auto outcome = run("POST", "user/query.do", Value::dictionary({ { "service", "s" } }));
        ASSERT_EQ(outcome->failures, 1) << c.name;
        EXPECT_EQ(outcome->error->code(), c.code) << c.name;
        EXPECT_EQ(outcome->error->domain(), c.domain) << c.name;
        ASSERT_TRUE(outcome->task) << c.name;
        if (c.code != URLError::NetworkConnectionLost) {
            ASSERT_TRUE(outcome->task->response()) << c.name << ": the failed task keeps its reply head";
        }
    }
}

TEST_F(HTTPSessionManagerTest, AddedContentTypesAreAcceptedAndAnEmptyBodyIsNoObject)
{
    auto serializer = std::make_shared<JSONResponseSerializer>();
    auto types = *serializer->acceptableContentTypes();
    types.insert({ "text/plain", "text/html" });
    serializer->setAcceptableContentTypes(types);
    manager_->setResponseSerializer(serializer);
    nettest::server().handle(HostRole::BackEnd, "", "/ridozaze/plain.do",
        [](const SandboxRequest&) { return SandboxReply::text("{\"a\":[1,null]}", "text/plain"); });
    auto plain = run("GET", "plain.do", Value());
    ASSERT_EQ(plain->successes, 1);
    EXPECT_EQ(plain->object["a"][0].intValue(), 1);

    // An HTML page now passes the type check but fails to parse.
    nettest::server().setFault(
        HostRole::BackEnd, "/ridozaze/plain.do", { SandboxServer::Fault::Kind::HTMLBody });
    EXPECT_EQ(run("GET", "plain.do", Value())->error.value_or(URLError()).code(),
        URLError::PropertyListReadCorrupt);

    nettest::server().setFault(
        HostRole::BackEnd, "/ridozaze/plain.do", { SandboxServer::Fault::Kind::EmptyBody });
    auto empty = run("GET", "plain.do", Value());
    ASSERT_EQ(empty->successes, 1);
    EXPECT_TRUE(empty->object.isNull());
}

TEST_F(HTTPSessionManagerTest, AParsedReplyWithABadStatusComesWithItsError)
{
    nettest::server().setFault(
        HostRole::BackEnd, "/ridozaze/user/query.do", { SandboxServer::Fault::Kind::Status, 0, 404 });
    auto request = manager_->requestSerializer().requestWithMethod(
        "GET", *manager_->absoluteURLString("user/query.do"), Value());
    ASSERT_TRUE(request);
    bool done = false;
    Value object;
    long code = 0;
    auto task = manager_->dataTask(
        *request, [&](const std::shared_ptr<const URLResponse>&, const Value& o, const URLError* e) {
            done = true;
            object = o;
            code = e ? e->code() : 0;
        });
    task->resume();
    ASSERT_TRUE(nettest::runUntil([&] { return done; }));
    EXPECT_EQ(code, URLError::BadServerResponse);
    EXPECT_EQ(object["responseCode"].string(), "0000");
}

TEST_F(HTTPSessionManagerTest, MultipartPostCarriesFieldsAndFileParts)
{
    nettest::server().handle(
        HostRole::BackEnd, "POST", "/ridozaze/upload.do", [](const SandboxRequest& request) {
            return SandboxReply::json(Value::dictionary({ { "files", (long)request.files.size() } }));
        });
    Data image = { 0x89, 'P', 'N', 'G', 0x00, 0xff, '\r', '\n' };
    auto outcome = std::make_shared<Outcome>();
    manager_->POST(
        "upload.do", Value::dictionary({ { "userId", "u1" }, { "n", 3 } }),
        [&](MultipartFormData& form) {
            form.appendFilePart(image, "photo", "id \"front\".png", "image/png");
        },
        onSuccess(outcome), onFailure(outcome));
    ASSERT_TRUE(nettest::runUntil([&] { return outcome->done(); }));
    ASSERT_EQ(outcome->successes, 1) << outcome->error.value_or(URLError()).message();
    EXPECT_EQ(outcome->object["files"].intValue(), 1);
    auto logged = nettest::server().lastRequest(HostRole::BackEnd, "/ridozaze/upload.do");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->formFields["userId"].string(), "u1");
    EXPECT_EQ(logged->formFields["n"].string(), "3");
    ASSERT_EQ(logged->files.size(), 1u);
    EXPECT_EQ(logged->files[0].name, "photo");
    EXPECT_EQ(logged->files[0].fileName, "id %22front%22.png");
    EXPECT_EQ(logged->files[0].contentType, "image/png");
    EXPECT_EQ(logged->files[0].content, stringFromData(image));
}

TEST_F(HTTPSessionManagerTest, JSONRequestsAndPlainDataReplies)
{
    nettest::server().handle(
        HostRole::BackEnd, "POST", "/ridozaze/json.do", [](const SandboxRequest& request) {
            return SandboxReply::text(request.json["list"].toJSON(), "application/octet-stream");
        });
    manager_->setRequestSerializer(std::make_shared<JSONRequestSerializer>());
    manager_->setResponseSerializer(std::make_shared<ResponseSerializer>());
    auto outcome = run("POST", "json.do", Value::dictionary({ { "list", Value::array({ 1, "two" }) } }));
    ASSERT_EQ(outcome->successes, 1);
    ASSERT_TRUE(outcome->object.isData());
    EXPECT_EQ(stringFromData(outcome->object.data()), "[1,\"two\"]");
    EXPECT_EQ(nettest::server().lastRequest(HostRole::BackEnd, "/ridozaze/json.do")->header("Content-Type"),
        "application/json");
}

TEST_F(HTTPSessionManagerTest, ARequestThatCannotBeBuiltFailsLaterWithNoTask)
{
    auto outcome = std::make_shared<Outcome>();
    auto task = HTTPSessionManager::manager()->GET(
        "http://bad host/", Value(), onSuccess(outcome), onFailure(outcome));
    EXPECT_EQ(task, nullptr);
    EXPECT_FALSE(outcome->done());
    ASSERT_TRUE(nettest::runUntil([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->error->code(), URLError::BadURL);
    EXPECT_EQ(outcome->task, nullptr);
}

TEST_F(HTTPSessionManagerTest, APerRequestManagerDroppedAtOnceStillAnswers)
{
    auto outcome = std::make_shared<Outcome>();
    {
        auto manager = HTTPSessionManager::manager();
        manager->GET(nettest::url(HostRole::BackEnd, "/ridozaze/user/query.do"), Value(), onSuccess(outcome),
            onFailure(outcome));
    }
    ASSERT_TRUE(nettest::runUntil([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->successes, 1);
}

TEST_F(HTTPSessionManagerTest, DownloadMovesTheFileToItsDestination)
{
    nettest::server().handle(HostRole::StaticResources, "GET", "/pkg/a.zip",
        [](const SandboxRequest&) { return SandboxReply::text("PK-archive", "application/zip"); });
    std::string target = ::testing::TempDir() + "/manager-download-" + std::to_string(::getpid()) + ".zip";
    bool done = false;
    std::string path;
    auto task = manager_->downloadTask(
        nettest::request(nettest::url(HostRole::StaticResources, "/pkg/a.zip")),
        [&](const std::string&, const std::shared_ptr<const URLResponse>&) { return target; },
        [&](const std::shared_ptr<const URLResponse>&, const std::string& filePath, const URLError* error) {
            EXPECT_EQ(error, nullptr);
            path = filePath;
            done = true;
        });
    task->resume();
    ASSERT_TRUE(nettest::runUntil([&] { return done; }));
    EXPECT_EQ(path, target);
    EXPECT_EQ(stringFromData(platform::FileManager::contentsAtPath(target).value_or(Data())), "PK-archive");
}

} // namespace
