/*
 * Tests the address book with people supplied by the tests, either in memory through setPeople or
 * as a JSON contacts file. People, status and the scripted answer are static in AddressBook and so
 * shared by all books, which is why the fixture resets them around each test. A test sets that
 * state, opens a book with create, waits for the answer to an access request with ask, and then
 * reads allPeople, which stays empty until access is granted.
 */
#include "Platform/Device/AddressBook.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using platform::device::AddressBook;
using platform::device::AddressBookPerson;

namespace {

class AddressBookTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The state outlives a test, so it is cleared here against whatever ran before and again
        // in TearDown for whatever runs next.
        AddressBook::reset();
    }
    void TearDown() override
    {
        AddressBook::reset();
        PlatformTest::TearDown();
    }

    struct Answer {
        bool granted = false;
        std::thread::id thread;
    };

    // Turns the callback into a plain return value by blocking until it has run. The answer must
    // therefore come from another thread; one delivered through the calling thread would never
    // arrive.
    static Answer ask(AddressBook& book)
    {
        std::promise<Answer> promise;
        auto future = promise.get_future();
        book.requestAccess([&promise](bool granted) {
            promise.set_value({ granted, std::this_thread::get_id() });
        });
        return future.get();
    }

    // A null name leaves the optional unset, which is not the same as an empty name.
    static AddressBookPerson person(const char* last, const char* first, std::vector<std::string> phones)
    {
        AddressBookPerson p;
        if (last)
            p.lastName = last;
        if (first)
            p.firstName = first;
        p.phones = std::move(phones);
        return p;
    }
};

TEST_F(AddressBookTest, PeopleOnlyAfterAccessWasGranted)
{
    AddressBook::setPeople({ person("张", "三", { "13812345678" }), person(nullptr, "Tom", {}) });
    auto book = AddressBook::create();
    ASSERT_TRUE(book);
    // The people are already in place, so the empty list is due to the missing permission alone.
    EXPECT_TRUE(book->allPeople().empty());
    EXPECT_FALSE(book->accessGranted());

    const Answer answer = ask(*book);
    EXPECT_TRUE(answer.granted);
    EXPECT_NE(answer.thread, std::this_thread::get_id()); // answered on another thread
    ASSERT_EQ(book->allPeople().size(), 2u);
    EXPECT_EQ(book->allPeople()[0], person("张", "三", { "13812345678" }));
    EXPECT_FALSE(book->allPeople()[1].lastName.has_value());
}

TEST_F(AddressBookTest, DeniedAccessYieldsNobody)
{
    AddressBook::setPeople({ person("张", "三", { "13812345678" }) });
    // Scripts the answer to the next request. It does not change the current status, which stays
    // undetermined until a request is made.
    AddressBook::setAccessGranted(false);
    auto book = AddressBook::create();
    ASSERT_TRUE(book);
    EXPECT_FALSE(ask(*book).granted);
    EXPECT_FALSE(book->accessGranted());
    EXPECT_TRUE(book->allPeople().empty());
}

TEST_F(AddressBookTest, TheStatusIsNotDeterminedUntilARequestIsAnswered)
{
    using Status = AddressBook::AuthorizationStatus;
    struct Case {
        bool answer;
        Status after;
    };
    for (const Case c : { Case { true, Status::Authorized }, Case { false, Status::Denied } }) {
        // The first case leaves the status Authorized, so the second has to start from a reset.
        AddressBook::reset();
        AddressBook::setAccessGranted(c.answer);
        EXPECT_EQ(AddressBook::authorizationStatus(), Status::NotDetermined);
        auto book = AddressBook::create();
        ASSERT_TRUE(book);
        EXPECT_EQ(AddressBook::authorizationStatus(), Status::NotDetermined) << "opening asks nothing";
        EXPECT_EQ(ask(*book).granted, c.answer);
        EXPECT_EQ(AddressBook::authorizationStatus(), c.after);
    }
    // An earlier run's answer stands and is what the next request gets.
    AddressBook::reset();
    AddressBook::setAuthorizationStatus(Status::Denied);
    EXPECT_EQ(AddressBook::authorizationStatus(), Status::Denied);
    auto book = AddressBook::create();
    // After a reset a request is granted by default, as the first test shows. The refusal can only
    // come from the stored status.
    EXPECT_FALSE(ask(*book).granted);
    AddressBook::setAuthorizationStatus(Status::NotDetermined);
    EXPECT_EQ(AddressBook::authorizationStatus(), Status::NotDetermined);
}

TEST_F(AddressBookTest, NoBookToOpen)
{
    AddressBook::setAvailable(false);
    // An address book that is not available gives null, which is why the other tests assert the
    // book before they use it.
    EXPECT_EQ(AddressBook::create(), nullptr);
}

TEST_F(AddressBookTest, ContactsFileIsWrittenAndReadOwnerOnly)
{
    const std::string path = home() + "/contacts.json";
    // The second person has no name at all, and the numbers contain a space and a dash. Comparing
    // whole lists later shows that unset names stay unset and numbers are kept as typed.
    const std::vector<AddressBookPerson> people = { person("李", "雷", { "137 0000 0001", "0755-1234" }),
        person(nullptr, nullptr, { "13900000000" }) };
    ASSERT_TRUE(AddressBook::writeContactsFile(path, people));
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    AddressBook::setContactsFile(path);
    auto book = AddressBook::create();
    ASSERT_TRUE(ask(*book).granted);
    EXPECT_EQ(book->allPeople(), people);

    // Readable by others: refused.
    ASSERT_TRUE(platform::FileManager::setPosixPermissions(path, 0644).ok);
    // The same book, still granted, now answers nobody. The mode is thus checked when people are
    // read, not just when the book is opened.
    EXPECT_TRUE(book->allPeople().empty());
}

TEST_F(AddressBookTest, MissingOrMalformedFilesReadAsEmpty)
{
    AddressBook::setContactsFile(home() + "/none.json");
    auto book = AddressBook::create();
    // Access is granted even though the file does not exist; the missing file shows up only as an
    // empty list.
    ASSERT_TRUE(ask(*book).granted);
    EXPECT_TRUE(book->allPeople().empty());

    const std::string path = home() + "/bad.json";
    // Well-formed JSON of the wrong shape, an object in place of a list. It is written with mode
    // 0600 so that the permissions cannot be the cause of the empty result.
    ASSERT_TRUE(
        platform::FileManager::writeAtomically(path, std::string_view("{\"not\": \"a list\"}"), 0600).ok);
    AddressBook::setContactsFile(path);
    EXPECT_TRUE(book->allPeople().empty());
}

} // namespace
