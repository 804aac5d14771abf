#include "Src/UnfreezeAccount/Controller/UnfreezeViewController.h"

#include "KVCommonLibs/KVBase/Category/UIViewController+ContentTop.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/UnfreezeAccount/Model/UnfreezeDataManager.h"
#include "Src/UnfreezeAccount/Model/UnfreezeViewModel.h"
#include "Src/UnfreezeAccount/View/UnfreezeView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr double kUploadSecondsPerSlot = 30;
constexpr double kSubmitSeconds = 30;

std::shared_ptr<ui::Button> unfreezeWideButton(const gfx::Rect& frame, const std::string& title)
{
    auto button = ui::Button::create(frame);
    button->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"), ui::ControlStateNormal);
    button->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    button->setTitle(title, ui::ControlStateNormal);
    return button;
}

} // namespace

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::create()
{
    return std::shared_ptr<UnfreezeViewController>(new UnfreezeViewController());
}

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::initWithUnfreezeInfo(const Value& info)
{
    auto page = create();
    page->setUnfreezeInfoDic(info);
    return page;
}

void UnfreezeViewController::registerClass()
{
    KVPageClassRegistry::registerType<UnfreezeViewController>(kClassName, "", [] { return create(); });
}

UnfreezeViewController::UnfreezeViewController()
{
    setTitle("账户解冻");
}

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::self()
{
    return std::static_pointer_cast<UnfreezeViewController>(sharedController());
}

std::string UnfreezeViewController::documentName(const std::string& code)
{
    if (code == "PASSPORT")
        return "护照";
    const auto& titles = CertificateDocuments::titleTable();
    const auto found = titles.find(code);
    return found == titles.end() ? std::string() : found->second;
}

std::string UnfreezeViewController::noPhotoDeviceTip() const
{
    return "您的设备不支持拍照和相册功能，请换其他设备尝试。";
}

std::string UnfreezeViewController::reportName() const
{
    const auto& model = contentView_ ? contentView_->viewModel() : nullptr;
    return model && !model->uploadedFiles.empty() ? "普路摩-账户解冻-补充资料" : "普路摩-账户解冻-账户解冻";
}

void UnfreezeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<UnfreezeViewController> weak = self();
    auto cancel = ui::Button::create({ { 0, 0 }, { 44, 44 } });
    cancel->setTitle(std::string("取消"), ui::ControlStateNormal);
    cancel->setTitleColor(gfx::Color::whiteColor());
    cancel->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->onCancelBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(cancel));

    auto model = UnfreezeViewModel::viewModelWithObjects(unfreezeInfoDic_);
    needFiles_ = static_cast<long>(model->cellViewModels.size());
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // Laid under the navigation bar once the page has its place (viewDidLayoutSubviews).
    contentView_ = UnfreezeView::create({ { 0, 0 }, { screen.width, screen.height - 60 } });
    contentView_->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    contentView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
    contentView_->bindDataWithViewModel(model);
    view()->addSubview(contentView_);

    const auto bounds = view()->bounds();
    confirmButton_
        = unfreezeWideButton({ { 14, bounds.size.height - 51 }, { bounds.size.width - 28, 42 } }, "");
    confirmButton_->setAccessibilityIdentifier("unfreeze.confirm");
    confirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->onConfirmBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(confirmButton_);
    adjustConfirmBtn();

    getFileIDs();
    getImageServerURL();
}

void UnfreezeViewController::viewDidLayoutSubviews()
{
    CommonViewController::viewDidLayoutSubviews();
    if (!contentView_ || !confirmButton_)
        return;
    const auto bounds = view()->bounds();
    const double top = pageContentTop(*this);
    contentView_->setFrame(
        { { 0, top }, { bounds.size.width, std::max(0.0, bounds.size.height - 60 - top) } });
    confirmButton_->setFrame({ { 14, bounds.size.height - 51 }, { bounds.size.width - 28, 42 } });
}

void UnfreezeViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(reportName());
}

void UnfreezeViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection(reportName());
}

