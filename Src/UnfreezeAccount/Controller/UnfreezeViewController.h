#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/CertificatePhoto/CertificatePhotoChooser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}
class UnfreezeView;

// "账户解冻": the holder of a frozen account photographs the appeal's documents and submits the appeal;
// the root of a modal flow the login opens with the appeal information.
class UnfreezeViewController : public CommonViewController, public CertificatePhotoChooser {
public:
    static constexpr const char* kClassName = "UnfreezeViewController";
    static constexpr const char* kPreparationFailed = "获取上传文件参数异常，请重试";
    static constexpr const char* kFileIDsMissing = "文件标识获取失败，请稍后再试。";
    static constexpr const char* kUploadFailed = "文件上传失败，请重新上传";
    static std::shared_ptr<UnfreezeViewController> create();
    static std::shared_ptr<UnfreezeViewController> initWithUnfreezeInfo(const platform::Value& info);
    static void registerClass();
    // The document names of the upload-failure tips.
    static std::string documentName(const std::string& code);

    const platform::Value& unfreezeInfoDic() const { return unfreezeInfoDic_; }
    void setUnfreezeInfoDic(platform::Value info) { unfreezeInfoDic_ = std::move(info); }
    const std::shared_ptr<UnfreezeView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
    long needFiles() const { return needFiles_; }
    const std::vector<std::string>& fileIDs() const { return fileIDs_; }

    void getFileIDs();
    void getImageServerURL();
    void showErrorAlrt();
    void adjustConfirmBtn();
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void uploadFiles();
    void sendAuditRequest();
    void getImageFinishedWithData(const platform::Data& data, int sourceType) override;

    // The table's delegate (CommonViewController is one).
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 200;
    }
    void willDisplayCell(
        platform::ui::TableView&, platform::ui::TableViewCell& cell, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    UnfreezeViewController();
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    std::shared_ptr<platform::ui::ViewController> photoHost() override { return sharedController(); }
    std::weak_ptr<CertificatePhotoChooser> weakChooser() override { return self(); }
    std::string noPhotoDeviceTip() const override;
    bool cameraIsDestructive() const override { return false; }

private:
    std::shared_ptr<UnfreezeViewController> self();
    std::string reportName() const;
    void closePage();
    void slotUploaded(int attempt, std::size_t row, bool succeeded, const std::string& message);
    void displayBusy(double seconds);
    void removeBusy();

    std::shared_ptr<UnfreezeView> contentView_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
    long needFiles_ = 0;
    long selectedRow_ = 0;
    std::vector<std::string> failedFiles_;
    std::vector<std::string> fileIDs_;
    std::map<std::string, platform::Data> imgDatas_;
    std::string imgServerURLStr_;
    platform::Value unfreezeInfoDic_;
    int attempt_ = 0;
    std::size_t reported_ = 0;
    bool busyShown_ = false;
    unsigned long busyTimer_ = 0;
};

// "提交成功": the appeal was received; "完成" closes the whole appeal flow.
class UploadSuccessViewController : public CommonViewController {
public:
    static std::shared_ptr<UploadSuccessViewController> create();
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
    void onConfirmBtnClicked();

protected:
    UploadSuccessViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::Button> confirmButton_;
};
