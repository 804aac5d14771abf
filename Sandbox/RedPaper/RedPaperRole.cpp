/*
 * Runs a group red-packet service on the sandbox store: members launch or join a task, pay a share
 * through the cashier, and later open or grab an amount from the pool. redPaperDispatch checks
 * each back-end request, opens its data, expires old tasks and runs the operation. Launching and
 * joining write an unpaid sub-task with a cashier order; the payment reaches settleOrder, which
 * turns it into a place or a refund and splits the pool of a full people-count task. Tasks and
 * sub-tasks share the store with balances and bills, so steps that belong together run in one
 * transaction. install has to run first, as it registers the routes and the settler.
 */
#include "Sandbox/RedPaper/RedPaperRole.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace sandbox {

namespace {

using platform::textOrDescription;
using platform::textOrNumber;
using platform::Value;

// Amounts are in fen; created_at, end_time and payed_time are milliseconds, while close_time
// counts minutes. Tables with CHECK (id = 1) hold a single row of settings, which INSERT OR
// REPLACE overwrites. Several inserts name no columns and rely on the order given here, so a new
// or moved column means changing seedTask, seedSubTask or the setters with it.
// redpaper_subtasks.pay_order_id is the link by which a payment finds its sub-task.
constexpr const char* kRedPaperTables = R"SQL(
CREATE TABLE IF NOT EXISTS redpaper_config(id INTEGER PRIMARY KEY CHECK (id = 1),
  people_max_person INTEGER NOT NULL, time_max_person INTEGER NOT NULL, people_max_money INTEGER NOT NULL,
  time_max_money INTEGER NOT NULL, time_options TEXT);
CREATE TABLE IF NOT EXISTS redpaper_share_versions(client_version TEXT PRIMARY KEY NOT NULL,
  share_version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS redpaper_status_holds(id INTEGER PRIMARY KEY CHECK (id = 1),
  remaining INTEGER NOT NULL, asked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS redpaper_subtask_holds(sub_task_order_no TEXT PRIMARY KEY NOT NULL,
    remaining INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS redpaper_splits(task_order_no TEXT PRIMARY KEY NOT NULL, shares TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS redpaper_show_names(alias TEXT PRIMARY KEY NOT NULL, show_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS redpaper_show_name_refusals(id INTEGER PRIMARY KEY CHECK (id = 1),
  message TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS redpaper_tasks(task_order_no TEXT PRIMARY KEY NOT NULL, promoter TEXT NOT NULL,
  hb_type TEXT NOT NULL, theme TEXT, single_amount INTEGER NOT NULL, person_num INTEGER NOT NULL,
  show_type TEXT NOT NULL, secret_code TEXT NOT NULL UNIQUE, share_url TEXT, status TEXT NOT NULL,
  end_time REAL, close_time INTEGER, packet_count INTEGER, created_at REAL NOT NULL);
CREATE TABLE IF NOT EXISTS redpaper_subtasks(sub_task_order_no TEXT PRIMARY KEY NOT NULL,
  task_order_no TEXT NOT NULL, alias TEXT NOT NULL, status TEXT NOT NULL, payed_time TEXT,
  get_amount INTEGER NOT NULL DEFAULT 0, is_best TEXT, fail_code TEXT, pay_order_id TEXT,
  created_at REAL NOT NULL);
)SQL";

// Used by the participant list and the history; the two hall lists take their page size from the
// request instead.
constexpr long kRedPaperPageSize = 10;

double redPaperNowMs()
{
    // Whole milliseconds matter to redPaperHallMine: its cursor sends created_at out as an integer
    // text and later compares it for equality, which a fraction would defeat.
    return std::floor(platform::Clock::current().now() * 1000.0);
}

// The result is text, so leading zeros are kept and the length is always the count asked for, as
// in "004217" for 6.
std::string redPaperDigitsOf(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(static_cast<char>('0' + platform::SecureRandom::uniform(10)));
    return text;
}

// Without data the reply has no responseData at all, which differs from an empty dictionary such
// as redPaperSecretCode answers for an unknown code.
SandboxReply redPaperReply(const std::string& code, const std::string& message,
    std::optional<Value> data = std::nullopt, bool withClock = false)
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (data)
        reply.set("responseData", std::move(*data));
    if (withClock)
        reply.set("currentTime", Value(static_cast<long long>(redPaperNowMs())));
    return SandboxReply::json(reply);
}

SandboxReply redPaperOk(Value data, bool withClock = false)
{
    return redPaperReply("0000", "成功", std::move(data), withClock);
}

SandboxReply redPaperRefuse(const std::string& code, const std::string& message)
{
    return redPaperReply(code, message);
}

// What an operation answers when the store did not keep what it wrote.
SandboxReply redPaperBusy()
{
    // The code is shared with the configured refusal in redPaperSaveShowName, which brings its own
    // message.
    return redPaperRefuse("2009", "系统繁忙");
}

// The caller of an operation and its opened request data. The alias comes from the session row and
// not from the data, so operations compare an alias found in the fields with this one.
struct RedPaperCall {
    std::string alias;
    Value fields;
};

// How an account is shown to others: its masked login name, or "匿名用户" when it chose not to be.
// The joiner's payment time as its row shows it, "yyyy-MM-dd HH:mm:ss" on the back end's calendar:
// the store keeps the milliseconds of the clock (they order the rows), the reply the time a person reads.
std::string redPaperPaidAtText(const Value& subTask)
{
    const std::string stored = textOrDescription(subTask, "payed_time");
    // Text that is not all digits is handed back unchanged, which also keeps std::stod from
    // throwing on it. Digits are read as milliseconds and divided by 1000 for civilTimeText, so
    // "1700000000000" becomes 1700000000 seconds.
    if (stored.empty() || stored.find_first_not_of("0123456789") != std::string::npos)
        return stored;
    return civilTimeText(std::stod(stored) / 1000.0);
}

std::string redPaperShownName(SandboxStore& store, const std::string& alias)
{
    const Value row = store.queryRow("SELECT show_name FROM redpaper_show_names WHERE alias = ?", { alias });
    // An account with no row has not chosen to be hidden and goes on to the masking below.
    if (textOrDescription(row, "show_name") == "N")
        return "匿名用户";
    // The length alone decides: eleven characters are taken for a phone number, and "13500135002"
    // becomes "135****5002". An alias of another length is shown whole.
    if (alias.size() == 11)
        return alias.substr(0, 3) + "****" + alias.substr(7);
    return alias;
}

// How a task's pages name a member to the caller: by the wallet account number (what the client
// compares with its own), never by the login name, which is a phone number; a member shown as
// "匿名用户" is named to nobody but itself.
std::string redPaperMemberNo(SandboxStore& store, const std::string& alias, const std::string& caller)
{
    // The caller is let past the test for its own entry, so a hidden member still finds itself in
    // the lists.
    if (alias != caller
        && textOrDescription(
               store.queryRow("SELECT show_name FROM redpaper_show_names WHERE alias = ?", { alias }),
               "show_name")
            == "N")
        return {};
    // The wallet back end's tables are optional here, and without them there is no account number
    // to give.
    if (!store.hasTables("login"))
        return {};
    return textOrDescription(
        store.queryRow("SELECT account_no FROM login_accounts WHERE alias = ?", { alias }), "account_no");
}

// The states of the lists' filters: 1 in progress, 4 completed, 2 refunding, 3 refunded, 0 all.
std::string redPaperStatusFilter(const std::string& code)
{
    // The fragments name the sub-task table as s, so the query they are added to has to use that
    // alias. They are fixed texts, and the code from the request is only compared, never copied
    // into the SQL. A code not listed leaves the list unfiltered.
    if (code == "1")
        return " AND s.status IN ('WCY', '11')";
    if (code == "4")
        return " AND s.status IN ('13', '15', '16', '98')";
    if (code == "2")
        return " AND s.status = '12'";
    if (code == "3")
        return " AND s.status = '14'";
    return "";
}

Value redPaperTaskRow(
    SandboxStore& store, const Value& task, const std::string& userStatus, const std::string& isOpen)
{
    const std::string taskNo = textOrDescription(task, "task_order_no");
    // Unpaid sub-tasks do not count as participation, while paid ones that were refunded or came
    // away empty do.
    const Value count = store.queryRow(
        "SELECT COUNT(*) AS n FROM redpaper_subtasks WHERE task_order_no = ? AND status <> '00'", { taskNo });
    // A launched people-count task has an end time of 0, so taskTotalTime falls back to 0 instead
    // of turning negative. For a time task created at 1000 and ending at 61000 it is 60000.
    const double created = task["created_at"].doubleValue();
    const double end = task["end_time"].doubleValue();
    return Value::dictionary({ { "taskOrderNo", taskNo }, { "hbType", textOrDescription(task, "hb_type") },
        { "orderName", textOrDescription(task, "theme") }, { "singleAmount", task["single_amount"] },
        { "personNum", task["person_num"] }, { "participatedNum", count["n"] },
        { "showType", textOrDescription(task, "show_type") },
        { "promoterUserAlias", redPaperShownName(store, textOrDescription(task, "promoter")) },
        { "queryUserSubTaskStatus", userStatus }, { "taskEndTime", Value(static_cast<long long>(end)) },
        { "taskTotalTime", Value(static_cast<long long>(end > created ? end - created : 0)) },
        { "isOpen", isOpen } });
}

// Sub-tasks of the caller that wait to be opened (people-count, task completed) or grabbed (time
// task, opening time passed).
bool redPaperReady(const Value& task, const Value& subTask, double now)
{
    // '11' is a paid share whose amount has not been taken yet. Opening or grabbing moves it on,
    // so a share is ready at most once.
    if (textOrDescription(subTask, "status") != "11")
        return false;
    // For a time task end_time is the moment grabbing begins, not the moment the task closes.
    if (textOrDescription(task, "hb_type") == "2")
        return task["end_time"].doubleValue() <= now;
    // settleOrder sets "111" when the last place is paid, and the task leaves it for "113" once
    // the last share has been opened.
    return textOrDescription(task, "status") == "111";
}

SandboxReply redPaperOpenCount(SandboxStore& store, const RedPaperCall& call)
{
    // The two counters are disjoint: a ready share counts as created when the caller launched the
    // task and as parted otherwise, and isOpenNum is their sum.
    long parted = 0;
    long created = 0;
    const double now = redPaperNowMs();
    for (const auto& sub : store.query("SELECT * FROM redpaper_subtasks WHERE alias = ?", { call.alias })) {
        const Value task = RedPaperRole::task(store, textOrDescription(sub, "task_order_no"));
        // A sub-task whose task row is gone is passed over.
        if (task.isNull() || !redPaperReady(task, sub, now))
            continue;
        if (textOrDescription(task, "promoter") == call.alias)
            ++created;
        else
            ++parted;
    }
    return redPaperOk(Value::dictionary({ { "isOpenNum", Value(parted + created) },
        { "myPartedOpenNum", Value(parted) }, { "myCreateOpenNum", Value(created) } }));
}

SandboxReply redPaperShareVersion(SandboxStore& store, const RedPaperCall& call)
{
    // A client version without a row of its own gets share version 1.
    const Value row
        = store.queryRow("SELECT share_version FROM redpaper_share_versions WHERE client_version = ?",
            { textOrNumber(call.fields, "version") });
    return redPaperOk(
        Value::dictionary({ { "shareVersion", row.isNull() ? Value(1) : row["share_version"] } }));
}

SandboxReply redPaperSecretCode(SandboxStore& store, const RedPaperCall& call)
{
    const std::string code = textOrNumber(call.fields, "secretCode");
    // The same range is enforced by seedTask, so each stored code can be entered here. The codes
    // made for new tasks have six digits.
    if (!isDigits(code, 4, 10))
        return redPaperRefuse("2001", "请输入正确的暗号！");
    // A task in status '100' is still waiting for its launcher's payment and is not yet to be
    // found by its code.
    const Value row = store.queryRow(
        "SELECT task_order_no FROM redpaper_tasks WHERE secret_code = ? AND status <> '100'", { code });
    // An unknown code is no error: the answer just names no task.
    if (row.isNull())
        return redPaperOk(Value::dictionary());
    return redPaperOk(Value::dictionary({ { "taskOrderNo", textOrDescription(row, "task_order_no") } }));
}

SandboxReply redPaperQueryShowName(SandboxStore& store, const RedPaperCall& call)
{
    // An account that never saved a choice counts as "Y", shown by name.
    const Value row
        = store.queryRow("SELECT show_name FROM redpaper_show_names WHERE alias = ?", { call.alias });
    return redPaperOk(
        Value::dictionary({ { "showName", row.isNull() ? "Y" : textOrDescription(row, "show_name") } }));
}

SandboxReply redPaperSaveShowName(SandboxStore& store, const RedPaperCall& call)
{
    const std::string name = textOrNumber(call.fields, "showName");
    if (name != "Y" && name != "N")
        return redPaperRefuse("2002", "参数错误");
    // A stored refusal makes each valid save fail with its message until refuseShowNameSaves
    // clears it; values other than "Y" and "N" are answered before it is looked at.
    const Value refusal = store.queryRow("SELECT message FROM redpaper_show_name_refusals WHERE id = 1");
    if (!refusal.isNull())
        return redPaperRefuse("2009", textOrDescription(refusal, "message"));
    // The alias is the primary key, so a later choice replaces the earlier one.
    if (!store.execute("INSERT OR REPLACE INTO redpaper_show_names VALUES(?, ?)", { call.alias, name }))
        return redPaperBusy();
    return redPaperReply("0000", "成功");
}

Value redPaperConfigRow(SandboxStore& store)
{
    // The row is null until setConfig or seedDemo has stored one; redPaperConfig and
    // redPaperCreate both refuse in that case.
    return store.queryRow("SELECT * FROM redpaper_config WHERE id = 1");
}

SandboxReply redPaperConfig(SandboxStore& store, const RedPaperCall&)
{
    const Value row = redPaperConfigRow(store);
    if (row.isNull())
        return redPaperRefuse("2003", "配置不存在");
    return redPaperOk(Value::dictionary(
        { { "timeMaxPerson", row["time_max_person"] }, { "peopleMaxPerson", row["people_max_person"] },
            { "peopleMaxMoney", row["people_max_money"] }, { "timeMaxMoney", row["time_max_money"] },
            { "timeOptions", textOrDescription(row, "time_options") } }));
}

std::string redPaperNewSecretCode(SandboxStore& store)
{
    // Draws again until a code is unused. A million codes are possible, and the UNIQUE column
    // still refuses the insert if the same code is stored between this look and the write.
    for (;;) {
        const std::string code = redPaperDigitsOf(6);
        if (store.queryRow("SELECT 1 AS x FROM redpaper_tasks WHERE secret_code = ?", { code }).isNull())
            return code;
    }
}

std::string redPaperShareLink(const SandboxServer& server, const std::string& taskNo)
{
    return server.baseURL(HostRole::StaticResources, true) + "/redpaper/share.html?taskOrderNo=" + taskNo;
}

// Checks the request field by field, then writes an unpublished task, the launcher's unpaid share
// and the cashier order for it. Nothing becomes visible to others until the launcher pays and
// settleOrder publishes the task.
SandboxReply redPaperCreate(SandboxServer& server, SandboxStore& store, const RedPaperCall& call)
{
    const Value& f = call.fields;
    const Value config = redPaperConfigRow(store);
    const std::string hbType = textOrNumber(f, "hbType");
    // A store without configuration has no limits to check against, so it is refused with the same
    // code as an unknown type.
    if (config.isNull() || (hbType != "1" && hbType != "2"))
        return redPaperRefuse("2004", "任务类型不正确");
    if (textOrNumber(f, "userAlias") != call.alias)
        return redPaperRefuse("2005", "账户信息不符");
    const std::string amountText = textOrNumber(f, "singleAmount");
    // Text that is not one to nine digits becomes -1 and is refused by the range test below. Nine
    // digits fit the type, so std::stoll cannot overflow.
    const long long amount = isDigits(amountText, 1, 9) ? std::stoll(amountText) : -1;
    const long long maxMoney
        = (hbType == "1" ? config["people_max_money"] : config["time_max_money"]).integerValue();
    // The lower limit is 100 fen for both types; the upper one is the configured limit of the type
    // chosen.
    if (amount < 100 || amount > maxMoney)
        return redPaperRefuse("2006", "每人支付金额超出范围");
    long personNum = 0;
    long packets = 0;
    long minutes = 0;
    if (hbType == "1") {
        const std::string people = textOrNumber(f, "personNum");
        // Unreadable text becomes 0 and falls under the minimum. A task needs at least two people,
        // so "1" is refused and "2" passes if the configuration allows it.
        personNum = isDigits(people, 1, 5) ? std::stol(people) : 0;
        if (personNum < 2 || personNum > config["people_max_person"].integerValue())
            return redPaperRefuse("2007", "参与人数超出范围");
    } else {
        const std::string grant = textOrNumber(f, "grantNum");
        // A count of 0 is valid and means one packet per paid member when grabbing starts; -1
        // marks unreadable text.
        packets = isDigits(grant, 1, 4) ? std::stol(grant) : -1;
        const std::string end = textOrNumber(f, "taskEndTime");
        // The request gives taskEndTime in minutes from now, whereas the replies give it as an
        // absolute time. "30" makes an end time 1800000 milliseconds after creation.
        minutes = isDigits(end, 1, 5) ? std::stol(end) : 0;
        if (packets < 0 || minutes <= 0)
            return redPaperRefuse("2008", "开抢时间或红包个数不正确");
    }
    const double now = redPaperNowMs();
    // One serial goes into the task, payment and sub-task numbers, so "HB", "PHB" and "SHB"
    // followed by the same twelve digits belong together.
    const std::string serial = redPaperDigitsOf(12);
    RedPaperRole::Task task;
    task.taskOrderNo = "HB" + serial;
    task.promoter = call.alias;
    task.hbType = hbType;
    task.theme = textOrNumber(f, "hbTheme").empty() ? "拼手气任务" : textOrNumber(f, "hbTheme");
    task.singleAmount = amount;
    task.personNum = personNum;
    // Only people-count tasks can ask to be listed; a time task is stored as "0", and
    // redPaperHallNotMine leaves it out.
    task.showType = hbType == "1" && textOrNumber(f, "showType") == "1" ? "1" : "0";
    task.secretCode = redPaperNewSecretCode(store);
    task.shareUrl = redPaperShareLink(server, task.taskOrderNo);
    // Task states as this code moves them: "100" waits for the launcher's payment, "101" is open
    // to joins, "111" is full and split, "113" has had its last share or packet taken, and "114"
    // expired and was refunded.
    task.status = "100";
    task.endTime = hbType == "2" ? now + static_cast<double>(minutes) * 60000.0 : 0;
    task.packetCount = packets;
    task.createdAt = now;
    PaymentCashier::Order order;
    order.payOrderId = "PHB" + serial;
    // The cashier's merchant order number doubles as the sub-task number, which is how the
    // client's later status query finds the sub-task.
    order.merchantOrderId = "SHB" + serial;
    order.orderText = std::string("redpaper-order:merchant=") + RedPaperRole::kMerchantNo
        + "&order=" + order.merchantOrderId;
    // The kind selects the settler that install registers; it has to be the same constant for a
    // payment to reach settleOrder.
    order.kind = RedPaperRole::kOrderKind;
    order.alias = call.alias;
    order.title = "拼手气红包";
    order.totalFen = amount;
    RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = order.merchantOrderId;
    sub.taskOrderNo = task.taskOrderNo;
    sub.alias = call.alias;
    // Sub-task states as this code writes them: "00" unpaid, "11" paid, "15" amount taken, "16"
    // and "98" paid but left without a packet, "12" paid too late and credited back, "14" that
    // refund finished, "99" refunded on expiry. "13" is read like "15".
    sub.status = "00";
    sub.createdAt = now;
    // All four writes stand or fall together, since an order without its sub-task could be paid
    // and join nothing. The separate UPDATE is needed because seedSubTask stores an empty
    // pay_order_id.
    const bool made = store.transaction([&](SandboxStore& s) {
        return RedPaperRole::seedTask(s, task) && RedPaperRole::seedSubTask(s, sub)
            && s.execute("UPDATE redpaper_subtasks SET pay_order_id = ? WHERE sub_task_order_no = ?",
                { order.payOrderId, sub.subTaskOrderNo })
            && PaymentCashier::createOrder(s, order);
    });
    if (!made)
        return redPaperBusy();
    return redPaperOk(Value::dictionary({ { "subTaskOrderNo", sub.subTaskOrderNo },
        { "subTaskPayInfo", Value::dictionary({ { "orderInfo", order.orderText } }) } }));
}

SandboxReply redPaperOrderInfo(SandboxStore& store, const RedPaperCall& call)
{
    // Asking by number and alias together makes another member's order look as if it did not
    // exist.
    const Value sub
        = store.queryRow("SELECT * FROM redpaper_subtasks WHERE sub_task_order_no = ? AND alias = ?",
            { textOrNumber(call.fields, "subTaskOrderNo"), call.alias });
    if (sub.isNull())
        return redPaperRefuse("2010", "订单不存在");
    const Value task = RedPaperRole::task(store, textOrDescription(sub, "task_order_no"));
    std::string status = textOrDescription(sub, "status");
    // The test holds count down with each query; a count not kept answers busy, as it would be asked
    // again with the same hold.
    const std::string subNo = textOrDescription(sub, "sub_task_order_no");
    bool held = false;
    // The count and both holds change in one transaction, so a failure part-way uses up no hold.
    const bool counted = store.transaction([&](SandboxStore& s) {
        // Makes sure there is a row to count in when no hold was ever set; an existing one is left
        // as it is.
        if (!s.execute("INSERT OR IGNORE INTO redpaper_status_holds VALUES(1, 0, 0)"))
            return false;
        // Read before the update below takes one off. With a hold of 2, the first query reads 2
        // and the second 1, both held; the third reads 0 and shows the stored status.
        const Value hold = s.queryRow("SELECT remaining FROM redpaper_status_holds WHERE id = 1");
        if (!s.execute(
                "UPDATE redpaper_status_holds SET asked = asked + 1, remaining = MAX(remaining - 1, 0) "
                "WHERE id = 1"))
            return false;
        held = hold["remaining"].integerValue() > 0;
        // A hold of this sub-task's own, beside the one of every sub-task.
        const Value own = s.queryRow(
            "SELECT remaining FROM redpaper_subtask_holds WHERE sub_task_order_no = ?", { subNo });
        // Both holds count down in the same query, so a sub-task with 3 of its own beside a
        // general hold of 2 is held for three queries, not five.
        if (!own.isNull() && own["remaining"].integerValue() > 0) {
            if (!s.execute(
                    "UPDATE redpaper_subtask_holds SET remaining = remaining - 1 WHERE sub_task_order_no = ?",
                    { subNo }))
                return false;
            held = true;
        }
        return true;
    });
    if (!counted)
        return redPaperBusy();
    // "10" appears in the reply alone; the stored status is untouched and shows again once the
    // holds have run out.
    if (held)
        status = "10";
    // maxGetAmount is put at twice the single amount, so a share of 500 fen announces 1000.
    // taskEndTime goes out as text here and as a number in redPaperDetail.
    return redPaperOk(
        Value::dictionary({ { "status", status }, { "shareUrl", textOrDescription(task, "share_url") },
            { "taskOrderNo", textOrDescription(task, "task_order_no") },
            { "secretCode", textOrDescription(task, "secret_code") },
            { "taskEndTime", Value(static_cast<long long>(task["end_time"].doubleValue())).description() },
            { "maxGetAmount", Value(task["single_amount"].integerValue() * 2) } }));
}

// Money into or back to an account: its balance (and the wallet back end's, when there) and a bill
// marked "+" for money received.
// Whether every write was kept, as the store answers a write (a failure nobody looks at is counted).
WriteResult redPaperCredit(
    SandboxStore& store, const std::string& alias, long long fen, const std::string& title)
{
    // A share of nothing changes no balance and leaves no bill, and counts as success.
    if (fen <= 0)
        return WriteResult(true);
    // The writes stop at the first failure and earlier ones are not taken back here, so the
    // callers run inside a transaction. The payment balance and the wallet balance are separate
    // columns that have to move by the same amount. The bill's created_at is in seconds, unlike
    // the times of the red-packet tables.
    const bool kept
        = store.execute("UPDATE payment_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
              { Value(fen), alias })
        && (!store.hasTables("login")
            || store.execute("UPDATE login_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
                { Value(fen), alias }))
        && store.execute(
            "INSERT INTO bills(alias, pay_order_id, title, amount_fen, pay_type_code, kind, created_at) "
            "VALUES(?,?,?,?,?,?,?)",
            { alias, Value(), title, Value(fen), "+", RedPaperRole::kOrderKind,
                platform::Clock::current().now() });
    return WriteResult(kept);
}

// Members that hold a paid share (joined, opened or grabbed); one place each.
long redPaperPaidCount(SandboxStore& store, const std::string& taskNo)
{
    // Refunded shares are outside the list of states and free their place again. DISTINCT keeps a
    // member with two paid orders at one place.
    const Value row = store.queryRow(
        "SELECT COUNT(DISTINCT alias) AS n FROM redpaper_subtasks WHERE task_order_no = ? AND "
        "status IN ('11', '13', '15')",
        { taskNo });
    return static_cast<long>(row["n"].integerValue());
}

// The pool of a completed people-count task split over its participants in joining order: the split
// fixed for the task when there is one, else even shares with the remainder to the first; the largest
// is the best. False when the store did not keep every share.
[[nodiscard]] bool redPaperSplit(SandboxStore& store, const Value& task)
{
    const std::string taskNo = textOrDescription(task, "task_order_no");
    // payed_time is text, but millisecond values of the present length sort as text in the order
    // of time. The other two columns settle ties, so a fixed split falls on the same members
    // however often it is worked out.
    const auto subs
        = store.query("SELECT sub_task_order_no FROM redpaper_subtasks WHERE task_order_no = ? AND "
                      "status = '11' ORDER BY payed_time, created_at, sub_task_order_no",
            { taskNo });
    // With no paid share there is nothing to divide, and the division and shares[0] below need at
    // least one entry.
    if (subs.empty())
        return true;
    // The pool is what the paid shares brought in: two shares of 500 fen make 1000.
    const long long pool = task["single_amount"].integerValue() * static_cast<long long>(subs.size());
    std::vector<long long> shares;
    const Value fixed
        = store.queryRow("SELECT shares FROM redpaper_splits WHERE task_order_no = ?", { taskNo });
    long long fixedSum = 0;
    // Without a fixed split the text is empty and shares stays empty, which leads to the even
    // split. A part that is not a plain number of up to twelve digits is skipped.
    for (const auto& part : platform::Text::components(textOrDescription(fixed, "shares"), ",")) {
        if (isDigits(part, 1, 12)) {
            shares.push_back(std::stoll(part));
            fixedSum += shares.back();
        }
    }
    // A fixed split counts when it has one share per participant and adds up to the pool. For
    // three shares of 100 fen "120,100,80" is used, while "200,50" misses both conditions and each
    // member gets 100.
    if (shares.size() != subs.size() || fixedSum != pool) {
        shares.assign(subs.size(), pool / static_cast<long long>(subs.size()));
        shares[0] += pool % static_cast<long long>(subs.size());
    }
    // The comparison is strict, so of several equal largest shares the earliest payer's is the
    // best.
    std::size_t best = 0;
    for (std::size_t i = 1; i < shares.size(); ++i)
        if (shares[i] > shares[best])
            best = i;
    // is_best is "0" for the best share and "1" for the others. The amounts are stored but not
    // credited yet; each member's is credited when it opens its packet.
    for (std::size_t i = 0; i < subs.size(); ++i)
        if (!store.execute(
                "UPDATE redpaper_subtasks SET get_amount = ?, is_best = ? WHERE sub_task_order_no = ?",
                { Value(shares[i]), i == best ? "0" : "1", textOrDescription(subs[i], "sub_task_order_no") }))
            return false;
    return true;
}

// The order string the cashier takes for a sub-task's share (its merchant order is the sub-task).
std::string redPaperOrderText(const std::string& subTaskOrderNo)
{
    // redPaperPartake rebuilds the text from the sub-task number to hand an unpaid order out
    // again, so the format has to stay the one stored with the order.
    return std::string("redpaper-order:merchant=") + RedPaperRole::kMerchantNo + "&order=" + subTaskOrderNo;
}

// Makes the unpaid share of a joining member and its cashier order. It returns the sub-task number
// and fills orderText, or returns an empty string and leaves orderText alone when the store
// refused.
std::string redPaperNewSubTask(
    SandboxStore& store, const Value& task, const std::string& alias, std::string* orderText)
{
    // Joins use the prefixes "PHJ" and "SHJ", launches "PHB" and "SHB", so the number tells the
    // two kinds of share apart.
    const std::string serial = redPaperDigitsOf(12);
    PaymentCashier::Order order;
    order.payOrderId = "PHJ" + serial;
    order.merchantOrderId = "SHJ" + serial;
    order.orderText = redPaperOrderText(order.merchantOrderId);
    order.kind = RedPaperRole::kOrderKind;
    order.alias = alias;
    order.title = "拼手气红包";
    order.totalFen = task["single_amount"].integerValue();
    RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = order.merchantOrderId;
    sub.taskOrderNo = textOrDescription(task, "task_order_no");
    sub.alias = alias;
    sub.status = "00";
    // "1" means not the best share, the value a share keeps until a split or a grab decides.
    sub.isBest = "1";
    const bool made = store.transaction([&](SandboxStore& s) {
        return RedPaperRole::seedSubTask(s, sub)
            && s.execute("UPDATE redpaper_subtasks SET pay_order_id = ? WHERE sub_task_order_no = ?",
                { order.payOrderId, sub.subTaskOrderNo })
            && PaymentCashier::createOrder(s, order);
    });
    if (!made)
        return {};
    *orderText = order.orderText;
    return sub.subTaskOrderNo;
}

// A join: one place per member and task. The member's place is looked for and made in one
// transaction, so joins sent again (or at once) find the place the first one made; a place not yet
// paid is handed out again with its order, so the member can still pay it.
SandboxReply redPaperPartake(SandboxStore& store, const RedPaperCall& call)
{
    const Value& f = call.fields;
    // A wrong channel and a foreign alias get the same answer here, whereas the detail and
    // participant queries have a code of their own for the channel.
    if (textOrNumber(f, "channelNo") != "QAV_IOS" || textOrNumber(f, "partakeUserAlias") != call.alias)
        return redPaperRefuse("2005", "账户信息不符");
    // Filled inside the transaction. A refusal sets it and returns true, because nothing was
    // written that needs undoing; false is kept for a store failure, which ends in the busy
    // answer.
    std::optional<SandboxReply> reply;
    const bool kept = store.transaction([&](SandboxStore& s) {
        const Value task = RedPaperRole::task(s, textOrNumber(f, "taskOrderNo"));
        // A task whose launcher has not paid is reported as missing, not as closed.
        if (task.isNull() || textOrDescription(task, "status") == "100") {
            reply = redPaperRefuse("2012", "任务不存在");
            return true;
        }
        if (textOrDescription(task, "status") != "101") {
            reply = redPaperRefuse("2015", "任务已结束");
            return true;
        }
        const std::string taskNo = textOrDescription(task, "task_order_no");
        const Value place
            = s.queryRow("SELECT sub_task_order_no, status FROM redpaper_subtasks WHERE task_order_no "
                         "= ? AND alias = ? ORDER BY created_at LIMIT 1",
                { taskNo, call.alias });
        std::string subNo;
        std::string orderText;
        if (!place.isNull()) {
            // A place in any state but unpaid blocks another join, so a member refunded for paying
            // too late cannot try the same task again.
            if (textOrDescription(place, "status") != "00") {
                reply = redPaperRefuse("2014", "您已参与过该任务");
                return true;
            }
            subNo = textOrDescription(place, "sub_task_order_no");
            orderText = redPaperOrderText(subNo);
        } else {
            // Unpaid joins reserve nothing. With two places and one paid, several members can hold
            // an order at once, and settleOrder decides by the order of payment who gets the
            // place.
            if (textOrDescription(task, "hb_type") == "1"
                && redPaperPaidCount(s, taskNo) >= task["person_num"].integerValue()) {
                reply = redPaperRefuse("2016", "任务人数已满");
                return true;
            }
            subNo = redPaperNewSubTask(s, task, call.alias, &orderText);
            // Returning false undoes the whole join.
            if (subNo.empty())
                return false;
        }
        reply = redPaperOk(Value::dictionary({ { "subTaskOrderNo", subNo },
            { "subTaskPayInfo", Value::dictionary({ { "orderInfo", orderText } }) } }));
        return true;
    });
    return kept && reply ? *reply : redPaperBusy();
}

// Opening (people-count, completed) and grabbing (time task, opening time passed) credit the caller's
// share and answer it as `getAmount`. Called inside one transaction, so the share's state is read and
// moved on together: an opening or grab sent again at the same time finds it taken. Nothing when a
// write was not kept: the caller undoes the transaction.
std::optional<SandboxReply> redPaperGrantOnce(SandboxStore& store, const RedPaperCall& call, bool grab)
{
    if (textOrNumber(call.fields, "userAlias") != call.alias)
        return redPaperRefuse("2005", "账户信息不符");
    const Value task = RedPaperRole::task(store, textOrNumber(call.fields, "taskOrderNo"));
    if (task.isNull())
        return redPaperRefuse("2012", "任务不存在");
    const std::string taskNo = textOrDescription(task, "task_order_no");
    // Unpaid, refunded and empty-handed shares are left out, so such members are told they did not
    // take part.
    const Value sub = store.queryRow("SELECT * FROM redpaper_subtasks WHERE task_order_no = ? AND alias = ? "
                                     "AND status IN ('11', '13', '15')",
        { taskNo, call.alias });
    if (sub.isNull())
        return redPaperRefuse("2017", "您未参与该任务");
    if (textOrDescription(sub, "status") != "11")
        return redPaperRefuse("2018", "红包已领取");
    const std::string subNo = textOrDescription(sub, "sub_task_order_no");
    long long amount = 0;
    if (!grab) {
        if (textOrDescription(task, "hb_type") != "1" || textOrDescription(task, "status") != "111")
            return redPaperRefuse("2019", "任务未完成，暂不能拆红包");
        // The amount was fixed by redPaperSplit when the task filled up; opening only reveals and
        // credits it.
        amount = sub["get_amount"].integerValue();
        if (!store.execute(
                "UPDATE redpaper_subtasks SET status = '15' WHERE sub_task_order_no = ?", { subNo }))
            return std::nullopt;
        // Looked up after the caller's own share has left '11', so the last member to open finds
        // none remaining and closes the task.
        if (store
                .queryRow("SELECT 1 AS x FROM redpaper_subtasks WHERE task_order_no = ? AND status = '11'",
                    { taskNo })
                .isNull()
            && !store.execute("UPDATE redpaper_tasks SET status = '113' WHERE task_order_no = ?", { taskNo }))
            return std::nullopt;
    } else {
        if (textOrDescription(task, "hb_type") != "2" || task["end_time"].doubleValue() > redPaperNowMs())
            return redPaperRefuse("2020", "还未到开抢时间");
        const long long paid = redPaperPaidCount(store, taskNo);
        // A packet count of 0 gives each paid member a packet. A larger count than that of the
        // members leaves packets over, and a smaller one leaves members without.
        const long long packets
            = task["packet_count"].integerValue() > 0 ? task["packet_count"].integerValue() : paid;
        // Counts the packets already taken and their sum; both are 0 before the first grab.
        const Value taken = store.queryRow("SELECT COUNT(*) AS n, COALESCE(SUM(get_amount), 0) AS fen FROM "
                                           "redpaper_subtasks WHERE task_order_no = "
                                           "? AND status IN ('13', '15')",
            { taskNo });
        const long long left = packets - taken["n"].integerValue();
        // The refusal is returned as a reply, not as nullopt, so the transaction is kept and the
        // share's change to '16' lasts.
        if (left <= 0) {
            if (!store.execute("UPDATE redpaper_subtasks SET status = '16', fail_code = '0207' WHERE "
                               "sub_task_order_no = ?",
                    { subNo }))
                return std::nullopt;
            return redPaperRefuse("0207", "很遗憾，红包已被抢光");
        }
        // With shares of 200 fen, five paid members and three packets the pool is 1000. The first
        // grab takes 1000 / 3 = 333, the second 667 / 2 = 333, and the last the remaining 334, so
        // the packets add up to the pool.
        const long long pool = task["single_amount"].integerValue() * paid - taken["fen"].integerValue();
        // Even packets of what is left; the last one takes the rest.
        amount = left == 1 ? pool : pool / left;
        // The first grab is marked as the best, as n is still 0 then.
        if (!store.execute("UPDATE redpaper_subtasks SET status = '15', get_amount = ?, is_best = ? WHERE "
                           "sub_task_order_no = ?",
                { Value(amount), taken["n"].integerValue() == 0 ? "0" : "1", subNo }))
            return std::nullopt;
        // The last packet ends the task and turns the shares still in '11' into '98'. The caller's
        // own share is already '15' by now and is not caught by this.
        if (left == 1
            && (!store.execute("UPDATE redpaper_tasks SET status = '113' WHERE task_order_no = ?", { taskNo })
                || !store.execute("UPDATE redpaper_subtasks SET status = '98', fail_code = '0207' WHERE "
                                  "task_order_no = ? AND status = '11'",
                    { taskNo })))
            return std::nullopt;
    }
    // Comes after the state changes, in the same transaction: a credit that fails undoes them, and
    // the share can be opened or grabbed again.
    if (!redPaperCredit(store, call.alias, amount, "拼手气红包"))
        return std::nullopt;
    return redPaperOk(Value::dictionary({ { "getAmount", Value(amount) }, { "subTaskOrderNo", subNo } }));
}

SandboxReply redPaperGrant(SandboxStore& store, const RedPaperCall& call, bool grab)
{
    std::optional<SandboxReply> reply;
    const bool kept = store.transaction([&](SandboxStore& s) {
        reply = redPaperGrantOnce(s, call, grab);
        // An empty reply means a write failed and rolls everything back; refusals are replies and
        // are kept.
        return reply.has_value();
    });
    return kept && reply ? *reply : redPaperBusy();
}

SandboxReply redPaperOpen(SandboxStore& store, const RedPaperCall& call)
{
    return redPaperGrant(store, call, false);
}

SandboxReply redPaperGrab(SandboxStore& store, const RedPaperCall& call)
{
    return redPaperGrant(store, call, true);
}

SandboxReply redPaperDetail(SandboxStore& store, const RedPaperCall& call)
{
    if (textOrNumber(call.fields, "channelNo") != "QAV_IOS")
        return redPaperRefuse("2011", "渠道不正确");
    const Value task = RedPaperRole::task(store, textOrNumber(call.fields, "taskOrderNo"));
    if (task.isNull() || textOrDescription(task, "status") == "100")
        return redPaperRefuse("2012", "任务不存在");
    const std::string taskNo = textOrDescription(task, "task_order_no");
    // An unpaid order of the caller does not count as taking part, so the page still reports "WCY"
    // and not joined.
    const Value mine = store.queryRow(
        "SELECT * FROM redpaper_subtasks WHERE task_order_no = ? AND alias = ? AND status <> '00'",
        { taskNo, call.alias });
    // The unpaid sub-tasks are left out here too, so the participant numbers below agree with the
    // caller's own state above.
    const auto subs = RedPaperRole::subTasks(store, taskNo);
    long long paid = 0;
    long opened = 0;
    for (const auto& sub : subs) {
        // Each listed share adds the single amount, whatever became of it later: five shares of
        // 200 fen give 1000.
        paid += task["single_amount"].integerValue();
        const std::string s = textOrDescription(sub, "status");
        if (s == "13" || s == "15")
            ++opened;
    }
    // Single amount and head count are the basis of the derived figures: 200 fen and 5 people give
    // a total of 1000 and a maximum share of 400. A time task has no head count, so the total is
    // taken for one person instead of being 0.
    const long long single = task["single_amount"].integerValue();
    const long long people = task["person_num"].integerValue();
    // Some times are sent as text through description() and taskEndTime as a number; the client
    // reads the types given here. Without a share of its own the caller gets "0" for
    // queryUserIsPartake and "1", not the best, for queryUserIsBest.
    Value data = Value::dictionary({ { "singleAmount", Value(single) }, { "maxGetAmount", Value(single * 2) },
        { "hbType", textOrDescription(task, "hb_type") }, { "orderName", textOrDescription(task, "theme") },
        { "status", textOrDescription(task, "status") },
        { "subTaskCount", Value(static_cast<long long>(subs.size())) },
        { "shareUrl", textOrDescription(task, "share_url") },
        { "promoterUserNo", redPaperMemberNo(store, textOrDescription(task, "promoter"), call.alias) },
        { "promoterUserAlias", redPaperShownName(store, textOrDescription(task, "promoter")) },
        { "personNum", Value(people) }, { "participatedNum", Value(static_cast<long long>(subs.size())) },
        { "participatedAmount", Value(paid) },
        { "totalAmount", Value(single * std::max<long long>(people, 1)) },
        { "queryUserSubTaskStatus", mine.isNull() ? "WCY" : textOrDescription(mine, "status") },
        { "queryUserIsPartake", mine.isNull() ? "0" : "1" },
        { "createdTime", Value(static_cast<long long>(task["created_at"].doubleValue())).description() },
        { "closeTime", Value(task["close_time"].integerValue()).description() },
        { "showType", textOrDescription(task, "show_type") },
        { "secretCode", textOrDescription(task, "secret_code") },
        { "nowTime", Value(static_cast<long long>(redPaperNowMs())).description() },
        { "taskEndTime", Value(static_cast<long long>(task["end_time"].doubleValue())) },
        { "queryUserGetAmount", mine.isNull() ? Value(0) : mine["get_amount"] },
        { "queryUserSubTaskOrderNo", textOrDescription(mine, "sub_task_order_no") },
        { "queryUserIsBest", mine.isNull() ? "1" : textOrDescription(mine, "is_best") },
        { "queryUserFailCode", textOrDescription(mine, "fail_code") }, { "openedPersonNum", Value(opened) },
        { "redPaperNum", Value(task["packet_count"].integerValue()) }, { "queryUserIsFirst", "1" },
        { "redPaperGrapTime", Value(0) }, { "sharedMaxAmount", Value(single * 2) } });
    return redPaperOk(std::move(data), true);
}

long redPaperPage(const Value& fields)
{
    const long page = platform::Text::intValue(textOrNumber(fields, "currentPage"));
    // Pages are numbered from 1. Anything lower is read as the first page, which also keeps the
    // offsets computed from it from going negative.
    return page < 1 ? 1 : page;
}

SandboxReply redPaperParticipants(SandboxStore& store, const RedPaperCall& call)
{
    if (textOrNumber(call.fields, "channelNo") != "QAV_IOS")
        return redPaperRefuse("2011", "渠道不正确");
    const std::string taskNo = textOrNumber(call.fields, "taskOrderNo");
    const auto subs = RedPaperRole::subTasks(store, taskNo);
    const long page = redPaperPage(call.fields);
    Value list = Value::array();
    // Page 2 starts at index 10 and ends before 20 or at the last share. A page past the end gives
    // an empty list with the full count beside it.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * kRedPaperPageSize);
         i < subs.size() && list.size() < static_cast<std::size_t>(kRedPaperPageSize); ++i) {
        const Value& sub = subs[i];
        // A member hidden as "匿名用户" has an empty userNo here unless it is the caller.
        list.append(Value::dictionary({ { "subTaskOrderNo", textOrDescription(sub, "sub_task_order_no") },
            { "userNo", redPaperMemberNo(store, textOrDescription(sub, "alias"), call.alias) },
            { "userAlias", redPaperShownName(store, textOrDescription(sub, "alias")) },
            { "getAmount", sub["get_amount"] }, { "payedTime", redPaperPaidAtText(sub) },
            { "isBest", textOrDescription(sub, "is_best") },
            { "subTaskStatus", textOrDescription(sub, "status") },
            { "failCode", textOrDescription(sub, "fail_code") } }));
    }
    return redPaperOk(Value::dictionary({ { "subTaskList", list },
        { "nowTime", Value(static_cast<long long>(redPaperNowMs())).description() },
        { "subTaskTotalCount", Value(static_cast<long long>(subs.size())) } }));
}

SandboxReply redPaperHallNotMine(SandboxStore& store, const RedPaperCall& call)
{
    const Value& f = call.fields;
    const std::string sortKey = textOrNumber(f, "queryTaskType");
    // Column names and directions cannot be bound as parameters, so the request picks among fixed
    // texts and none of its own text enters the statement.
    const char* column = sortKey == "1" ? "t.person_num"
        : sortKey == "3"                ? "t.single_amount"
                                        : "t.created_at";
    const char* order = textOrNumber(f, "sortType") == "1" ? "ASC" : "DESC";
    // The listing is a snapshot: later pages see the tasks of the first page's time.
    const std::string queryTime = textOrNumber(f, "queryTime");
    // The time used is sent back as nowTime, and a client that returns it as queryTime keeps tasks
    // created since then from shifting the later pages.
    const double snapshot = isDigits(queryTime, 1, 16) ? std::stod(queryTime) : redPaperNowMs();
    const std::string hbType = textOrNumber(f, "hbType").empty() ? "1" : textOrNumber(f, "hbType");
    // Shared by the count and the page query, so both see the same tasks. The NOT EXISTS part also
    // hides tasks the caller has an unpaid order for.
    const std::string where
        = " FROM redpaper_tasks t WHERE t.status = '101' AND t.show_type = '1' AND "
          "t.hb_type = ? AND t.promoter <> ? AND t.created_at <= ? AND NOT EXISTS (SELECT 1 "
          "FROM redpaper_subtasks s WHERE s.task_order_no = t.task_order_no AND s.alias = ?)";
    // The values follow the order of the question marks: type, promoter, creation time, and the
    // alias inside the subquery.
    const std::vector<Value> parameters { hbType, call.alias, snapshot, call.alias };
    const Value total = store.queryRow("SELECT COUNT(*) AS n" + where, parameters);
    // The field pageNum is the number of rows per page; currentPage selects the page. With 20 per
    // page, page 3 starts at offset 40.
    const long pageSize = std::max(1, platform::Text::intValue(textOrNumber(f, "pageNum")));
    std::vector<Value> paged = parameters;
    paged.emplace_back(static_cast<long long>(pageSize));
    paged.emplace_back(static_cast<long long>((redPaperPage(f) - 1) * pageSize));
    Value list = Value::array();
    // The task number settles ties, so tasks with the same amount or time do not change places
    // between two pages.
    for (const auto& task : store.query("SELECT t.*" + where + " ORDER BY " + column + " " + order
                 + ", t.task_order_no LIMIT ? OFFSET ?",
             paged))
        list.append(redPaperTaskRow(store, task, "WCY", "1"));
    return redPaperOk(Value::dictionary({ { "taskOrderList", list }, { "totalNum", total["n"] },
        { "nowTime", Value(static_cast<long long>(snapshot)).description() } }));
}

SandboxReply redPaperHallMine(SandboxStore& store, const RedPaperCall& call)
{
    const Value& f = call.fields;
    // Any queryType but "2" lists the tasks the caller launched; "2" lists the ones it joined.
    const bool launched = textOrNumber(f, "queryType") != "2";
    // Both tables have a status and the sub-task's is renamed to sub_status, so the row's own
    // "status" is that of the task.
    std::string sql
        = "SELECT t.*, s.status AS sub_status, s.sub_task_order_no AS sub_no FROM redpaper_tasks t "
          "JOIN redpaper_subtasks s ON s.task_order_no = t.task_order_no AND s.alias = ? WHERE "
          "s.status <> '00' AND t.promoter ";
    sql += launched ? "= ?" : "<> ?";
    sql += redPaperStatusFilter(textOrNumber(f, "queryTaskStatus"));
    // The alias is bound twice, first for the sub-task in the join and then for the promoter
    // condition.
    std::vector<Value> parameters { call.alias, call.alias };
    // The cursor: rows after the last one of the previous page, newest first.
    const std::string stamp = textOrNumber(f, "lastDataTimeStamp");
    const std::string priority = textOrNumber(f, "queryPriority");
    // Without a readable stamp the list starts at the newest task.
    if (isDigits(stamp, 1, 16)) {
        // The condition mirrors the ORDER BY below. After a page ending at time 5000 with "HB3",
        // the next one starts with "HB2" of the same time or with anything older, so equal times
        // neither repeat nor get lost.
        sql += " AND (t.created_at < ? OR (t.created_at = ? AND t.task_order_no < ?))";
        parameters.emplace_back(std::stod(stamp));
        parameters.emplace_back(std::stod(stamp));
        parameters.emplace_back(priority);
    }
    const long pageSize = std::max(1, platform::Text::intValue(textOrNumber(f, "pageNum")));
    sql += " ORDER BY t.created_at DESC, t.task_order_no DESC LIMIT ?";
    parameters.emplace_back(static_cast<long long>(pageSize));
    Value list = Value::array();
    std::string lastStamp;
    std::string lastPriority;
    const double now = redPaperNowMs();
    for (const auto& row : store.query(sql, parameters)) {
        // redPaperReady expects the sub-task's state under "status", which in the joined row
        // belongs to the task, so it is given a small value of its own.
        const Value sub = Value::dictionary({ { "status", row["sub_status"] } });
        // isOpen is "0" when the share is ready to be opened or grabbed and "1" when it is not.
        list.append(redPaperTaskRow(
            store, row, textOrDescription(row, "sub_status"), redPaperReady(row, sub, now) ? "0" : "1"));
        lastStamp = Value(static_cast<long long>(row["created_at"].doubleValue())).description();
        lastPriority = textOrDescription(row, "task_order_no");
    }
    // totalNum is the number of rows in this reply, not in the whole list. An empty page sends the
    // caller's cursor back, so asking again continues from the same point.
    return redPaperOk(Value::dictionary({ { "taskOrderList", list },
                          { "totalNum", Value(static_cast<long long>(list.size())) },
                          { "lastDataTimeStamp", lastStamp.empty() ? stamp : lastStamp },
                          { "queryPriority", lastPriority.empty() ? priority : lastPriority } }),
        true);
}

// The bounds of a calendar year in milliseconds (UTC).
bool redPaperYear(const std::string& text, double* from, double* to)
{
    // Exactly four digits are taken, and from and to are written on success alone.
    if (!isDigits(text, 4, 4))
        return false;
    const platform::Calendar calendar(platform::TimeZone::utc());
    const int year = std::stoi(text);
    platform::DateComponents first;
    first.year = year;
    first.month = 1;
    first.day = 1;
    const auto start = calendar.date(first);
    // The same components with the next year give an upper bound that lies outside the range:
    // "2026" covers 1 January 2026 up to but not including 1 January 2027, which the queries match
    // with >= and <.
    first.year = year + 1;
    const auto end = calendar.date(first);
    if (!start || !end)
        return false;
    *from = start->timeIntervalSince1970() * 1000.0;
    *to = end->timeIntervalSince1970() * 1000.0;
    return true;
}

SandboxReply redPaperStatistics(SandboxStore& store, const RedPaperCall& call)
{
    double from = 0;
    double to = 0;
    if (!redPaperYear(textOrNumber(call.fields, "queryTime"), &from, &to))
        return redPaperRefuse("2013", "查询年份不正确");
    // The paid sum adds the task's single amount for each paid share, including those refunded
    // later. COALESCE turns the null sum of a year without shares into 0.
    const Value row = store.queryRow(
        "SELECT COALESCE(SUM(s.get_amount), 0) AS got, COALESCE(SUM(t.single_amount), 0) AS paid FROM "
        "redpaper_subtasks s JOIN redpaper_tasks t ON t.task_order_no = s.task_order_no WHERE s.alias = ? "
        "AND "
        "s.status <> '00' AND s.created_at >= ? AND s.created_at < ?",
        { call.alias, from, to });
    return redPaperOk(Value::dictionary({ { "getAmount", row["got"] }, { "payAmount", row["paid"] } }));
}

SandboxReply redPaperHistory(SandboxStore& store, const RedPaperCall& call)
{
    double from = 0;
    double to = 0;
    if (!redPaperYear(textOrNumber(call.fields, "queryTime"), &from, &to))
        return redPaperRefuse("2013", "查询年份不正确");
    // The count and the page query share this text, so the total always belongs to the same filter
    // as the rows. The status filter adds no parameters, which keeps the three bound values in
    // place.
    const std::string where
        = " FROM redpaper_subtasks s JOIN redpaper_tasks t ON t.task_order_no = "
          "s.task_order_no WHERE s.alias = ? AND s.status <> '00' AND s.created_at >= ? AND "
          "s.created_at < ?"
        + redPaperStatusFilter(textOrNumber(call.fields, "taskStatus"));
    const std::vector<Value> parameters { call.alias, from, to };
    const Value total = store.queryRow("SELECT COUNT(*) AS n" + where, parameters);
    std::vector<Value> paged = parameters;
    paged.emplace_back(static_cast<long long>(kRedPaperPageSize));
    paged.emplace_back(static_cast<long long>((redPaperPage(call.fields) - 1) * kRedPaperPageSize));
    Value list = Value::array();
    for (const auto& row : store.query("SELECT s.*, t.hb_type, t.theme, t.show_type, t.single_amount" + where
                 + " ORDER BY s.created_at DESC, s.sub_task_order_no LIMIT ? OFFSET ?",
             paged)) {
        const std::string status = textOrDescription(row, "status");
        // The label goes in front of the theme, as in "人数场新年快乐" for a people-count task.
        const std::string kind = textOrDescription(row, "hb_type") == "2" ? "时间场" : "人数场";
        char created[32];
        // The same UTC calendar as in redPaperYear, so a row's printed date falls into the year it
        // was asked for.
        const auto when = platform::Calendar(platform::TimeZone::utc())
                              .components(platform::Date::fromTimeIntervalSince1970(
                                  row["created_at"].doubleValue() / 1000.0));
        std::snprintf(created, sizeof created, "%04d-%02d-%02d %02d:%02d:%02d", when.year.value_or(0),
            when.month.value_or(0), when.day.value_or(0), when.hour.value_or(0), when.minute.value_or(0),
            when.second.value_or(0));
        // isReceive is "1" once the amount has been taken; a paid share that is still unopened
        // answers "0".
        list.append(Value::dictionary({ { "taskOrderNo", textOrDescription(row, "task_order_no") },
            { "hongbaoName", kind + textOrDescription(row, "theme") },
            { "createdTime", std::string(created) }, { "getAmount", row["get_amount"] },
            { "payedAmount", row["single_amount"] }, { "hbType", textOrDescription(row, "hb_type") },
            { "showType", textOrDescription(row, "show_type") }, { "subTaskStatus", status },
            { "isReceive", status == "13" || status == "15" ? "1" : "0" } }));
    }
    return redPaperOk(Value::dictionary({ { "subTaskList", list }, { "subTaskCount", total["n"] } }));
}

// One route: its path, the service name that has to come with it, whether it carries data, and the
// function behind it.
struct RedPaperOperation {
    const char* path;
    const char* service;
    bool hasData;
    std::function<SandboxReply(SandboxServer&, SandboxStore&, const RedPaperCall&)> run;
};

SandboxReply redPaperDispatch(SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request,
    const RedPaperOperation& operation)
{
    // A request has the service field and, where the operation takes data, one more. Any further
    // or missing query field is refused as a wrong parameter.
    const std::size_t expected = operation.hasData ? 2 : 1;
    if (request.method != "GET" || request.queryFields.size() != expected
        || request.field("service") != operation.service)
        return redPaperRefuse("1001", "参数错误");
    const std::string session = request.cookie("JSESSIONID");
    // Both the cookie and the envelope's key for the request are needed; without either the client
    // is told that its session has timed out.
    if (session.empty() || !envelope.sessionKey(request))
        return BackendEnvelope::sessionTimeout();
    const Value row = server.store().queryRow(
        "SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return BackendEnvelope::sessionTimeout();
    Value fields = Value::dictionary();
    if (operation.hasData) {
        auto opened = envelope.openData(request);
        // Data that cannot be opened, or that is no dictionary, is answered like a lost session
        // and not as a parameter error.
        if (!opened || !opened->isDictionary())
            return BackendEnvelope::sessionTimeout();
        fields = std::move(*opened);
    }
    RedPaperRole::defineTables(server.store());
    // Runs before the operation, so an expired task is already refunded and closed when the
    // operation reads it. If an expiry could not be stored, the request is answered busy without
    // running.
    if (!RedPaperRole::expireTasks(server.store()))
        return redPaperBusy();
    return operation.run(
        server, server.store(), RedPaperCall { textOrDescription(row, "alias"), std::move(fields) });
}

template <class F>
std::function<SandboxReply(SandboxServer&, SandboxStore&, const RedPaperCall&)> redPaperPlain(F f)
{
    // Adapts a function that needs just the store and the call to the common signature.
    // redPaperCreate is registered without it, because it needs the server's base URL for the
    // share link.
    return [f](SandboxServer&, SandboxStore& store, const RedPaperCall& call) { return f(store, call); };
}

SandboxReply redPaperProtocolPage(const SandboxRequest&)
{
    return SandboxReply::text(std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>")
            + RedPaperRole::kProtocolTitle + "</title></head><body><h1>" + RedPaperRole::kProtocolTitle
            + "</h1><p>第一条 用户发起或参与拼手气红包任务前，应仔细阅读本协议。</p>"
              "<p>第二条 任务未完成时，用户所付资金将原路退回至原付款账户。</p></body></html>\n",
        "text/html; charset=utf-8");
}

// A red-packet order the cashier has just marked paid: its sub-task joins, inside the payment's
// transaction.
bool redPaperSettle(SandboxStore& store, const Value& paid)
{
    return RedPaperRole::settleOrder(store, textOrDescription(paid, "pay_order_id"));
}

} // namespace

void RedPaperRole::defineTables(SandboxStore& store)
{
    store.defineTables("redpaper", kRedPaperTables);
}

void RedPaperRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    // Launching and joining write cashier orders as well, so the cashier's tables are set up along
    // with these.
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    // Path and service name belong together: redPaperDispatch compares the service field with the
    // name in the same row.
    const std::vector<RedPaperOperation> operations {
        { "hbTaskSaloon/queryTaskStatusReachCount.do", "query_task_status_reach_count", true,
            redPaperPlain(redPaperOpenCount) },
        { "hbTaskSaloon/queryShareVersionByClientVersion.do", "query_share_version_by_client_version", true,
            redPaperPlain(redPaperShareVersion) },
        { "hbTaskSaloon/queryTaskOrderNoBySecretCode.do", "query_task_order_no_by_secretcode", true,
            redPaperPlain(redPaperSecretCode) },
        { "hbTaskSaloon/queryRealName.do", "query_real_name", false, redPaperPlain(redPaperQueryShowName) },
        { "hbTaskSaloon/saveRealName.do", "save_real_name", true, redPaperPlain(redPaperSaveShowName) },
        { "hbTaskSaloon/queryPersonTypeConfig.do", "query_person_type_config", true,
            redPaperPlain(redPaperConfig) },
        { "hbTask/createTaskOrderNew.do", "hb_create_task_order_new", true, redPaperCreate },
        { "hbTask/queryOrderInfoBySubTaskOrderNo.do", "query_order_info_by_no", true,
            redPaperPlain(redPaperOrderInfo) },
        { "hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do", "query_task_detail_by_task_order_no_new", true,
            redPaperPlain(redPaperDetail) },
        { "hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do", "query_sub_task_list_by_task_order_no_new",
            true, redPaperPlain(redPaperParticipants) },
        { "hbTaskSaloon/queryTaskInfoByPageNotMy.do", "query_task_info_by_page_not_my", true,
            redPaperPlain(redPaperHallNotMine) },
        { "hbTaskSaloon/queryTaskInfoByPageMy.do", "query_task_info_by_page_my", true,
            redPaperPlain(redPaperHallMine) },
        { "hbTaskSaloon/queryUserHongbaoStatisticsDetails.do", "query_user_hongbao_statistics_details", true,
            redPaperPlain(redPaperStatistics) },
        { "hbTaskSaloon/queryUserHistoryRecordDetails.do", "query_user_history_record_details", true,
            redPaperPlain(redPaperHistory) },
        { "hbTask/partakeTask.do", "hb_partake_task", true, redPaperPlain(redPaperPartake) },
        { "hbTaskSaloon/grantHongbao.do", "grant_hongbao", true, redPaperPlain(redPaperOpen) },
        { "hbTaskSaloon/grabHongbao.do", "grabHongbao", true, redPaperPlain(redPaperGrab) },
    };
    SandboxServer* serverPointer = &server;
    BackendEnvelope* envelopePointer = &envelope;
    // The handlers outlive this list, so each captures its own copy of the operation; the server
    // and the envelope are held by pointer and have to stay alive.
    for (const auto& operation : operations)
        server.handle(HostRole::RedPaper, "GET", std::string(kBasePath) + operation.path,
            [serverPointer, envelopePointer, operation](const SandboxRequest& request) {
                return redPaperDispatch(*serverPointer, *envelopePointer, request, operation);
            });
    server.handle(HostRole::StaticResources, "GET", kProtocolPath, redPaperProtocolPage);
    // Without this registration a paid red-packet order would stay at "00" and its member would
    // never join.
    PaymentCashier::setSettler(kOrderKind, redPaperSettle);
}

bool RedPaperRole::setConfig(SandboxStore& store, const Config& config)
{
    defineTables(store);
    // Replaces all limits at once, so a caller that wants to change one has to pass the others
    // too.
    return store.execute("INSERT OR REPLACE INTO redpaper_config VALUES(1, ?, ?, ?, ?, ?)",
        { Value(config.peopleMaxPerson), Value(config.timeMaxPerson), Value(config.peopleMaxMoney),
            Value(config.timeMaxMoney), config.timeOptions });
}

bool RedPaperRole::setShareVersion(SandboxStore& store, const std::string& clientVersion, long shareVersion)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO redpaper_share_versions VALUES(?, ?)",
        { clientVersion, Value(shareVersion) });
}

bool RedPaperRole::refuseShowNameSaves(SandboxStore& store, const std::optional<std::string>& message)
{
    defineTables(store);
    // No message clears the refusal, and saves are accepted again.
    if (!message)
        return store.execute("DELETE FROM redpaper_show_name_refusals");
    return store.execute("INSERT OR REPLACE INTO redpaper_show_name_refusals VALUES(1, ?)", { *message });
}

std::string RedPaperRole::showNameOf(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    // Gives an empty string for an account that never chose, where redPaperQueryShowName would
    // answer "Y".
    return textOrDescription(
        store.queryRow("SELECT show_name FROM redpaper_show_names WHERE alias = ?", { alias }), "show_name");
}

bool RedPaperRole::holdOrderStatus(SandboxStore& store, long queries)
{
    defineTables(store);
    // Replacing the row also sets the count of queries back to 0, so orderStatusQueries counts
    // from the latest hold.
    return store.execute("INSERT OR REPLACE INTO redpaper_status_holds VALUES(1, ?, 0)",
        { Value(static_cast<long long>(queries)) });
}

bool RedPaperRole::holdOrderStatusOf(SandboxStore& store, const std::string& subTaskOrderNo, long queries)
{
    defineTables(store);
    // A new number replaces what was left of an earlier hold on the same sub-task and is not added
    // to it.
    return store.execute("INSERT OR REPLACE INTO redpaper_subtask_holds VALUES(?, ?)",
        { subTaskOrderNo, Value(static_cast<long long>(queries)) });
}

long RedPaperRole::orderStatusQueries(SandboxStore& store)
{
    defineTables(store);
    // Queries are counted even when no hold is set, as redPaperOrderInfo makes the row itself; 0
    // without a row means none has been counted.
    const Value row = store.queryRow("SELECT asked FROM redpaper_status_holds WHERE id = 1");
    return row.isNull() ? 0 : static_cast<long>(row["asked"].integerValue());
}

bool RedPaperRole::seedTask(SandboxStore& store, const Task& task)
{
    defineTables(store);
    // A code outside four to ten digits could never be entered in redPaperSecretCode, so the task
    // is refused.
    if (!isDigits(task.secretCode, 4, 10))
        return false;
    // The values follow the column order of the table. A creation time of 0 or less stands for
    // now. A task number or secret code already in use makes the plain INSERT fail.
    return store.execute("INSERT INTO redpaper_tasks VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { task.taskOrderNo, task.promoter, task.hbType, task.theme, Value(task.singleAmount),
            Value(task.personNum), task.showType, task.secretCode, task.shareUrl, task.status, task.endTime,
            Value(task.closeTime), Value(task.packetCount),
            task.createdAt > 0 ? task.createdAt : redPaperNowMs() });
}