void UnfreezeViewController::adjustConfirmBtn()
{
    if (needFiles_ < 1) {
        confirmButton_->setAttributedTitle(std::nullopt, ui::ControlStateNormal);
        confirmButton_->setAttributedTitle(std::nullopt, ui::ControlStateDisabled);
        confirmButton_->setTitle(std::string("提交审核"), ui::ControlStateNormal);
        confirmButton_->setEnabled(true);
        return;
    }
    gfx::TextAttributes white;
    white.foregroundColor = gfx::Color::whiteColor();
    white.font = gfx::Font::systemFontOfSize(17);
    gfx::TextAttributes dark = white;
    dark.foregroundColor = gfx::Color::fromHex(0x353D44);
    gfx::AttributedString title("还需上传 ", white);
    title.append(std::to_string(needFiles_), dark);
    title.append(" 张照片", white);
    confirmButton_->setAttributedTitle(title, ui::ControlStateNormal);
    confirmButton_->setAttributedTitle(title, ui::ControlStateDisabled);
    confirmButton_->setEnabled(false);
}

void UnfreezeViewController::getFileIDs()
{
    std::weak_ptr<UnfreezeViewController> weak = self();
    UnfreezeDataManager::getFileID(
        needFiles_,
        [weak](bool succeeded, const Value& ids) {
            auto page = weak.lock();
            if (!page)
                return;
            if (!succeeded || !ids.isDictionary() || ids.dictionaryItems().empty()) {
                page->showErrorAlrt();
                return;
            }
            for (const auto& [key, value] : ids.dictionaryItems()) {
                (void)key;
                if (value.isString())
                    page->fileIDs_.push_back(value.string());
            }
        },
        [weak](long, const std::string&) {
            if (auto page = weak.lock())
                page->showErrorAlrt();
        });
}

void UnfreezeViewController::getImageServerURL()
{
    std::weak_ptr<UnfreezeViewController> weak = self();
    UnfreezeDataManager::getImageServer(
        [weak](bool succeeded, const std::string& url, const std::string&) {
            auto page = weak.lock();
            if (!page)
                return;
            if (succeeded && !url.empty())
                page->imgServerURLStr_ = url;
            else
                page->showErrorAlrt();
        },
        [weak](long, const std::string&) {
            if (auto page = weak.lock())
                page->showErrorAlrt();
        });
}

void UnfreezeViewController::showErrorAlrt()
{
    std::weak_ptr<UnfreezeViewController> weak = self();
    auto alert = BBAlertView::initWithTitle(
        std::nullopt, std::string(kPreparationFailed), {}, std::string("确定"), std::nullopt);
    alert->setCancelBlock([weak] {
        if (auto page = weak.lock())
            page->closePage();
    });
    alert->show();
}

void UnfreezeViewController::closePage()
{
    removeBusy();
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void UnfreezeViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, const ui::IndexPath&)
{
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
}

void UnfreezeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    selectedRow_ = indexPath.row;
    beginChoosingPhoto();
}

void UnfreezeViewController::getImageFinishedWithData(const Data& data, int sourceType)
{
    const auto& model = contentView_->viewModel();
    if (!model || selectedRow_ < 0 || selectedRow_ >= static_cast<long>(model->cellViewModels.size()))
        return;
    auto& slot = model->cellViewModels[selectedRow_];
    const std::string* reserved
        = selectedRow_ < static_cast<long>(fileIDs_.size()) ? &fileIDs_[selectedRow_] : nullptr;
    bool firstPhoto = false;
    if (!fillSlot(*slot, data, sourceType, reserved, firstPhoto))
        return;
    if (firstPhoto) {
        --needFiles_;
        adjustConfirmBtn();
    }
    contentView_->refreshWithViewModel(model, { selectedRow_, 0 });
    imgDatas_[slot->fileCode] = data;
}

void UnfreezeViewController::onConfirmBtnClicked()
{
    if (needFiles_ > 0)
        return;
    const auto& slots = contentView_->viewModel()->cellViewModels;
    if (fileIDs_.size() != slots.size() || imgDatas_.size() != slots.size()) {
        presentSheet(sharedController(), kFileIDsMissing);
        return;
    }
    if (imgServerURLStr_.empty()) {
        presentSheet(sharedController(), UnfreezeDataManager::kAddressRefused);
        return;
    }
    uploadFiles();
}

