/*
 * Registers small handlers that answer a fixed text on a sandbox server and checks over plain HTTP
 * which one replies, so the text received tells which registration won. A registration is told
 * apart by host role, method, path and service; a clash is refused, recorded, and keeps a server
 * from starting. The first fixture works on a server that is already running, and its tests clear
 * the table where they count entries. The second installs the whole wallet back end, then checks
 * its table for duplicates, compares it with the stored README and makes an installation fail on a
 * taken path.
 */
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/SandboxServer.h"
#include "Tests/Sandbox/PlainCall.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

using namespace platform;
using namespace platform::net;
using namespace sandbox;

namespace {

// The handler owns its copy of the text and ignores the request, so the body shows which
// registration was picked and nothing else.
SandboxServer::Handler answering(std::string text)
{
    return [text = std::move(text)](const SandboxRequest&) { return SandboxReply::text(text); };
}

// Without HTTPS the plain session of the tests can connect with no trusted authority set up for
// it.
SandboxServer::Options plainOptions()
{
    SandboxServer::Options options;
    options.https = false;
    return options;
}

// What one path's handlers answer over HTTP.
class HandlerTableTest : public ::testing::Test {
protected:
    // The server runs before a test adds its handlers, so these tests also rely on a running
    // server taking changes to its table. If the start fails, the test body is skipped but
    // TearDown still runs.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
    }
    void TearDown() override { server_.stop(); }

    // Folds the reply into one string: the body for a 200, otherwise for example "status 404". A
    // path nobody answers can then stand in the same expectation tables as a handler's text. The
    // path and query are appended as they are, so they must already be encoded.
    std::string answer(const std::string& pathAndQuery, const char* method = "GET")
    {
        const auto answer
            = sandboxtest::plainCall(*session_, server_.baseURL(HostRole::BackEnd) + pathAndQuery, method);
        return answer.status == 200 ? answer.body : "status " + std::to_string(answer.status);
    }

    SandboxServer server_ { plainOptions() };
    std::shared_ptr<URLSession> session_
        = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
};

// Each row registers two handlers on an emptied table. A refused second one must leave one
// registration, one recorded refusal and the first handler answering; an accepted one leaves two
// registrations and no refusal.
TEST_F(HandlerTableTest, ASecondHandlerForATakenPathIsRefusedAndTheFirstGoesOnAnswering)
{
    struct Registration {
        HostRole role;
        const char* method;
        const char* path;
        const char* service;
    };
    struct Case {
        Registration first;
        Registration second;
        bool refused;
    };
    const auto B = HostRole::BackEnd;
    // An empty method covers every method, so it clashes with a named one in either order. The
    // accepted rows differ in one thing each: method, host role, service or no service, two
    // services, and prefix against exact path.
    const Case cases[] = {
        { { B, "GET", "/t", "" }, { B, "GET", "/t", "" }, true },
        { { B, "", "/t", "" }, { B, "GET", "/t", "" }, true },
        { { B, "POST", "/t", "" }, { B, "", "/t", "" }, true },
        { { B, "GET", "/t", "s1" }, { B, "", "/t", "s1" }, true },
        { { B, "GET", "/t/*", "" }, { B, "GET", "/t/*", "" }, true },
        { { B, "GET", "/t", "" }, { B, "POST", "/t", "" }, false },
        { { B, "GET", "/t", "" }, { HostRole::Chat, "GET", "/t", "" }, false },
        { { B, "GET", "/t", "" }, { B, "GET", "/t", "s1" }, false },
        { { B, "GET", "/t", "s1" }, { B, "GET", "/t", "s2" }, false },
        { { B, "GET", "/t/*", "" }, { B, "GET", "/t", "" }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first.method) + " " + c.first.path + " [" + c.first.service + "] then "
            + c.second.method + " " + c.second.path + " [" + c.second.service + "]");
        // Drops the roles a server starts with as well as the previous row's handlers and
        // refusals; any leftover would upset the counts below.
        server_.removeHandlers();
        ASSERT_TRUE(server_.refusedRegistrations().empty()) << "a fresh table holds no refusal";
        // The rest of the row means nothing without the first handler, hence ASSERT, which ends
        // the whole test and not just this row.
        ASSERT_TRUE(server_.handleService(
            c.first.role, c.first.method, c.first.path, c.first.service, answering("first")));
        EXPECT_EQ(server_.handleService(
                      c.second.role, c.second.method, c.second.path, c.second.service, answering("second")),
            !c.refused);
        EXPECT_EQ(server_.refusedRegistrations().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(server_.registrations().size(), c.refused ? 1u : 2u);
        if (c.refused) {
            // The first one still answers what both would have.
            std::string query = std::string(c.first.path) == "/t/*" ? "/t/x" : "/t";
            // The service is chosen by a query field, so a row with service "s1" asks for
            // "/t?service=s1".
            if (*c.first.service)
                query += std::string("?service=") + c.first.service;
            // An empty method cannot be sent, so the request uses whichever of the two names one:
            // "" then "GET" sends GET, "POST" then "" sends POST.
            const char* method
                = *c.first.method ? c.first.method : (*c.second.method ? c.second.method : "GET");
            EXPECT_EQ(answer(query, method), "first");
        }
    }
}

