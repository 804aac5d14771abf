#pragma once

// The business rows beside a cashier order of the kinds that settle more than the charge, as the roles
// make them before the order is paid; the payment tests of the sandbox share them.
#include "Platform/Foundation/Value.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace settlingorders {

// The transfer of `fen` from `payer` to `payee` that the cashier order `payOrderId` pays, still unpaid.
inline void seedTransfer(sandbox::SandboxStore& store, const std::string& payOrderId, long long fen,
    const std::string& payer, const std::string& payee)
{
    ASSERT_TRUE(store.execute("INSERT INTO transfer_orders VALUES(?,?,?,?,?,'','','unpaid',0,NULL)",
        { "TO" + payOrderId, payOrderId, payer, payee, platform::Value(fen) }));
}

// `payer`'s unpaid share of `fen` in an open people-count task of `promoter` for five, which the cashier
// order `payOrderId` pays.
inline void seedRedPacketJoin(sandbox::SandboxStore& store, const std::string& payOrderId, long long fen,
    const std::string& payer, const std::string& promoter)
{
    sandbox::RedPaperRole::Task task;
    task.taskOrderNo = "T" + payOrderId;
    task.promoter = promoter;
    task.singleAmount = fen;
    task.personNum = 5;
    task.secretCode = std::to_string(100000 + std::hash<std::string> {}(payOrderId) % 899999);
    ASSERT_TRUE(sandbox::RedPaperRole::seedTask(store, task));
    sandbox::RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = "S" + payOrderId;
    sub.taskOrderNo = task.taskOrderNo;
    sub.alias = payer;
    sub.status = "00";
    ASSERT_TRUE(sandbox::RedPaperRole::seedSubTask(store, sub));
    ASSERT_TRUE(store.execute("UPDATE redpaper_subtasks SET pay_order_id = ? WHERE sub_task_order_no = ?",
        { payOrderId, sub.subTaskOrderNo }));
}

} // namespace settlingorders