void UnfreezeViewController::uploadFiles()
{
    failedFiles_.clear();
    reported_ = 0;
    const int attempt = ++attempt_;
    const auto& slots = contentView_->viewModel()->cellViewModels;
    displayBusy(kUploadSecondsPerSlot * static_cast<double>(slots.size()));
    std::weak_ptr<UnfreezeViewController> weak = self();
    for (std::size_t row = 0; row < slots.size(); ++row) {
        auto& slot = slots[row];
        // A photo chosen before the identifiers arrived takes its row's identifier now.
        if (slot->fileID.empty() && row < fileIDs_.size())
            slot->fileID = fileIDs_[row];
        const auto found = imgDatas_.find(slot->fileCode);
        UnfreezeDataManager::uploadImageTo(
            imgServerURLStr_, found == imgDatas_.end() ? Data() : found->second, slot->fileID, slot->fileType,
            [weak, attempt, row](bool succeeded, const std::string& message) {
                if (auto page = weak.lock())
                    page->slotUploaded(attempt, row, succeeded, message);
            },
            [weak, attempt, row](long, const std::string& message) {
                if (auto page = weak.lock())
                    page->slotUploaded(attempt, row, false, message);
            });
    }
}

void UnfreezeViewController::slotUploaded(
    int attempt, std::size_t row, bool succeeded, const std::string& message)
{
    const auto& slots = contentView_->viewModel()->cellViewModels;
    // An answer of an earlier attempt no longer counts.
    if (attempt != attempt_ || row >= slots.size())
        return;
    if (!succeeded) {
        const std::string code = slots[row]->fileCode;
        presentSheet(sharedController(), documentName(code) + "上传失败\n原因：" + message,
            100 + 100 * static_cast<double>(row), false);
        if (std::find(failedFiles_.begin(), failedFiles_.end(), code) == failedFiles_.end())
            failedFiles_.push_back(code);
    }
    if (++reported_ < slots.size())
        return;
    if (failedFiles_.empty()) {
        sendAuditRequest();
        return;
    }
    removeBusy();
    presentSheet(sharedController(), kUploadFailed);
}

void UnfreezeViewController::sendAuditRequest()
{
    const auto& model = contentView_->viewModel();
    Value files = Value::array();
    for (const auto& slot : model->cellViewModels)
        files.append(
            Value::dictionary({ { "code", slot->fileCode }, { "file", slot->fileID + "." + slot->fileType },
                { "added", UnfreezeDataManager::isAddedFile(slot->fileCode) ? "1" : "0" } }));
    for (const auto& [code, file] : model->uploadedFiles)
        files.append(Value::dictionary({ { "code", code }, { "file", file }, { "added", "0" } }));
    displayBusy(kSubmitSeconds);
    std::weak_ptr<UnfreezeViewController> weak = self();
    auto answered = [weak](bool succeeded, const std::string& message) {
        auto page = weak.lock();
        if (!page)
            return;
        page->removeBusy();
        if (succeeded) {
            if (auto navigation = page->navigationController())
                navigation->pushViewController(UploadSuccessViewController::create(), true);
            return;
        }
        presentSheet(page, message.empty() ? std::string(PayPasswordRequest::kUnknownError) : message);
    };
    UnfreezeDataManager::sendFileInformations(files, model->accountNo, answered,
        [answered](long, const std::string& message) { answered(false, message); });
}

void UnfreezeViewController::onCancelBtnClicked()
{
    const auto& model = contentView_ ? contentView_->viewModel() : nullptr;
    if (!model || needFiles_ == static_cast<long>(model->cellViewModels.size())) {
        closePage();
        return;
    }
    std::weak_ptr<UnfreezeViewController> weak = self();
    auto alert
        = BBAlertView::initWithStyle(0, std::nullopt, Bundle::main().localizedString("confirmToQuitUnfreeze"),
            nullptr, {}, std::string("确定"), std::string("取消"));
    alert->setCancelBlock([weak] {
        if (auto page = weak.lock())
            page->closePage();
    });
    alert->show();
}