// Uses no fixture, because the clash has to be on record before start() is called and the fixture
// starts its server in SetUp.
TEST(HandlerTableStartTest, AServerWithARefusedRegistrationDoesNotStart)
{
    SandboxServer server(plainOptions());
    ASSERT_TRUE(server.handle(HostRole::BackEnd, "GET", "/taken", answering("one")));
    // The empty method includes GET, so this overlaps the line before although the two methods are
    // spelled differently.
    EXPECT_FALSE(server.handle(HostRole::BackEnd, "", "/taken", answering("two")));
    std::string error;
    EXPECT_FALSE(server.start(&error));
    // The message writes the empty method of the refused registration as "*".
    EXPECT_NE(error.find("backend * /taken"), std::string::npos) << error;
    EXPECT_FALSE(server.isRunning());

    // Clearing the table clears the refusal too, so the same server object can start after it
    // failed once.
    server.removeHandlers();
    ASSERT_TRUE(server.handle(HostRole::BackEnd, "GET", "/taken", answering("one")));
    EXPECT_TRUE(server.start(&error)) << error;
    server.stop();
}

// Whichever order they are installed in, a claimed service goes to its handler, every other one to
// the path's own; an exact path goes before a prefix.
TEST_F(HandlerTableTest, WhoAnswersDoesNotDependOnTheOrderOfInstalling)
{
    // The POST row gets a 404 because both handlers of the path are registered for GET: a matching
    // service does not make up for another method.
    const std::tuple<const char*, const char*, const char*> expected[] = {
        { "/shared?service=mine", "GET", "service" },
        { "/shared?service=other", "GET", "path" },
        { "/shared", "GET", "path" },
        { "/shared?service=mine", "POST", "status 404" },
        { "/files/exact", "GET", "exact" },
        { "/files/other", "GET", "prefix" },
    };
    for (const bool pathFirst : { true, false }) {
        SCOPED_TRACE(pathFirst ? "path handlers first" : "service and exact handlers first");
        server_.removeHandlers();
        // An ASSERT inside these lambdas leaves only the lambda, so after a failed registration
        // the loop still runs and reports the wrong answers as well.
        auto paths = [&] {
            ASSERT_TRUE(server_.handle(HostRole::BackEnd, "GET", "/shared", answering("path")));
            ASSERT_TRUE(server_.handle(HostRole::BackEnd, "GET", "/files/*", answering("prefix")));
        };
        auto specific = [&] {
            ASSERT_TRUE(
                server_.handleService(HostRole::BackEnd, "GET", "/shared", "mine", answering("service")));
            ASSERT_TRUE(server_.handle(HostRole::BackEnd, "GET", "/files/exact", answering("exact")));
        };
        if (pathFirst) {
            paths();
            specific();
        } else {
            specific();
            paths();
        }
        for (const auto& [query, method, reply] : expected)
            EXPECT_EQ(answer(query, method), reply) << method << " " << query;
    }
}

