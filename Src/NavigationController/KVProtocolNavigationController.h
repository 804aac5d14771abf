#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/NavigationController/KVAuthNavigationController.h"

#include <functional>
#include <memory>

class AddBankCardDelegate;
class CompleteInfoDelegate;
class FindComplexPayPasswordDelegate;
class FindSimplePayPasswordDelegate;
class RealNameDelegate;
class SeniorRealNameDelegate;
class TrustLoginDelegate;

// The navigation controller of a multi-page flow that one page starts (presenting it modally) and a
// page further down finishes: it carries the flow's data (`userInfo`, shared by all its pages) and one
// weak result delegate per kind of flow. The finishing page closes the flow and reports through the
// `report...` operations, which tell the delegate of that kind when it is still there and answers the
// operation. Protected pages pushed inside a flow still demand login. Main thread.
class KVProtocolNavigationController : public KVAuthNavigationController {
public:
    static std::shared_ptr<KVProtocolNavigationController> initWithRootViewController(
        std::shared_ptr<platform::ui::ViewController> root);
    // The back button of a flow's page: the page on top of a flow closes the whole flow (animated, no
    // report) and answers true; elsewhere it answers false and the caller pops.
    static bool closeFlowFromTop(platform::ui::ViewController& page);

    bool isPayPassword() const { return isPayPassword_; }
    void setIsPayPassword(bool payPassword) { isPayPassword_ = payPassword; }
    std::shared_ptr<CompleteInfoDelegate> completeInfoDelegate() const
    {
        return completeInfoDelegate_.lock();
    }
    void setCompleteInfoDelegate(std::weak_ptr<CompleteInfoDelegate> delegate)
    {
        completeInfoDelegate_ = std::move(delegate);
    }
    std::shared_ptr<RealNameDelegate> realNameDelegate() const { return realNameDelegate_.lock(); }
    void setRealNameDelegate(std::weak_ptr<RealNameDelegate> delegate)
    {
        realNameDelegate_ = std::move(delegate);
    }
    std::shared_ptr<SeniorRealNameDelegate> seniorRealNameDelegate() const
    {
        return seniorRealNameDelegate_.lock();
    }
    void setSeniorRealNameDelegate(std::weak_ptr<SeniorRealNameDelegate> delegate)
    {
        seniorRealNameDelegate_ = std::move(delegate);
    }
    std::shared_ptr<TrustLoginDelegate> trustLoginDelegate() const { return trustLoginDelegate_.lock(); }
    void setTrustLoginDelegate(std::weak_ptr<TrustLoginDelegate> delegate)
    {
        trustLoginDelegate_ = std::move(delegate);
    }
    std::shared_ptr<FindSimplePayPasswordDelegate> findSimplePayPasswordDelegate() const
    {
        return findSimplePayPasswordDelegate_.lock();
    }
    void setFindSimplePayPasswordDelegate(std::weak_ptr<FindSimplePayPasswordDelegate> delegate)
    {
        findSimplePayPasswordDelegate_ = std::move(delegate);
    }
    std::shared_ptr<FindComplexPayPasswordDelegate> findComplexPayPasswordDelegate() const
    {
        return findComplexPayPasswordDelegate_.lock();
    }
    void setFindComplexPayPasswordDelegate(std::weak_ptr<FindComplexPayPasswordDelegate> delegate)
    {
        findComplexPayPasswordDelegate_ = std::move(delegate);
    }
    std::shared_ptr<AddBankCardDelegate> addBankCardDelegate() const { return addBankCardDelegate_.lock(); }
    void setAddBankCardDelegate(std::weak_ptr<AddBankCardDelegate> delegate)
    {
        addBankCardDelegate_ = std::move(delegate);
    }
    // The flow's data; a new empty dictionary at creation.
    platform::Value& userInfo() { return userInfo_; }
    const platform::Value& userInfo() const { return userInfo_; }
    const std::function<void(bool)>& registerFinshedBlock() const { return registerFinshedBlock_; }
    void setRegisterFinshedBlock(std::function<void(bool)> block)
    {
        registerFinshedBlock_ = std::move(block);
    }

    // The end of a real-name flow, reported to the delegate "RealNameType" names: "PrimaryRealname" and
    // "PrimaryRealnameFromBankCardClicked" the real-name one, "completeAndPrimaryRealname" the
    // complete-information one, anything else (none included) the senior one.
    void reportRealNameResult(bool result, const platform::Value& data);
    void reportCompleteInfoResult(bool result, const platform::Value& data);
    void reportSeniorRealNameResult(bool result, const platform::Value& data);
    void reportTrustLoginResult(bool result);
    void reportFindSimplePayPasswordResult(bool result, const platform::Value& data);
    void reportFindComplexPayPasswordResult(bool result, const platform::Value& data);
    void reportAddBankCardResult(bool result, const platform::Value& data);

    static constexpr const char* kRealNameTypeKey = "RealNameType";
    static constexpr const char* kProtocolNavigationKey = "kProtocolNavigationKey";
    static constexpr const char* kPrimaryRealname = "PrimaryRealname";
    static constexpr const char* kPrimaryRealnameFromBankCardClicked = "PrimaryRealnameFromBankCardClicked";
    static constexpr const char* kCompleteAndPrimaryRealname = "completeAndPrimaryRealname";
    static constexpr const char* kSeniorRealNameType = "SeniorRealNameType";

protected:
    KVProtocolNavigationController() = default;
    void loadView() override;

private:
    std::shared_ptr<KVProtocolNavigationController> flow();

    bool isPayPassword_ = false;
    std::weak_ptr<CompleteInfoDelegate> completeInfoDelegate_;
    std::weak_ptr<RealNameDelegate> realNameDelegate_;
    std::weak_ptr<SeniorRealNameDelegate> seniorRealNameDelegate_;
    std::weak_ptr<TrustLoginDelegate> trustLoginDelegate_;
    std::weak_ptr<FindSimplePayPasswordDelegate> findSimplePayPasswordDelegate_;
    std::weak_ptr<FindComplexPayPasswordDelegate> findComplexPayPasswordDelegate_;
    std::weak_ptr<AddBankCardDelegate> addBankCardDelegate_;
    platform::Value userInfo_ = platform::Value::dictionary();
    std::function<void(bool)> registerFinshedBlock_;
};
