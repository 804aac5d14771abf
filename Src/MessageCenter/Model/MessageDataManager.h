#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MessageDAO;

// The member's messages: the stored rows per account (MessageDAO) and the memory list of the account
// last loaded, oldest first, fetched messages appended last first. The list page shows the memory list.
// One instance, made on first use. The memory list is the main thread's; adding a fetched batch is done
// under lock().
class MessageDataManager {
public:
    static MessageDataManager& sharedInstance();

    std::mutex& lock() { return mutex_; }
    const std::vector<platform::Value>& dataArray() const { return dataArray_; }
    MessageDAO& messageDAO() { return *messageDAO_; }

    void clearDataInMemory();
    void addMessage(const platform::Value& record, const std::string& account);
    // The batch is written in one transaction on the database queue before this returns (so a read mark
    // after it cannot be overtaken); messages the account already has are not added to memory again.
    void addMessageArray(const std::vector<platform::Value>& records, const std::string& account);
    void updataMessageAtIndex(std::size_t index, const std::string& account, const platform::Value& record);
    // Marks the message of the record's "messageid" read, in memory and in its row.
    void updataMessage(const std::string& account, const platform::Value& record);
    // Marks read every unread message that cannot be opened ("opttype" "1" without a body).
    void updateSomeMessagesToReaded(const std::string& account);
    void removeMessageAtIndex(std::size_t index, const std::string& account);
    void removeAllMessagesByAccountID(const std::string& account);
    // Drops the rows of every account older than 30 days.
    void removeAllMessagesOverdued();
    std::optional<platform::Value> messageAtIndex(std::size_t index, const std::string& account);
    // None for an empty account; loads the memory list first when it is empty.
    const std::vector<platform::Value>* allMessagesForAccountID(const std::string& account);
    void synchronizeMemoryMessagesFromDatabase(const std::string& account);

    MessageDataManager(const MessageDataManager&) = delete;
    MessageDataManager& operator=(const MessageDataManager&) = delete;

private:
    MessageDataManager();

    std::mutex mutex_;
    std::vector<platform::Value> dataArray_;
    std::unique_ptr<MessageDAO> messageDAO_;
};