// A service's handler hands the requests whose data are not its own to the path's own handler.
TEST_F(HandlerTableTest, AServiceHandsWhatIsNotItsOwnToThePathsHandler)
{
    SandboxServer* s = &server_;
    // The service's handler sees every request for its service first and decides by the order
    // number whether to answer or hand on.
    ASSERT_TRUE(
        server_.handleService(HostRole::BackEnd, "GET", "/orders", "query", [s](const SandboxRequest& r) {
            // rfind with position 0 is a prefix test: "C1" matches at the start, "R1" does not.
            if (r.field("orderNo").rfind("C", 0) == 0)
                return SandboxReply::text("card order " + r.field("orderNo"));
            // The path's handler is looked up on each request. With none installed the result is
            // empty and the fallback text is sent; once one is installed below, the same service
            // handler reaches it unchanged.
            return sandboxtest::answerByPath(*s, r).value_or(SandboxReply::text("no such order"));
        }));
    EXPECT_EQ(answer("/orders?service=query&orderNo=C1"), "card order C1");
    EXPECT_EQ(answer("/orders?service=query&orderNo=R1"), "no such order") << "no path handler yet";
    ASSERT_TRUE(server_.handle(HostRole::BackEnd, "", "/orders",
        [](const SandboxRequest& r) { return SandboxReply::text("repay order " + r.field("orderNo")); }));
    EXPECT_EQ(answer("/orders?service=query&orderNo=R1"), "repay order R1");
    EXPECT_EQ(answer("/orders?service=query&orderNo=C2"), "card order C2");
}

// A test that needs another answer says so with one call; the real handler stays reachable.
TEST_F(HandlerTableTest, AnOverrideReplacesTheOneHandlerAndCanHandOnToIt)
{
    // Leaves just this test's handlers in the table, which the count of two further down depends
    // on.
    server_.removeHandlers();
    ASSERT_TRUE(server_.handle(HostRole::BackEnd, "GET", "/real", answering("real")));
    ASSERT_TRUE(server_.handleService(HostRole::BackEnd, "GET", "/real", "s", answering("real service")));
    // Taken before the override, since afterwards the same lookup would find the wrapper. The
    // lambda keeps its own copy, which stays callable once the table entry is replaced.
    auto real = server_.handlerFor(HostRole::BackEnd, "GET", "/real");
    ASSERT_TRUE(real);
    sandboxtest::overrideHandler(server_, HostRole::BackEnd, "GET", "/real", [real](const SandboxRequest& r) {
        auto reply = real(r);
        reply.body = "wrapped " + reply.body;
        return reply;
    });
    EXPECT_EQ(answer("/real"), "wrapped real");
    EXPECT_EQ(answer("/real?service=s"), "real service") << "the service's handler is another one";
    // The last argument names the service, so this replaces the service's entry and leaves the
    // wrapped path handler alone, as the final check confirms.
    sandboxtest::overrideHandler(
        server_, HostRole::BackEnd, "GET", "/real", answering("stand-in service"), "s");
    EXPECT_EQ(answer("/real?service=s"), "stand-in service");
    // Overrides replace entries and add none: two registrations before, two after.
    EXPECT_EQ(server_.registrations().size(), 2u);
    EXPECT_FALSE(server_.handle(HostRole::BackEnd, "GET", "/real", answering("third")))
        << "an override leaves the path taken";
    EXPECT_EQ(answer("/real"), "wrapped real");
}