bool RedPaperRole::seedSubTask(SandboxStore& store, const SubTask& sub)
{
    defineTables(store);
    // pay_order_id is stored empty; launching and joining set it right afterwards in the same
    // transaction, while demo shares keep it empty and have no order.
    return store.execute("INSERT INTO redpaper_subtasks VALUES(?,?,?,?,?,?,?,?,'',?)",
        { sub.subTaskOrderNo, sub.taskOrderNo, sub.alias, sub.status, sub.payedTime, Value(sub.getAmount),
            sub.isBest, sub.failCode, sub.createdAt > 0 ? sub.createdAt : redPaperNowMs() });
}

namespace {

// A paid share of a demo task.
RedPaperRole::SubTask redPaperDemoSub(std::string number, std::string task, std::string alias)
{
    RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = std::move(number);
    sub.taskOrderNo = std::move(task);
    sub.alias = std::move(alias);
    return sub;
}

} // namespace

bool RedPaperRole::seedDemo(SandboxStore& store, const std::string& demoAlias, const std::string& otherAlias)
{
    defineTables(store);
    // The whole demo is stored in one transaction, so this one task stands for all of it, and a
    // second call changes nothing.
    if (!store.queryRow("SELECT 1 AS x FROM redpaper_tasks WHERE task_order_no = ?", { kDemoReadyTaskNo })
             .isNull())
        return true;
    // The ready task has both of its two places filled and is put into "111" directly, without
    // going through settleOrder. The second task has one of five places filled and can be found by
    // its code. The configuration is written here as well, because launching is refused without
    // one.
    return store.transaction([&](SandboxStore& s) {
        Task ready;
        ready.taskOrderNo = kDemoReadyTaskNo;
        ready.promoter = otherAlias;
        ready.theme = "新年快乐";
        ready.singleAmount = 500;
        ready.personNum = 2;
        ready.secretCode = "31415926";
        ready.status = "111";
        Task coded;
        coded.taskOrderNo = kDemoSecretTaskNo;
        coded.promoter = demoAlias;
        coded.theme = "一起拼手气";
        coded.singleAmount = 200;
        coded.personNum = 5;
        coded.secretCode = kDemoSecretCode;
        return setConfig(s, Config()) && seedTask(s, ready) && seedTask(s, coded)
            && seedSubTask(
                s, redPaperDemoSub("S" + std::string(kDemoReadyTaskNo) + "A", kDemoReadyTaskNo, otherAlias))
            && seedSubTask(
                s, redPaperDemoSub("S" + std::string(kDemoReadyTaskNo) + "B", kDemoReadyTaskNo, demoAlias))
            && seedSubTask(
                s, redPaperDemoSub("S" + std::string(kDemoSecretTaskNo) + "A", kDemoSecretTaskNo, demoAlias));
    });
}

