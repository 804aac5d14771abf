#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

class KVRedPaperDetailDTO;
class ZDProgressView;
namespace platform::ui {
class Label;
}

// The detail page's summary card: the task's kind, theme, the share and the most one can get, the
// secret code, the launcher, and a bar of the people joined ("%ld/%ld人") or of the time task's packets.
class KVRedPaperDetailHeadView : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperDetailHeadView> initWithFrame(
        const platform::gfx::Rect& frame, const KVRedPaperDetailDTO& dto);

    const std::string& strAssignmentMoney() const { return strAssignmentMoney_; }
    const std::shared_ptr<platform::ui::Label>& labType() const { return labType_; }
    const std::shared_ptr<platform::ui::Label>& labTitle() const { return labTitle_; }
    const std::shared_ptr<platform::ui::Label>& labCode() const { return labCode_; }
    const std::shared_ptr<ZDProgressView>& progressView() const { return progress_; }

protected:
    explicit KVRedPaperDetailHeadView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build(const KVRedPaperDetailDTO& dto);

    std::string strAssignmentMoney_;
    std::shared_ptr<platform::ui::Label> labType_;
    std::shared_ptr<platform::ui::Label> labTitle_;
    std::shared_ptr<platform::ui::Label> labCode_;
    std::shared_ptr<ZDProgressView> progress_;
};