// A shared server's fresh start between tests: the overrides and own paths of one test are gone and
// the roles every server starts with answer again, as on a new server.
TEST_F(HandlerTableTest, AResetLeavesOnlyTheStandardRolesAsOnANewServer)
{
    // Lists what identifies each registration, in table order, so comparing two lists also
    // compares the order of installing.
    auto routes = [](const SandboxServer& server) {
        std::vector<std::tuple<HostRole, std::string, std::string, std::string>> all;
        for (const auto& r : server.registrations())
            all.emplace_back(r.role, r.method, r.path, r.service);
        return all;
    };
    // Never started: the standard roles are in the table from construction on.
    const SandboxServer fresh(plainOptions());
    const auto standard = routes(fresh);
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(standard.empty());
    const auto first = fresh.registrations().front();
    // Replaces a standard handler, so the reset has to restore an entry and not merely remove the
    // test's own.
    sandboxtest::overrideHandler(
        server_, first.role, first.method, first.path, answering("stand-in"), first.service);
    ASSERT_TRUE(server_.handle(HostRole::BackEnd, "GET", "/own", answering("own")));
    // Leaves a refusal on record for the reset to clear.
    EXPECT_FALSE(server_.handle(HostRole::BackEnd, "GET", "/own", answering("again")));
    ASSERT_EQ(answer("/own"), "own");

    server_.resetHandlers();
    EXPECT_EQ(routes(server_), standard);
    EXPECT_TRUE(server_.refusedRegistrations().empty());
    EXPECT_EQ(answer("/own"), "status 404");
    auto restored = server_.handlerFor(first.role, first.method, first.path, first.service);
    ASSERT_TRUE(restored);
    EXPECT_NE(restored(SandboxRequest {}).body, "stand-in");
}

// The whole back end: every path and service has one handler, and a path another party already took
// makes its installation fail instead of leaving who answers to the order of installing.
class HandlerTableBackEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep the folders of parallel runs and of the tests within one
        // run apart.
        folder_ = std::filesystem::temp_directory_path()
            / ("handler-table-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
    }
    void TearDown() override
    {
        // The back end turns the chat's demo agent on for the whole process.
        ChatRole::setDemoAgentReplies(false);
        // The back end goes first, while its server and its folder still exist. It may be null
        // here if the installation failed.
        backEnd_.reset();
        server_.stop();
        // With an error code remove_all reports a failed deletion instead of throwing, so cleanup
        // cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    SandboxServer server_ { plainOptions() };
    // Null until a test installs it. Declared after the server, so it is also destroyed before it.
    std::unique_ptr<WalletBackEnd> backEnd_;
};

TEST_F(HandlerTableBackEndTest, ThePathsSharedByRolesAreSplitByServiceWithOneHandlerEach)
{
    std::string error;
    backEnd_ = WalletBackEnd::install(server_, folder_.string(), &error);
    ASSERT_TRUE(backEnd_) << error;
    EXPECT_TRUE(server_.refusedRegistrations().empty());

    // Counting by all four identifying values makes a duplicate show up as a count of 2,
    // independently of the server's own refusal list.
    std::map<std::tuple<HostRole, std::string, std::string, std::string>, int> counts;
    for (const auto& r : server_.registrations())
        ++counts[{ r.role, r.method, r.path, r.service }];
    for (const auto& [key, count] : counts)
        EXPECT_EQ(count, 1) << std::get<2>(key) << " " << std::get<3>(key);

    // Services of one path that different roles answer; the first two were lost to the later role's
    // whole-path handler before.
    const std::tuple<const char*, const char*, const char*> shared[] = {
        { "GET", LifePayRole::kFinanceOrderPath, "charge_create_order_and_pay" },
        { "GET", LifePayRole::kFinanceOrderPath, "mobile_newcreate_order_and_pay" },
        { "GET", BalanceTransferRole::kTransferPath, "transfer_risk_control" },
        { "GET", BalanceTransferRole::kTransferPath, "transfer_repay_order" },
        { "GET", BalanceTransferRole::kTransferPath, "transfer_query_order" },
        { "GET", BalanceTransferRole::kTransferPath, "query_trade_order" },
        { "GET", BalanceTransferRole::kQuickPayPath, "quickpayWithdrawSubmit" },
        { "GET", BalanceTransferRole::kQuickPayPath, "quickpayCheckCardBin" },
        { "GET", BalanceTransferRole::kPursePath, "check_card_bin" },
        { "GET", BalanceTransferRole::kPursePath, "fsp_fund_account" },
        { "GET", RealNameRole::kRealAuthPath, "realAuth" },
    };
    for (const auto& [method, path, service] : shared)
        EXPECT_TRUE(server_.handlerFor(HostRole::BackEnd, method, path, service)) << path << " " << service;
    // The repayment's trade orders are the path's own handler's, which the card transfer hands them to.
    EXPECT_TRUE(server_.handlerFor(HostRole::BackEnd, "GET", CreditRepaymentRole::kTransferPath));
}

