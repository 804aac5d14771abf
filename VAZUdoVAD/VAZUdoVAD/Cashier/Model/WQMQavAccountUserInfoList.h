/*
 * Holds the account data the cashier reads from the server, as a plain value type that copies with
 * all its fields. It is filled by the constructor or field by field through the setters, with no
 * checks between fields, and toDictionary turns the current state back into JSON.
 */
#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The paying wallet account (one record, despite the name).
class WQMQavAccountUserInfoList {
public:
    // Leaves all texts unset, the flags false and the alias type 0; toDictionary then gives just
    // the two flags.
    WQMQavAccountUserInfoList() = default;
    explicit WQMQavAccountUserInfoList(const platform::Value& dictionary);

    // The text getters return references into this record: copy the value if it must outlive the
    // record or a later call of the setter.
    const std::optional<std::string>& accountNo() const { return accountNo_; }
    // Passing std::nullopt clears the text, and toDictionary then drops its key; an empty string
    // is still a set value and is written.
    void setAccountNo(std::optional<std::string> v) { accountNo_ = std::move(v); }
    const std::optional<std::string>& authFlag() const { return authFlag_; }
    void setAuthFlag(std::optional<std::string> v) { authFlag_ = std::move(v); }
    const std::optional<std::string>& custNo() const { return custNo_; }
    void setCustNo(std::optional<std::string> v) { custNo_ = std::move(v); }
    bool isActivate() const { return isActivate_; }
    void setIsActivate(bool activate) { isActivate_ = activate; }
    bool isFirstLogin() const { return isFirstLogin_; }
    void setIsFirstLogin(bool v) { isFirstLogin_ = v; }
    // A code, not a flag.
    const std::optional<std::string>& isFrozen() const { return isFrozen_; }
    void setIsFrozen(std::optional<std::string> v) { isFrozen_ = std::move(v); }
    const std::optional<std::string>& memberId() const { return memberId_; }
    void setMemberId(std::optional<std::string> v) { memberId_ = std::move(v); }
    const std::optional<std::string>& nickName() const { return nickName_; }
    void setNickName(std::optional<std::string> v) { nickName_ = std::move(v); }
    const std::optional<std::string>& userName() const { return userName_; }
    void setUserName(std::optional<std::string> v) { userName_ = std::move(v); }
    // 3 is a visitor account; 2 one whose userName is a phone number. Read only from a non-empty text.
    int aliasType() const { return aliasType_; }
    // Stores the number as given, with no range check.
    void setAliasType(int type) { aliasType_ = type; }
    bool isBindPhone() const { return isBindPhone_; }
    void setIsBindPhone(bool v) { isBindPhone_ = v; }

    // Not "aliasType" or "isBindPhone"; the two flags always, as booleans.
    platform::Value toDictionary() const;

private:
    std::optional<std::string> accountNo_;
    std::optional<std::string> authFlag_;
    std::optional<std::string> custNo_;
    bool isActivate_ = false;
    bool isFirstLogin_ = false;
    std::optional<std::string> isFrozen_;
    std::optional<std::string> memberId_;
    std::optional<std::string> nickName_;
    std::optional<std::string> userName_;
    // 0 stands both for a type that was not read and for a text that gave 0.
    int aliasType_ = 0;
    bool isBindPhone_ = false;
};
