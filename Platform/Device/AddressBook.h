#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

// One person of the address book: the name parts (absent when not filled in) and the phone
// numbers in stored order, each as the user typed it.
struct AddressBookPerson {
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::vector<std::string> phones;

    bool operator==(const AddressBookPerson&) const = default;
};

// The device's address book. A Linux machine has none, so its people come from a source the host or
// a test sets: a list in memory or a contacts file (JSON: a list of objects with "firstName",
// "lastName" and "phones", a list of texts). The file must be owner-only (no group or other
// permission bits); a file others may read is refused and reads as an empty book.
//
// As on the phone, people are read only after the user granted access: an opened book answers its
// access request on another thread, and yields nobody until the answer was "granted". What is read
// stays in memory with the caller; nothing of it is logged or written anywhere. Thread-safe.
class AddressBook {
public:
    // The process's standing with the book: nobody asked yet, or the answer of the last request
    // that was answered.
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized };
    static AuthorizationStatus authorizationStatus();

    // Opens the book; nullptr when the device has none to open (setAvailable(false)).
    static std::shared_ptr<AddressBook> create();

    // Asks for access. The completion runs once, on a thread of the global queue, never inside this
    // call; `granted` is the answer set with setAccessGranted().
    void requestAccess(std::function<void(bool granted)> completion);
    bool accessGranted() const;

    // The people in stored order; empty until access was granted, and when the source is missing or
    // unreadable. Reads the source at each call.
    std::vector<AddressBookPerson> allPeople() const;

    // Feeding the book (tests and the app host). A list replaces a file and the other way round.
    static void setPeople(std::vector<AddressBookPerson> people);
    static void setContactsFile(std::string path);
    // The user's answer to the access request (default: granted).
    static void setAccessGranted(bool granted);
    // Whether the device has an address book at all (default: yes).
    static void setAvailable(bool available);
    // An answer the user gave before (as after a request answered in an earlier run); it is also the
    // answer the next request gets. NotDetermined forgets it.
    static void setAuthorizationStatus(AuthorizationStatus status);
    // Back to the defaults: available, access granted, not yet asked, nobody in the book.
    static void reset();

    // Writes people as a contacts file, owner-only (0600). False when it cannot be written.
    [[nodiscard]] static bool writeContactsFile(
        const std::string& path, const std::vector<AddressBookPerson>& people);

private:
    AddressBook() = default;
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform::device
