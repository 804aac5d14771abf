#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class KVBillDetailDTO;
class KVTransferOverInfoDTO;

namespace platform::ui {
class ViewController;
}

// The bill kinds whose detail query, re-issue and progress page belong to the feature that sells them
// (the card repayment, the campus card). That feature's hooks are installed at start by the app, so the
// bills feature does not depend on the features whose orders it lists. A kind without its hook is one
// the bills cannot ask: the services answer the busy message and no progress page opens. A query or
// re-issue answers exactly once, on the main thread; the caller's answer block decides whether anyone
// still waits for it. Main thread.
class KVBillKindHooks {
public:
    using DetailAnswer = std::function<void(bool result, const std::optional<std::string>& message,
        const std::shared_ptr<KVBillDetailDTO>& detail)>;
    using DetailQuery = std::function<void(const std::string& orderNo, DetailAnswer answer)>;
    // With the dictionary whose "orderInfo" goes to the cashier, or without it and a message.
    using ReissueAnswer = std::function<void(
        const std::optional<platform::Value>& orderInfo, const std::optional<std::string>& message)>;
    using Reissue = std::function<void(const std::string& orderNo, ReissueAnswer answer)>;
    using ProgressPage = std::function<std::shared_ptr<platform::ui::ViewController>(
        const std::shared_ptr<KVTransferOverInfoDTO>& overInfo, const std::string& payTypeSignCode)>;

    static void setDetailQuery(long billMode, DetailQuery query);
    static void setReissue(long billMode, Reissue reissue);
    static void setProgressPage(long billMode, ProgressPage page);
    // The installed hook of the kind, empty when there is none.
    static DetailQuery detailQuery(long billMode);
    static Reissue reissue(long billMode);
    static ProgressPage progressPage(long billMode);

    // A base for a hook's delegate to a feature service that holds its delegate weakly: made with the
    // answer, it keeps itself until it answers, once (every request answers once).
    template <class Delegate, class Answer> class Request : public Delegate {
    public:
        template <class Self> static std::shared_ptr<Self> make(Answer answer)
        {
            auto request = std::make_shared<Self>();
            request->answer_ = std::move(answer);
            request->self_ = request;
            return request;
        }

    protected:
        template <class... Args> void answer(Args&&... args)
        {
            auto keep = std::move(self_);
            auto pending = std::move(answer_);
            if (pending)
                pending(std::forward<Args>(args)...);
        }

    private:
        Answer answer_;
        std::shared_ptr<Request> self_;
    };
};
