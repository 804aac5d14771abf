/*
 * Keeps an account's messages in two places, a vector in memory and rows reached through
 * MessageDAO, and applies edits of a message to both. Fetched batches go to the database first and
 * then to the end of the vector, while index-based calls work on the vector and take the message
 * id from its entry or the passed record to find the row. The vector does not record whose
 * messages it holds, so a caller has to clear or synchronize it when the account changes.
 */
#include "Src/MessageCenter/Model/MessageDataManager.h"

#include "Src/MessageCenter/Model/MessageDAO.h"

using platform::Value;

namespace {

bool messageNullLike(const Value& value)
{
    return value.isNull() || (value.isString() && (value.string().empty() || value.string() == "null"))
        || (value.isString() && value.string() == "(null)");
}

Value messageMarkedRead(const Value& record)
{
    Value read = record;
    read.set("isRead", "YES");
    return read;
}

} // namespace

MessageDataManager& MessageDataManager::sharedInstance()
{
    static MessageDataManager* instance = new MessageDataManager();
    return *instance;
}

MessageDataManager::MessageDataManager()
    : messageDAO_(std::make_unique<MessageDAO>())
{
}

void MessageDataManager::clearDataInMemory()
{
    dataArray_.clear();
}

void MessageDataManager::addMessage(const Value& record, const std::string& account)
{
    (void)messageDAO_->insertMessageByAccountNO(account, record);
    dataArray_.push_back(record);
}

void MessageDataManager::addMessageArray(const std::vector<Value>& records, const std::string& account)
{
    if (records.empty() || account.empty() || account == "null" || account == "(null)")
        return;
    // The ids are read before the insert; read afterwards, they would include the new batch and
    // nothing would reach memory. With ids 9, 8, 7 arriving and 7 already stored, the reverse walk
    // below appends 8 and then 9.
    const auto stored = messageDAO_->storedMessageIDs(account);
    messageDAO_->insertMessageArrayByAccountNO(account, records);
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (stored.count((*record)["messageid"].integerValue()))
            continue;
        Value unread = *record;
        unread.set("isRead", "NO");
        dataArray_.push_back(std::move(unread));
    }
}

void MessageDataManager::updataMessageAtIndex(
    std::size_t index, const std::string& account, const Value& record)
{
    if (index >= dataArray_.size())
        return;
    dataArray_[index] = record;
    (void)messageDAO_->updataMessageByAccountNO(account, record["messageid"].integerValue(), record);
}

void MessageDataManager::updataMessage(const std::string& account, const Value& record)
{
    // The passed record supplies just the id, so a push payload will do; the entry's own fields
    // are kept and written back. A message absent from memory is not marked in its row either.
    const long long id = record["messageid"].integerValue();
    for (auto& entry : dataArray_) {
        if (entry["messageid"].integerValue() != id)
            continue;
        entry = messageMarkedRead(entry);
        (void)messageDAO_->updataMessageByAccountNO(account, id, entry);
        return;
    }
}

void MessageDataManager::updateSomeMessagesToReaded(const std::string& account)
{
    for (auto& entry : dataArray_) {
        const bool unread = entry["isRead"].isString() && entry["isRead"].string() == "NO";
        // "opttype" may come as text or as a number, so "1" and 1 both count.
        const bool plain = entry["opttype"].isString() ? entry["opttype"].string() == "1"
                                                       : entry["opttype"].integerValue() == 1;
        if (!unread || !plain || !messageNullLike(entry["messagecontent"]))
            continue;
        entry = messageMarkedRead(entry);
        (void)messageDAO_->updataMessageByAccountNO(account, entry["messageid"].integerValue(), entry);
    }
}

// The row goes first because its id is read from the entry that the erase removes.
void MessageDataManager::removeMessageAtIndex(std::size_t index, const std::string& account)
{
    if (index >= dataArray_.size())
        return;
    (void)messageDAO_->deletaMessageByAccountNO(account, dataArray_[index]["messageid"].integerValue());
    dataArray_.erase(dataArray_.begin() + static_cast<long>(index));
}

void MessageDataManager::removeAllMessagesByAccountID(const std::string& account)
{
    (void)messageDAO_->deletaMessageByAccountNO(account);
    dataArray_.clear();
}

void MessageDataManager::removeAllMessagesOverdued()
{
    (void)messageDAO_->deletaMessagesBefore(30);
}

std::optional<Value> MessageDataManager::messageAtIndex(std::size_t index, const std::string& account)
{
    if (index < dataArray_.size())
        return dataArray_[index];
    // An index past the list in memory triggers a reload, which replaces the list just when the
    // stored rows reach that index; otherwise memory stays as it was.
    auto rows = messageDAO_->getAllMessagesByAccountNo(account);
    if (index >= rows.size())
        return std::nullopt;
    dataArray_ = std::move(rows);
    return dataArray_[index];
}

const std::vector<Value>* MessageDataManager::allMessagesForAccountID(const std::string& account)
{
    if (account.empty() || account == "null" || account == "(null)")
        return nullptr;
    if (dataArray_.empty())
        synchronizeMemoryMessagesFromDatabase(account);
    return &dataArray_;
}

void MessageDataManager::synchronizeMemoryMessagesFromDatabase(const std::string& account)
{
    dataArray_ = messageDAO_->getAllMessagesByAccountNo(account);
}
