#pragma once

#include "Platform/UI/ViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class KVHomeHotItemView;
class KVHomeItemDTO;
class KVItemDealModel;

// The home tab's first page until the home feature replaces it: signed out it offers "登录" (the
// login entry of the page), signed in it shows the masked login name and the balance in yuan. Below,
// the home item grid with the default items dispatches taps as the home page does (its last tile
// "全部应用" opens the all-apps page); the seen corner marks are read from the database when it
// loads. It follows LOGIN_OK_MESSAGE and LOGOUT_OK. Main thread.
class KVHomeViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<KVHomeViewController> create();
    ~KVHomeViewController() override;

    // Called once after the first unlock of the process.
    void gestureWindowDidHide();
    bool didSeeGestureWindowHide() const { return gestureWindowDidHide_; }
    // The red dot of the header; hidden until push handling lights it.
    const std::shared_ptr<platform::ui::ImageView>& headerRedImageView();
    // Stores where the page goes next (1 an order list of the object's kind, 2 an order's detail) and
    // the object; the order pages open it once they are built.
    void pushToWhere(int destination, const platform::Value& object);
    int pendingDestination() const { return pendingDestination_; }
    const platform::Value& pendingObject() const { return pendingObject_; }
    // Brings the page up to date with the session.
    void refreshSession();

    // A phone number keeps its first 3 and last 2 of 11 characters around "******"; an e-mail keeps two
    // characters, "***" and the last character before "@"; other names are shown as they are.
    static std::string maskedLoginName(const std::string& name);

protected:
    KVHomeViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void loginTapped();
    void itemTapped(const KVHomeItemDTO& item);

    std::shared_ptr<platform::ui::ImageView> headerRedImageView_;
    std::shared_ptr<platform::ui::Button> loginButton_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> balanceLabel_;
    std::shared_ptr<KVHomeHotItemView> itemView_;
    std::shared_ptr<KVItemDealModel> itemDealModel_;
    std::vector<platform::ObserverToken> observers_;
    bool gestureWindowDidHide_ = false;
    int pendingDestination_ = 0;
    platform::Value pendingObject_;
};
