#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class PanGestureRecognizer;
} // namespace platform::ui
class KVCustomSubTitleCell;
class KVTransferHistoryDTO;
class KVTansferAccountDTO;

class KVCustomSubTitleCellDelegate {
public:
    virtual ~KVCustomSubTitleCellDelegate() = default;
    // The row's new scroll permission: NO when a slide starts moving, YES when it ends unchanged.
    virtual void cellWillPan(bool isScrollEnable) { (void)isScrollEnable; }
    virtual void cellDidOpen(KVCustomSubTitleCell& cell) { (void)cell; }
    virtual void cellDidClose(KVCustomSubTitleCell& cell) { (void)cell; }
    virtual void leftButtonAction() { }
    virtual void rightButtonAction() { }
};

// A recent payee's row (a card or a wallet account) whose face slides left under the finger to reveal
// "转账历史" and "移除". A release opens the row when more than half the right button was revealed (more
// than the right button and half the left one to stay open), else it snaps back; a slide past both
// buttons opens it at once. The delegate hears opening, closing, the start of a slide and the taps.
// The notification "KVCustomSubTitleCell" whose object is a bool switches sliding on or off for all.
class KVCustomSubTitleCell : public platform::ui::TableViewCell,
                             public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr const char* kToggleNotification = "KVCustomSubTitleCell";
    static std::shared_ptr<KVCustomSubTitleCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~KVCustomSubTitleCell() override;

    void setDelegate(std::weak_ptr<KVCustomSubTitleCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void setTransferHistoryDTO(std::shared_ptr<KVTransferHistoryDTO> card);
    void setTransferAccountDTO(std::shared_ptr<KVTansferAccountDTO> account);

    const std::shared_ptr<platform::ui::View>& myContentView() const { return myContentView_; }
    const std::shared_ptr<platform::ui::ImageView>& myImageview() const { return myImageview_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailTitleLabel() const { return detailTitleLabel_; }
    const std::shared_ptr<platform::ui::Button>& leftButton() const { return leftButton_; }
    const std::shared_ptr<platform::ui::Button>& rightButton() const { return rightButton_; }
    const std::shared_ptr<platform::ui::PanGestureRecognizer>& panRecognizer() const
    {
        return panRecognizer_;
    }
    bool isOpen() const { return isOpen_; }
    bool isScrollEnable() const { return isScrollEnable_; }
    double xOffset() const { return xOffset_; }
    double buttonTotalWidth() const;

    // The slide by the pan's horizontal translation, as the recognizer reports it.
    void panBegan(double translationX);
    void panChanged(double translationX);
    void panEnded();

    // "%@  尾号%@" of a card row, the bank cut to 14 characters.
    static std::string cardDetail(const std::string& bankName, const std::string& cardNumber);

    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::ui::GestureRecognizer&, platform::ui::GestureRecognizer&) override
    {
        return true;
    }

protected:
    KVCustomSubTitleCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();
    void panThisCell(platform::ui::GestureRecognizer& recognizer);
    void setConstraintsToShowAllButtons(bool animated, bool notifyDelegateDidOpen);
    void resetConstraintContstantsToZero(bool animated, bool notifyDelegateDidClose);
    void setMyContentViewFrame(bool animated, double x);
    void setScrollEnable(bool enable);

    std::weak_ptr<KVCustomSubTitleCellDelegate> delegate_;
    std::shared_ptr<platform::ui::View> myContentView_;
    std::shared_ptr<platform::ui::ImageView> bgImageview_;
    std::shared_ptr<platform::ui::ImageView> bankBgImageview_;
    std::shared_ptr<platform::ui::ImageView> myImageview_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailTitleLabel_;
    std::shared_ptr<platform::ui::Button> leftButton_;
    std::shared_ptr<platform::ui::Button> rightButton_;
    std::shared_ptr<platform::ui::PanGestureRecognizer> panRecognizer_;
    std::shared_ptr<KVTransferHistoryDTO> transferHistoryDTO_;
    std::shared_ptr<KVTansferAccountDTO> transferAccountDTO_;
    double panStartX_ = 0;
    bool isOpen_ = false;
    double xOffset_ = 0;
    bool isScrollEnable_ = true;
    platform::ObserverToken toggleObserver_ {};
};
