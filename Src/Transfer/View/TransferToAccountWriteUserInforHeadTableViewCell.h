#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}
class KVTransferAccountWriteInfoDTO;

// The head of the fixed-payee transfer page: the payee's name with its first character hidden ("--"
// without a name) over the payee's account, both from the shared account form.
class TransferToAccountWriteUserInforHeadTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransferToAccountWriteUserInforHeadTableViewCell";
    static std::shared_ptr<TransferToAccountWriteUserInforHeadTableViewCell> create();

    const std::shared_ptr<platform::ui::Label>& userNameLb() const { return userNameLb_; }
    const std::shared_ptr<platform::ui::Label>& userAccountLb() const { return userAccountLb_; }
    KVTransferAccountWriteInfoDTO* accountWriteInfoDTO() const { return accountWriteInfoDTO_; }
    void setCell(const platform::ui::IndexPath& indexPath);

    // "*" and the name from its second character on; "--" when missing.
    static std::string maskedName(const std::string& name);

protected:
    TransferToAccountWriteUserInforHeadTableViewCell();
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<platform::ui::ImageView> faceImageView_;
    std::shared_ptr<platform::ui::Label> userNameLb_;
    std::shared_ptr<platform::ui::Label> userAccountLb_;
    KVTransferAccountWriteInfoDTO* accountWriteInfoDTO_ = nullptr;
};
