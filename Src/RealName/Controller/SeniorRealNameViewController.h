#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Data.h"
#include "Src/Global/CertificatePhoto/CertificatePhotoChooser.h"
#include "Src/RealName/View/CommonMonthYearDatePickerView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PersonalFilePreViewModel;
class SeniorRealNameView;
class SeniorRealNameViewModel;

namespace platform::gfx {
class Image;
}

// The certificate photo page: three photos of the identity card (front, back, held in hand) and the
// card's validity dates, sent as a senior real-name application, an appeal, a certificate update or a
// certificate kept on file, as the title says. The photos are uploaded together; the request goes once,
// after the third file identifier of an attempt, and a success goes on to the result page. Photos are
// held in memory only and dropped with the page.
class SeniorRealNameViewController : public CommonViewController,
                                     public CommonMonthYearDatePickerViewDelegate,
                                     public CertificatePhotoChooser {
public:
    static constexpr const char* kClassName = "SeniorRealNameViewController";
    static constexpr const char* kDatesOutOfOrder = "截止日期需晚于开始日期";
    static constexpr const char* kUploadFailed = "文件上传失败，请重新上传";
    static constexpr const char* kNoUploadAddress = "未获取到文件路径，请稍后重试。";
    static constexpr const char* kUploadAddressFailed = "未获取到文件标识，请稍后重试。";
    static std::shared_ptr<SeniorRealNameViewController> create(const std::string& title = "高级实名");
    static void registerClass();
    // The request kind of a title: 4 senior, 3 appeal, 5 certificate update, 2 keep on file.
    static int sendTypeForTitle(const std::string& title);

    bool isPushType() const { return isPushType_; }
    void setIsPushType(bool pushType) { isPushType_ = pushType; }
    int certificateSendType() const { return certificateSendType_; }
    const std::shared_ptr<CommonMonthYearDatePickerView>& pickviewStart();
    const std::shared_ptr<CommonMonthYearDatePickerView>& pickviewEnd();
    const std::string& miasUoloadFileUrl() const { return miasUoloadFileUrl_; }
    const std::string& startTime() const { return startTime_; }
    const std::string& endTime() const { return endTime_; }
    const std::string& sysCurrentTime() const { return sysCurrentTime_; }

    const std::shared_ptr<SeniorRealNameView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
    long needFiles() const { return needFiles_; }
    std::vector<std::shared_ptr<PersonalFilePreViewModel>> slots() const;
    const std::map<std::string, platform::Data>& imgDatas() const { return imgDatas_; }
    bool isOverlayShown() const { return overlayShown_; }
    // The default start date Done fills into an empty start field.
    virtual std::string defaultStartYear() const { return "2004"; }

    void getFileIDs();
    void CurrentTimeGetRequest();
    void adjustConfirmBtn();
    void onConfirmBtnClicked();
    void uploadFiles();
    void SeniorRealNameRequest();
    void displayOverFlowView(double seconds);
    void removeOverFlowView();
    // Rules of a picked photo for the row being filled; source 1 camera, 0 album.
    void getImageFinishedWithData(const platform::Data& data, int sourceType) override;
    void buttonBackToBankList();
    void backNavItemTapped() override;

    void pickerDidSelectMonth(
        const std::string& month, const std::string& year, const std::string& date) override;
    void pickerDidPressDone() override;
    void pickerDidPressCancel() override;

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
    explicit SeniorRealNameViewController(const std::string& title);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Whether the page puts its own back button up in a bank-card flow.
    virtual bool replacesBackInBankCardFlow() const { return true; }
    std::shared_ptr<platform::ui::ViewController> photoHost() override { return sharedController(); }
    std::weak_ptr<CertificatePhotoChooser> weakChooser() override { return self(); }
    std::string noPhotoDeviceTip() const override
    {
        return "您的设备不支持拍照也不支持相册功能，请换其他设备尝试。";
    }

private:
    std::shared_ptr<SeniorRealNameViewController> self();
    void leavePage();
    void resignDateField();
    void slotUploaded(int attempt, std::size_t row, bool succeeded, const std::string& message,
        const platform::Value& data);
    void textFieldEditingChange();
    std::string leaveName() const;

    std::shared_ptr<SeniorRealNameView> contentView_;
    std::shared_ptr<SeniorRealNameViewModel> viewModel_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
    long needFiles_ = 0;
    long selectedRow_ = 0;
    std::vector<std::string> failedFiles_;
    std::vector<std::string> sucessFiles_;
    std::vector<std::string> fileIDs_;
    std::map<std::string, platform::Data> imgDatas_;
    bool isPushType_ = false;
    int certificateSendType_ = 4;
    std::shared_ptr<CommonMonthYearDatePickerView> pickviewStart_;
    std::shared_ptr<CommonMonthYearDatePickerView> pickviewEnd_;
    std::string miasUoloadFileUrl_;
    std::string startTime_;
    std::string endTime_;
    std::string sysCurrentTime_;
    bool overlayShown_ = false;
    unsigned long overlayTimer_ = 0;
    int attempt_ = 0;
    std::size_t reported_ = 0;
    bool requested_ = false;
};

// The same page opened from a bank-card entry: it keeps the base back button in every flow and its
// default start date is 1 January 2005.
class SeniorRealNameFromClickBankCardViewController : public SeniorRealNameViewController {
public:
    static constexpr const char* kClassName = "SeniorRealNameFromClickBankCardViewController";
    static std::shared_ptr<SeniorRealNameFromClickBankCardViewController> create(
        const std::string& title = "高级实名");
    std::string defaultStartYear() const override { return "2005"; }

protected:
    explicit SeniorRealNameFromClickBankCardViewController(const std::string& title)
        : SeniorRealNameViewController(title)
    {
    }
    bool replacesBackInBankCardFlow() const override { return false; }
};