bool RedPaperRole::seedHallDemo(SandboxStore& store, const std::string& otherAlias)
{
    defineTables(store);
    static constexpr const char* kFirst = "HB2026121700000011";
    // The first task stands for the whole set, as the three are stored together or not at all.
    if (!store.queryRow("SELECT 1 AS x FROM redpaper_tasks WHERE task_order_no = ?", { kFirst }).isNull())
        return true;
    struct Open {
        const char* number;
        const char* theme;
        long long single;
        long people;
        const char* code;
    };
    const Open open[] = { { kFirst, "周末拼手气", 200, 3, "27182818" },
        { "HB2026121700000012", "好运连连", 500, 5, "16180339" },
        { "HB2026121700000013", "一起发财", 100, 10, "14142135" } };
    return store.transaction([&](SandboxStore& s) {
        for (const Open& one : open) {
            Task task;
            task.taskOrderNo = one.number;
            task.promoter = otherAlias;
            task.theme = one.theme;
            task.singleAmount = one.single;
            task.personNum = one.people;
            task.secretCode = one.code;
            SubTask launcher;
            // The launcher holds the first place of each task, as it would after paying, so the
            // first task still lacks two of its three members.
            launcher.subTaskOrderNo = std::string("S") + one.number + "A";
            launcher.taskOrderNo = one.number;
            launcher.alias = otherAlias;
            // Leaving with false undoes the tasks already written, which lets a later call try the
            // whole set again.
            if (!seedTask(s, task) || !seedSubTask(s, launcher))
                return false;
        }
        return true;
    });
}

