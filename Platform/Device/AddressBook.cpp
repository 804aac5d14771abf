/*
 * Plays the device's address book from one process-wide source that every opened book shares.
 * Access has two levels: the source holds the answer to give and the last status, while each book
 * holds its own grant, set when its request is answered. allPeople() checks that grant first and
 * then copies the list in memory or reads the contacts file afresh. The source's mutex is not
 * recursive, so it is released before file reading and before a completion runs.
 */
#include "Platform/Device/AddressBook.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"

#include <sys/stat.h>

#include <atomic>
#include <mutex>

namespace platform::device {

namespace {

// The mutex guards all the other fields. accessGranted is the answer the next request will get;
// status is what authorizationStatus() reports, so the two may differ until a request is answered.
struct Source {
    std::mutex mutex;
    bool available = true;
    bool accessGranted = true;
    AddressBook::AuthorizationStatus status = AddressBook::AuthorizationStatus::NotDetermined;
    bool fromFile = false;
    std::vector<AddressBookPerson> people;
    std::string contactsFile;
};

Source& source()
{
    static Source* shared = new Source; // lives for the process, like the system's book
    return *shared;
}

std::optional<std::string> textOf(const Value& value)
{
    return platform::presentString(value);
}

std::vector<AddressBookPerson> readContactsFile(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // The mask covers all group and other bits: 0640 leaves 040 and is refused, 0600 leaves 0 and
    // passes. The check comes before the contents are read.
    if ((info.st_mode & 077) != 0) {
        PLATFORM_LOG_WARNING("the contacts file may be read by others; it is not read");
        return {};
    }
    auto contents = FileManager::contentsAtPath(path);
    if (!contents)
        return {};
    auto list = Value::fromJSON(*contents);
    if (!list || !list->isArray()) {
        PLATFORM_LOG_WARNING("the contacts file is no list of people");
        return {};
    }
    std::vector<AddressBookPerson> people;
    // Damage is skipped piece by piece: an entry that is no object is left out, and a phone that
    // is no text is dropped while its person stays, even without a name.
    for (const Value& entry : list->arrayItems()) {
        if (!entry.isDictionary())
            continue;
        AddressBookPerson person;
        person.firstName = textOf(entry["firstName"]);
        person.lastName = textOf(entry["lastName"]);
        for (const Value& phone : entry["phones"].arrayItems()) {
            if (phone.isString())
                person.phones.push_back(phone.string());
        }
        people.push_back(std::move(person));
    }
    return people;
}

} // namespace

// The grant of one book. It is atomic because a global queue thread writes it while others may
// read it.
struct AddressBook::State {
    std::atomic<bool> granted { false };
};

std::shared_ptr<AddressBook> AddressBook::create()
{
    {
        std::lock_guard lock(source().mutex);
        if (!source().available)
            return nullptr;
    }
    std::shared_ptr<AddressBook> book(new AddressBook);
    book->state_ = std::make_shared<State>();
    return book;
}

void AddressBook::requestAccess(std::function<void(bool granted)> completion)
{
    bool answer;
    {
        std::lock_guard lock(source().mutex);
        // The answer is fixed at the time of the call; a later setAccessGranted() affects later
        // requests only.
        answer = source().accessGranted;
    }
    // The block holds the state and not the book, so the book may be released before the answer
    // arrives.
    auto state = state_;
    DispatchQueue::global().async([state, answer, completion = std::move(completion)] {
        {
            std::lock_guard lock(source().mutex);
            source().status = answer ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        }
        // The status and the grant are both set before the completion, which can therefore call
        // allPeople() at once. The lock is already released, so it may also call methods that take
        // it.
        state->granted = answer;
        if (completion)
            completion(answer);
    });
}

bool AddressBook::accessGranted() const
{
    return state_->granted;
}

AddressBook::AuthorizationStatus AddressBook::authorizationStatus()
{
    std::lock_guard lock(source().mutex);
    return source().status;
}

void AddressBook::setAuthorizationStatus(AuthorizationStatus status)
{
    std::lock_guard lock(source().mutex);
    source().status = status;
    // Denied or Authorized also becomes the next request's answer. Books already open keep the
    // grant they have.
    if (status != AuthorizationStatus::NotDetermined)
        source().accessGranted = status == AuthorizationStatus::Authorized;
}

std::vector<AddressBookPerson> AddressBook::allPeople() const
{
    // This is the book's own grant: even with the status at Authorized, a new book yields nobody
    // until its own request was answered.
    if (!state_->granted)
        return {};
    std::string file;
    {
        std::lock_guard lock(source().mutex);
        if (!source().fromFile)
            return source().people;
        // Only the path is copied under the lock; the file is read after it is released, so a slow
        // read does not hold up other callers.
        file = source().contactsFile;
    }
    return readContactsFile(file);
}

void AddressBook::setPeople(std::vector<AddressBookPerson> people)
{
    std::lock_guard lock(source().mutex);
    source().people = std::move(people);
    source().fromFile = false;
    source().contactsFile.clear();
}

void AddressBook::setContactsFile(std::string path)
{
    std::lock_guard lock(source().mutex);
    source().contactsFile = std::move(path);
    source().fromFile = true;
    source().people.clear();
}

void AddressBook::setAccessGranted(bool granted)
{
    std::lock_guard lock(source().mutex);
    source().accessGranted = granted;
}

void AddressBook::setAvailable(bool available)
{
    std::lock_guard lock(source().mutex);
    source().available = available;
}

void AddressBook::reset()
{
    // Resets the source only; a book that was granted access stays granted and now reads an empty
    // list.
    std::lock_guard lock(source().mutex);
    source().available = true;
    source().accessGranted = true;
    source().status = AuthorizationStatus::NotDetermined;
    source().fromFile = false;
    source().people.clear();
    source().contactsFile.clear();
}

bool AddressBook::writeContactsFile(const std::string& path, const std::vector<AddressBookPerson>& people)
{
    Value list = Value::array();
    for (const auto& person : people) {
        Value entry = Value::dictionary();
        // An absent name gets no key at all, while an empty one is written as empty text.
        if (person.firstName)
            entry.set("firstName", *person.firstName);
        if (person.lastName)
            entry.set("lastName", *person.lastName);
        Value phones = Value::array();
        for (const auto& phone : person.phones)
            phones.append(phone);
        entry.set("phones", std::move(phones));
        list.append(std::move(entry));
    }
    // The mode 0600 has no group or other bits, which readContactsFile() requires.
    return static_cast<bool>(FileManager::writeAtomically(path, std::string_view(list.toJSON()), 0600));
}

} // namespace platform::device