// The roles and their paths, as Sandbox/README.md lists them.
std::string handlerTableReadme(const std::vector<SandboxServer::Registration>& registrations)
{
    // The map sorts its keys, so this list keeps the owners in the order they first appear, which
    // becomes the order of the sections.
    std::vector<std::string> owners;
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& r : registrations) {
        const std::string owner = r.owner.empty() ? "The server and its hosts" : r.owner;
        // Must come before the access below, which creates the map entry; after it, no owner would
        // ever count as new.
        if (!lines.count(owner))
            owners.push_back(owner);
        // An empty method is written as "*" and an empty service adds nothing. GET on "/t" for
        // "s1" ends in "GET `/t` service `s1`".
        lines[owner].push_back("- " + std::string(hostRoleName(r.role)) + " "
            + (r.method.empty() ? "*" : r.method) + " `" + r.path + "`"
            + (r.service.empty() ? std::string() : " service `" + r.service + "`"));
    }
    // The introduction is part of the compared text, so a change to the README's wording has to be
    // made here too.
    std::string text
        = "# Sandbox\n\n"
          "The back end the client talks to in tests and in the app host: HTTP and HTTPS servers per\n"
          "host role (`SandboxServer`), state in SQLite (`Store/`), one role per feature (`Backend/`,\n"
          "`PaymentServer/`, `RedPaper/`). A path has one handler; a path that roles share has one\n"
          "handler per service. The list below is what the whole back end installs, in that order; the\n"
          "sandbox test `HandlerTableBackEndTest` makes it and fails when this file differs.\n";
    for (const auto& owner : owners) {
        text += "\n## " + owner + "\n\n";
        auto& entries = lines[owner];
        // Sorting whole lines keeps the text the same when a role merely registers its paths in
        // another order.
        std::sort(entries.begin(), entries.end());
        for (const auto& entry : entries)
            text += entry + "\n";
    }
    return text;
}

// Compares the generated text with the stored file byte for byte, so a changed route, owner or
// section order makes it fail until the file is updated.
TEST_F(HandlerTableBackEndTest, TheReadmeListsEveryRoleAndItsPathsAsInstalled)
{
    std::string error;
    backEnd_ = WalletBackEnd::install(server_, folder_.string(), &error);
    ASSERT_TRUE(backEnd_) << error;
    const std::string expected = handlerTableReadme(server_.registrations());
    // Three parents up from this source file is the root of the tree: Tests/Sandbox, Tests, root.
    // The path is the one given at compile time, so the sources must still be there when the test
    // runs.
    const auto readme
        = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Sandbox" / "README.md";
    // Binary mode keeps line endings as stored. A file that cannot be opened reads as empty and is
    // reported as stale.
    std::ifstream in(readme, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (stored != expected) {
        // An unset or empty variable falls back to the system's temporary folder.
        const char* out = std::getenv("WALLET_TEST_OUTPUT_DIR");
        const auto written
            = std::filesystem::path(out && *out ? out : std::filesystem::temp_directory_path().c_str())
            / "Sandbox-README.md";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the failure message points to it.
        std::ofstream(written, std::ios::binary) << expected;
        ADD_FAILURE() << readme << " is stale: the current table is in " << written << "; copy it over.";
    }
}

TEST_F(HandlerTableBackEndTest, APathTakenBeforeTheBackEndIsInstalledMakesTheInstallationFail)
{
    // Has to come before the installation, so that it is the back end's own registration of this
    // path that gets refused.
    ASSERT_TRUE(server_.handle(HostRole::BackEnd, "GET", RealNameRole::kRealAuthPath, answering("squatter")));
    std::string error;
    backEnd_ = WalletBackEnd::install(server_, folder_.string(), &error);
    // One refused path yields no back end at all, and the error names that path so the clash can
    // be found.
    EXPECT_FALSE(backEnd_);
    EXPECT_NE(error.find(RealNameRole::kRealAuthPath), std::string::npos) << error;
}

} // namespace