Value RedPaperRole::task(SandboxStore& store, const std::string& taskOrderNo)
{
    // Gives a null value for an unknown number; callers test for that before they read the state.
    return store.queryRow("SELECT * FROM redpaper_tasks WHERE task_order_no = ?", { taskOrderNo });
}

std::vector<Value> RedPaperRole::subTasks(SandboxStore& store, const std::string& taskOrderNo)
{
    // Unpaid orders are no participants. The sub-task number settles equal times, so the pages of
    // redPaperParticipants cut the same list each time.
    return store.query(
        "SELECT * FROM redpaper_subtasks WHERE task_order_no = ? AND status <> '00' ORDER BY created_at, "
        "sub_task_order_no",
        { taskOrderNo });
}

// Called for an order just paid. The share gets its place, or is marked late and credited back;
// the launcher's payment opens the task, and the payment that fills a people-count task completes
// and splits it. False means a write was not kept.
bool RedPaperRole::settleOrder(SandboxStore& store, const std::string& payOrderId)
{
    const Value sub
        = store.queryRow("SELECT * FROM redpaper_subtasks WHERE pay_order_id = ?", { payOrderId });
    // An order that belongs to no sub-task, or one settled before, is a success with nothing to
    // do, so settling twice neither joins nor refunds twice.
    if (sub.isNull() || textOrDescription(sub, "status") != "00")
        return true;
    const std::string subNo = textOrDescription(sub, "sub_task_order_no");
    const std::string alias = textOrDescription(sub, "alias");
    const Value task = RedPaperRole::task(store, textOrDescription(sub, "task_order_no"));
    const std::string taskNo = textOrDescription(task, "task_order_no");
    const double now = redPaperNowMs();
    // True for the payment that publishes the task. The launcher skips the join checks below,
    // which would refuse it because the task is not open yet.
    const bool launcher
        = textOrDescription(task, "promoter") == alias && textOrDescription(task, "status") == "100";
    // A join paid too late: the people-count task filled or ended meanwhile ("0255"), or a time task
    // within its closing minutes ("0256"); the share goes back to the payer.
    std::string failCode;
    // The caller's own sub-task is excluded, so a hit is another order of the same member that
    // already holds a place.
    const bool placed
        = !store
               .queryRow("SELECT 1 AS x FROM redpaper_subtasks WHERE task_order_no = ? AND alias = ? "
                         "AND sub_task_order_no <> ? AND status IN ('11', '13', '15')",
                   { taskNo, alias, subNo })
               .isNull();
    if (placed) {
        // A second order of a member who holds a place already takes none: its share goes back.
        failCode = "0255";
    } else if (!launcher) {
        // The state is tested again although joining tested it, because others may have paid
        // between the join and this payment. In a time task ending at 600000 with a closing time
        // of 2 minutes, a payment after 480000 is too late.
        if (textOrDescription(task, "status") != "101")
            failCode = "0255";
        else if (textOrDescription(task, "hb_type") == "1"
            && redPaperPaidCount(store, taskNo) >= task["person_num"].integerValue())
            failCode = "0255";
        else if (textOrDescription(task, "hb_type") == "2"
            && now > task["end_time"].doubleValue()
                    - static_cast<double>(task["close_time"].integerValue()) * 60000.0)
            failCode = "0256";
    }
    const std::string paidAt = Value(static_cast<long long>(now)).description();
    // The refund is credited at once in full, together with the change to '12'; finishRefunds
    // later only moves the state on to '14'.
    if (!failCode.empty())
        return store.execute(
                   "UPDATE redpaper_subtasks SET status = '12', fail_code = ?, payed_time = ? WHERE "
                   "sub_task_order_no = ?",
                   { failCode, paidAt, subNo })
            && redPaperCredit(store, alias, task["single_amount"].integerValue(), "拼手气红包退款");
    // Has to come before the count below, which includes this share; otherwise the payment that
    // fills the task would not be noticed.
    if (!store.execute(
            "UPDATE redpaper_subtasks SET status = '11', payed_time = ? WHERE sub_task_order_no = ?",
            { paidAt, subNo }))
        return false;
    if (launcher
        && !store.execute("UPDATE redpaper_tasks SET status = '101' WHERE task_order_no = ?", { taskNo }))
        return false;
    // A time task is finished here, as it never fills up. A people-count task for three goes on to
    // the split at the third paid place.
    if (textOrDescription(task, "hb_type") != "1"
        || redPaperPaidCount(store, taskNo) < task["person_num"].integerValue())
        return true;
    // task was read before these updates, but redPaperSplit uses only its number and single
    // amount, which do not change.
    return store.execute("UPDATE redpaper_tasks SET status = '111' WHERE task_order_no = ?", { taskNo })
        && redPaperSplit(store, task);
}

