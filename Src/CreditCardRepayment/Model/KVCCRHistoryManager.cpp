/*
 * Keeps repayment records in the order they were added, sharing ownership with the callers.
 */
#include "Src/CreditCardRepayment/Model/KVCCRHistoryManager.h"

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <algorithm>

void KVCCRHistoryManager::addOneData(const Record& record)
{
    // Null records are not stored, so a null from getDataWithIndex means the position was out of
    // range.
    if (record)
        repaymentRecordArr_.push_back(record);
}

void KVCCRHistoryManager::addDataArr(const std::vector<Record>& records)
{
    for (const auto& record : records)
        addOneData(record);
}

void KVCCRHistoryManager::deleteOneData(const Record& record)
{
    // Compares pointers, not contents: another record with equal fields stays.
    std::erase(repaymentRecordArr_, record);
}

KVCCRHistoryManager::Record KVCCRHistoryManager::getDataWithIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(repaymentRecordArr_.size()))
        return nullptr;
    return repaymentRecordArr_[static_cast<std::size_t>(index)];
}

void KVCCRHistoryManager::resetData()
{
    repaymentRecordArr_.clear();
}
