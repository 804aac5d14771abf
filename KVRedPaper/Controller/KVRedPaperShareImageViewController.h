#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareDTO.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class Button;
}

// The secret-code picture page: composes the picture of the task's code at every load and offers it to
// a chat friend ("051001") or the chat timeline ("051002") as a picture (thumbnail 100 x 100, JPEG 1.0).
// Every load saves the picture to the album; a failed save shows a tip.
// `fromWhereType`: 0 the launch success page, 1 the join success page, 2 the detail page.
class KVRedPaperShareImageViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperShareImageViewController> create();

    std::string sercetCode;
    KVRedPaperShareDTO shareDTO;
    long fromWhereType = 0;

    const std::shared_ptr<platform::gfx::Image>& shareImage() const { return shareImage_; }
    const std::shared_ptr<platform::ui::Button>& contactBtn() const { return contactBtn_; }
    const std::shared_ptr<platform::ui::Button>& friendBtn() const { return friendBtn_; }
    // The album's address of this load's copy, once saved.
    const std::optional<std::string>& savedAsset() const { return savedAsset_; }

    void redPaperHall();
    void contactBtnAction();
    void friendBtnAction();
    void weixinShare(const std::string& way);

protected:
    KVRedPaperShareImageViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::gfx::Image> shareImage_;
    std::shared_ptr<platform::ui::Button> contactBtn_;
    std::shared_ptr<platform::ui::Button> friendBtn_;
    std::optional<std::string> savedAsset_;
};