bool RedPaperRole::setSplit(
    SandboxStore& store, const std::string& taskOrderNo, const std::vector<long long>& shares)
{
    defineTables(store);
    std::string text;
    // Writes the comma-separated form that redPaperSplit reads, such as "120,100,80". The shares
    // go to the members in paying order and are read when the task fills up, so they have to be
    // set before the last payment.
    for (long long share : shares)
        text += (text.empty() ? "" : ",") + std::to_string(share);
    return store.execute("INSERT OR REPLACE INTO redpaper_splits VALUES(?, ?)", { taskOrderNo, text });
}

bool RedPaperRole::expireTasks(SandboxStore& store)
{
    defineTables(store);
    // People-count tasks still open 24 hours, or 86400000 milliseconds, after their creation
    // expire; time tasks are not touched.
    const double limit = redPaperNowMs() - 24.0 * 3600.0 * 1000.0;
    // Each task has its own transaction, and that runs before the earlier result is combined with
    // it. One failure therefore does not stop the tasks after it, but still makes the whole call
    // answer false.
    bool allKept = true;
    for (const auto& task :
        store.query("SELECT * FROM redpaper_tasks WHERE hb_type = '1' AND status = '101' AND created_at <= ?",
            { limit })) {
        const std::string taskNo = textOrDescription(task, "task_order_no");
        // All or nothing: a refund whose task stayed open would be paid again by the next expiry.
        allKept = store.transaction([&](SandboxStore& s) -> bool {
            // Each paid share gets the full single amount back, the launcher's included.
            for (const auto& sub :
                s.query("SELECT alias FROM redpaper_subtasks WHERE task_order_no = ? AND status = '11'",
                    { taskNo }))
                if (!redPaperCredit(s, textOrDescription(sub, "alias"), task["single_amount"].integerValue(),
                        "拼手气红包退款"))
                    return false;
            // Comes after the credits, since the loop above finds its members by the state '11'. A
            // share in '99' is out of reach of opening and of another refund.
            if (!s.execute(
                    "UPDATE redpaper_subtasks SET status = '99' WHERE task_order_no = ? AND status = '11'",
                    { taskNo }))
                return false;
            // Refunded at once here: the task goes from failed ("112") to refunded ("114").
            return s.execute("UPDATE redpaper_tasks SET status = '114' WHERE task_order_no = ?", { taskNo });
        }) && allKept;
    }
    return allKept;
}

bool RedPaperRole::finishRefunds(SandboxStore& store)
{
    defineTables(store);
    // Moves all late payments waiting in '12' at once. No money moves here, as settleOrder has
    // already credited it.
    return store.execute("UPDATE redpaper_subtasks SET status = '14' WHERE status = '12'");
}

} // namespace sandbox
