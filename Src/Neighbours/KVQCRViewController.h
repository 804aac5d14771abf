#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <functional>
#include <memory>

// The card-recognition camera page, until its feature is built: titled by its type (1 "扫描银行卡",
// 2 "扫描身份证"); it holds the result block and, when a recognition is delivered (deliver()), calls
// it with the result dictionary and goes back by itself, as the real page does.
class KVQCRViewController : public KVNamedPage {
public:
    static constexpr const char* kClassName = "KVQCRViewController";
    using Result = std::function<void(const platform::Value& result)>;
    static std::shared_ptr<KVQCRViewController> create();

    long type() const { return type_; }
    void setType(long type);
    void receiveObject(Result block) { result_ = std::move(block); }
    // A recognition: {"InputType": "bankCard_Type", "CardNumber": ...} or {"InputType":
    // "identityCard_type", "InputNameStr": ..., "InputIdNoStr": ...}.
    void deliver(const platform::Value& result);

protected:
    KVQCRViewController();

private:
    long type_ = 1;
    Result result_;
};