void UnfreezeViewController::displayBusy(double seconds)
{
    removeBusy();
    busyShown_ = true;
    // The indicator's own limit lies past ours, so ours is the one that ends it.
    displayOverFlowActivityView(sharedController(), "", seconds + 1);
    std::weak_ptr<UnfreezeViewController> weak = self();
    busyTimer_ = RunLoop::main().addTimer(seconds, false, [weak] {
        if (auto page = weak.lock()) {
            page->busyTimer_ = 0;
            page->removeBusy();
        }
    });
}

void UnfreezeViewController::removeBusy()
{
    if (busyTimer_) {
        RunLoop::main().cancelTimer(busyTimer_);
        busyTimer_ = 0;
    }
    if (busyShown_)
        removeOverFlowActivityView(sharedController());
    busyShown_ = false;
}

std::shared_ptr<UploadSuccessViewController> UploadSuccessViewController::create()
{
    return std::shared_ptr<UploadSuccessViewController>(new UploadSuccessViewController());
}

UploadSuccessViewController::UploadSuccessViewController()
{
    setTitle("提交成功");
}

void UploadSuccessViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    const double width = view()->bounds().size.width;
    auto scroll = ui::ScrollView::create(view()->bounds());
    scroll->setAlwaysBounceVertical(true);
    scroll->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    view()->addSubview(scroll);
    // The page runs under the navigation bar; its content starts below it, as on the other pages.
    constexpr double top = 64;
    auto header = ui::ImageView::create({ { 0, top }, { width, 112 } });
    header->setImage(gfx::Image::imageNamed("payServiceTop_background"));
    header->setBackgroundColor(gfx::Color::whiteColor());
    scroll->addSubview(header);

    auto icon = gfx::Image::imageNamed("KVRegistesuccess_icon");
    const gfx::Size iconSize = icon ? icon->size() : gfx::Size { 48, 48 };
    auto makeLabel = [&](const std::string& text, double size, unsigned rgb) {
        auto label = ui::Label::create({ { 0, 0 }, { 0, 0 } });
        label->setText(text);
        label->setFont(gfx::Font::systemFontOfSize(size));
        label->setTextColor(gfx::Color::fromHex(rgb));
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setNumberOfLines(0);
        const auto measured = label->sizeThatFits({ width - 30 - 14, 2000 });
        label->setFrame({ { 0, 0 }, measured });
        return label;
    };
    auto title = makeLabel("资料已成功上传", 16, 0x353D44);
    auto detail = makeLabel("我们会在三个工作日内审核完毕", 13, 0x909090);
    const double widest = std::max(title->frame().size.width, detail->frame().size.width);
    auto iconView = ui::ImageView::create({ { (width - widest - iconSize.width - 14) / 2, 32 }, iconSize });
    iconView->setImage(icon);
    header->addSubview(iconView);
    const double textX = iconView->frame().origin.x + iconSize.width + 14;
    title->setFrame(
        { { textX, 32 + (iconSize.height - title->frame().size.height) / 2 }, title->frame().size });
    detail->setFrame(
        { { textX, title->frame().origin.y + title->frame().size.height + 10 }, detail->frame().size });
    header->addSubview(title);
    header->addSubview(detail);

    confirmButton_ = unfreezeWideButton({ { 14, top + 112 + 40 }, { width - 28, 42 } }, "完成");
    std::weak_ptr<UploadSuccessViewController> weak
        = std::static_pointer_cast<UploadSuccessViewController>(sharedController());
    confirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->onConfirmBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    scroll->addSubview(confirmButton_);
}

void UploadSuccessViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The appeal page cannot be reached again.
    navigationItem()->setHidesBackButton(true);
}

void UploadSuccessViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection("普路摩-账户解冻-提交成功");
}

void UploadSuccessViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection("普路摩-账户解冻-提交成功");
}

void UploadSuccessViewController::onConfirmBtnClicked()
{
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}
