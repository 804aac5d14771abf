#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

#include <memory>
#include <string>
#include <vector>

class LifePayHistoryDTO;
class LifePayServiceDTO;

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The bill form: the city (the located one preselected), the paying company, the account number and
// the company's extra fields; "下一步" checks them, queries the bill and opens the payment information.
class PayServiceNewViewController : public CommonViewController,
                                    public WaterElectricityGasServiceDelegate,
                                    public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kNoRegionText = "请选择缴费城市";
    static constexpr const char* kNoCompanyText = "请选择缴费单位";
    static constexpr const char* kNoReaderText = "无法获取扫描码，请手动输入";
    static constexpr const char* kNoAgreementText = "请您确认是否同意《缴费服务协议》然后继续";

    static std::shared_ptr<PayServiceNewViewController> initWithPayType(int payType);
    // Pre-filled from a saved account: its type, city, company and account number.
    static std::shared_ptr<PayServiceNewViewController> initWithHistoryDto(
        const std::shared_ptr<LifePayHistoryDTO>& history);
    // The type code of a bill type: "0%d" of payType + 1.
    static std::string typeCodeOf(int payType);
    // The stored city whose name contains the located name or is contained in it; none for an empty name.
    static std::optional<platform::Value> locatedCity(
        const std::optional<platform::Value>& citySet, const std::optional<std::string>& located);

    int payType() const { return payType_; }
    const std::shared_ptr<LifePayServiceDTO>& lifePayServiceDTO() const { return lifePayServiceDTO_; }
    const std::shared_ptr<platform::ui::Label>& payRegionLabel() const { return payRegionLabel_; }
    const std::shared_ptr<platform::ui::Button>& payCompanyBtn() const { return payCompanyBtn_; }
    const std::shared_ptr<platform::ui::TextField>& payAccountTextField() const
    {
        return payAccountTextField_;
    }
    const std::shared_ptr<platform::ui::Button>& goReadBtn() const { return goReadBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextStepBtn() const { return nextStepBtn_; }
    const std::vector<std::shared_ptr<platform::ui::TextField>>& ext1TextFields() const
    {
        return ext1TextFields_;
    }
    bool isAgreeProtocol() const { return isAgreeProtocol_; }

    void openCityChoice();
    void gotoReadProtocol();
    void payNextHeadler();
    void goToReaderBtn();
    void rememberProtocol();
    void nextButtonCanPressed();

    void getCompanyListCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;
    void getFeeModeCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;
    void getAccountInfoCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;

    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

protected:
    PayServiceNewViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    WaterElectricityGasService& service();
    void getCompanyListRequest();
    void layoutForm();
    void showRequestFailure(double posY);
    bool hasRegion() const;
    bool hasCompany() const;
    bool extFieldsFilled() const;

    int payType_ = 0;
    std::shared_ptr<LifePayHistoryDTO> lifePayHistoryDto_;
    std::shared_ptr<LifePayServiceDTO> lifePayServiceDTO_;
    std::shared_ptr<WaterElectricityGasService> waterElecGasService_;
    bool isAgreeProtocol_ = true;
    bool isChooseCompany_ = false;
    std::shared_ptr<platform::ui::Label> payRegionLabel_;
    std::shared_ptr<platform::ui::Button> payCompanyBtn_;
    std::shared_ptr<platform::ui::TextField> payAccountTextField_;
    std::shared_ptr<platform::ui::Button> goReadBtn_;
    std::shared_ptr<platform::ui::Label> messageLabel_;
    std::shared_ptr<platform::ui::View> extArea_;
    std::vector<std::shared_ptr<platform::ui::TextField>> ext1TextFields_;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Button> rememberProtocolBtn_;
    std::shared_ptr<platform::ui::Button> nextStepBtn_;
};
