#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>
#include <string>

class FundHomeDTO;
namespace platform::ui {
class Button;
class GestureRecognizer;
class Label;
class ScrollView;
} // namespace platform::ui

// The held fund's content: yesterday's income, the holding with its available part, the accumulated
// income, the seven-day yield and the income of 10,000 units, the transfer buttons, the agreements link
// and the pay-fund switch. Every touch goes out through the two blocks with the element's tag:
//   1100 holding area, 1101 income area, 1102 yield area, 1103 per-10,000 area (taps);
//   1104 pay-fund switch, 1105 reminder, 1106 transfer out, 1107 transfer in, 1108 agreements,
//   1109 yesterday's income, 1110 the payment agreements (buttons).
class FundOpenView : public CommonView {
public:
    enum Tag {
        AllMoneyTag = 1100,
        AllIncomTag = 1101,
        SevenDayProfitTag = 1102,
        MillionIncomTag = 1103,
        SelectPayFundTag = 1104,
        ReminderTag = 1105,
        ExportTag = 1106,
        ImportTag = 1107,
        ProtocolTag = 1108,
        YesterdayIncomTag = 1109,
        PayProtocolTag = 1110,
    };
    static std::shared_ptr<FundOpenView> create(const platform::gfx::Rect& frame);

    // What the view shows of a record (kept apart from the view so tests can read it directly).
    struct Texts {
        std::string yesterday;
        double yesterdayFontSize = 50;
        std::string holding;
        bool availableHidden = true;
        std::string available;
        bool exportEnabled = false;
        bool importEnabled = true;
        std::string income;
        std::string sevenDayProfit;
        std::string millionIncom;
    };
    static Texts textsFor(const FundHomeDTO& record);
    // Whether a holding (fen text) is too big to buy more: 5,000,000.00 yuan or more.
    static bool holdingBlocksImport(const std::string& holdingFen);

    std::function<void(platform::ui::Button&)> fundOpenButtonTouchBlock;
    std::function<void(platform::ui::GestureRecognizer&)> fundOpenViewTouchBlock;

    bool isPayFundSelect() const { return isPayFundSelect_; }
    void setIsPayFundSelect(bool on);
    void updateFundInfo(const FundHomeDTO& record);

    const std::shared_ptr<platform::ui::Button>& yesterdayIncomBtn() const { return yesterdayIncomBtn_; }
    const std::shared_ptr<platform::ui::Button>& selectPayFundBtn() const { return selectPayFundBtn_; }
    const std::shared_ptr<platform::ui::Button>& reminderBtn() const { return reminderBtn_; }
    const std::shared_ptr<platform::ui::Button>& exportBtn() const { return exportBtn_; }
    const std::shared_ptr<platform::ui::Button>& importBtn() const { return importBtn_; }
    const std::shared_ptr<platform::ui::Button>& fundProtocol() const { return fundProtocol_; }
    const std::shared_ptr<platform::ui::Button>& payProtocol() const { return payProtocol_; }
    const std::shared_ptr<platform::ui::View>& allMoneyView() const { return allMoneyView_; }
    const std::shared_ptr<platform::ui::View>& allIncomView() const { return allIncomView_; }
    const std::shared_ptr<platform::ui::View>& sevenDayProfitView() const { return sevenDayProfitView_; }
    const std::shared_ptr<platform::ui::View>& millionIncom() const { return millionIncom_; }
    const std::shared_ptr<platform::ui::Label>& houldMoneyLabel() const { return houldMoneyLabel_; }
    const std::shared_ptr<platform::ui::Label>& canUseMoneyLabel() const { return canUseMoneyLabel_; }
    const std::shared_ptr<platform::ui::Label>& allIncomLabel() const { return allIncomLabel_; }
    const std::shared_ptr<platform::ui::Label>& sevenDayProfitLabel() const { return sevenDayProfitLabel_; }
    const std::shared_ptr<platform::ui::Label>& millionIncomLabel() const { return millionIncomLabel_; }
    const std::shared_ptr<platform::ui::ScrollView>& fundInfoScrollView() const
    {
        return fundInfoScrollView_;
    }

    void buttonTouched(platform::ui::Button& button);
    void viewTouched(platform::ui::GestureRecognizer& recognizer);

protected:
    explicit FundOpenView(const platform::gfx::Rect& frame);

private:
    void build();

    bool isPayFundSelect_ = false;
    std::shared_ptr<platform::ui::View> topBackView_;
    std::shared_ptr<platform::ui::Button> yesterdayIncomBtn_;
    std::shared_ptr<platform::ui::Button> selectPayFundBtn_;
    std::shared_ptr<platform::ui::Button> reminderBtn_;
    std::shared_ptr<platform::ui::View> allMoneyView_;
    std::shared_ptr<platform::ui::View> allIncomView_;
    std::shared_ptr<platform::ui::View> sevenDayProfitView_;
    std::shared_ptr<platform::ui::View> millionIncom_;
    std::shared_ptr<platform::ui::Label> houldMoneyLabel_;
    std::shared_ptr<platform::ui::Label> canUseMoneyLabel_;
    std::shared_ptr<platform::ui::Label> allIncomLabel_;
    std::shared_ptr<platform::ui::Label> sevenDayProfitLabel_;
    std::shared_ptr<platform::ui::Label> millionIncomLabel_;
    std::shared_ptr<platform::ui::Button> exportBtn_;
    std::shared_ptr<platform::ui::Button> importBtn_;
    std::shared_ptr<platform::ui::Button> fundProtocol_;
    std::shared_ptr<platform::ui::Button> payProtocol_;
    std::shared_ptr<platform::ui::ScrollView> fundInfoScrollView_;
};
