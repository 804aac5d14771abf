#pragma once

#include "Src/HomePage/Model/KVItemCornerDTO.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class KVFuctionItemDAO;

// Which corner marks the user has seen: a list in memory (one entry per item code) that follows the
// table of KVFuctionItemDAO. The grids check the list only, never the database, while they lay out;
// the list is guarded by a lock, so the icon decoding may reach it from its queue while the grids read
// on the main thread. The list changes even when a statement fails. Any thread.
class KVItemCornerDTOManager {
public:
    static KVItemCornerDTOManager& shareInstance();

    // The list becomes the table's rows (its old content dropped first).
    void readDataFromDB();
    // Whether the list remembers this picture for this code (NO for an empty list).
    bool queryDataWithFunctionCode(const std::string& code, const std::string& cornerImageUrlStr) const;
    // Remembers the picture for the code, in the list and the table.
    void insertDataWithFunctionCode(const std::string& code, const std::string& cornerImageUrlStr);
    // Forgets the code, in the list and the table; nothing when the list has no entry for it.
    void deleteDataWithFunctionCode(const std::string& code);

    std::vector<KVItemCornerDTO> itemCornerArr() const;
    KVFuctionItemDAO& fuctionItemDAO();
    // The state of a new process: an empty list (tests).
    void reset();

private:
    KVItemCornerDTOManager();
    mutable std::mutex mutex_;
    std::vector<KVItemCornerDTO> itemCornerArr_;
    std::unique_ptr<KVFuctionItemDAO> fuctionItemDAO_;
};
