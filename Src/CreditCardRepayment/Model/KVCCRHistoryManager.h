#pragma once

#include <memory>
#include <vector>

class CommonDTO;

// A list of repayment records with a second list for deleted ones: append, remove, look up by
// position, empty. Main thread.
class KVCCRHistoryManager {
public:
    using Record = std::shared_ptr<CommonDTO>;

    const std::vector<Record>& repaymentRecordArr() const { return repaymentRecordArr_; }
    const std::vector<Record>& repaymentDeleteRecordArr() const { return repaymentDeleteRecordArr_; }

    void addOneData(const Record& record);
    void addDataArr(const std::vector<Record>& records);
    // Removes every place the record stands in the list.
    void deleteOneData(const Record& record);
    // The record at the position; none outside the list.
    Record getDataWithIndex(int index) const;
    void resetData();

private:
    std::vector<Record> repaymentRecordArr_;
    std::vector<Record> repaymentDeleteRecordArr_;
};
