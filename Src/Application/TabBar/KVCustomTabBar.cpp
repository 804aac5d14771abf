#include "Src/Application/TabBar/KVCustomTabBar.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Src/Application/TabBar/KVTabBarDTO.h"
#include "Src/Application/TabBar/KVTabBarDataSource.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace {

gfx::Color kvTabBarRGB(int red, int green, int blue)
{
    return gfx::Color::colorWithRed(red / 255.0, green / 255.0, blue / 255.0);
}

KVCustomTabBar::EventRecorder& kvTabBarRecorder()
{
    static KVCustomTabBar::EventRecorder recorder;
    return recorder;
}

// A present text that is not the null object or empty; numbers and others count as absent.
bool kvTabBarText(const Value& entry, const char* key, std::string& text)
{
    const Value& value = entry[key];
    if (!value.isString() || value.string().empty())
        return false;
    text = value.string();
    return true;
}

} // namespace

std::shared_ptr<KVCustomTabBar> KVCustomTabBar::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<KVCustomTabBar> bar(new KVCustomTabBar(frame));
    bar->initSubViews();
    PLATFORM_LOG_VERBOSE("custom tab bar frame %.1f %.1f %.1f %.1f", frame.origin.x, frame.origin.y,
        frame.size.width, frame.size.height);
    return bar;
}

KVCustomTabBar::KVCustomTabBar(const gfx::Rect& frame)
    : View(frame)
    , dataSource_(std::make_shared<KVTabBarDataSource>())
{
    setBackgroundColor(gfx::Color::clearColor());
}

KVCustomTabBar::~KVCustomTabBar() = default;

void KVCustomTabBar::setEventRecorder(EventRecorder recorder)
{
    kvTabBarRecorder() = std::move(recorder);
}

void KVCustomTabBar::initSubViews()
{
    const auto size = frame().size;
    auto background = ui::ImageView::create({ { 0, 0 }, size });
    background->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(background);
    auto line = ui::View::create({ { 0, 0 }, { size.width, 0.5 } });
    line->setBackgroundColor(kvTabBarRGB(210, 210, 210));
    addSubview(line);

    const auto& records = dataSource_->dataArray;
    // The item width in single precision, as the bar always measured it.
    const float width = records.empty() ? 0.0f : static_cast<float>(size.width) / records.size();
    std::weak_ptr<KVCustomTabBar> weak = std::static_pointer_cast<KVCustomTabBar>(shared_from_this());
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto item = KVCustomTabbarItem::initWithFrame(
            { { width * i, 0.5 }, { width, size.height - 0.5 } }, records[i], static_cast<long>(i));
        item->setDelegate(std::weak_ptr<KVCustomTabBarItemDelegate>(weak.lock()));
        addSubview(item);
        tabbarItems_.push_back(item);
    }
    if (!tabbarItems_.empty()) {
        selectedItem_ = tabbarItems_.front();
        tabbarItems_.front()->tabButton()->setSelected(true);
    }
}

void KVCustomTabBar::didMoveToSuperview()
{
    if (!tabbarItems_.empty())
        setSelectedItem(tabbarItems_.front());
}

void KVCustomTabBar::setSelectedItem(const std::shared_ptr<KVCustomTabbarItem>& item)
{
    if (auto old = selectedItem_.lock())
        old->tabButton()->setSelected(false);
    if (item)
        item->tabButton()->setSelected(true);
    selectedItem_ = item;
}

void KVCustomTabBar::setSelectedItemIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(tabbarItems_.size()) || index > 4)
        return;
    const std::string& code = dataSource_->dataArray[static_cast<std::size_t>(index)]->clickCode;
    const Value keys = Value::array({ "clickno" });
    const Value values = Value::array({ code });
    if (kvTabBarRecorder())
        kvTabBarRecorder()("click", keys, values);
    else
        VQXIOSKVDataCollection::CustomEventCollection("click", keys, values);
    const auto& item = tabbarItems_[static_cast<std::size_t>(index)];
    if (item != selectedItem_.lock())
        setSelectedItem(item);
}

void KVCustomTabBar::selectTabBarItem(KVCustomTabbarItem& item)
{
    if (&item == selectedItem_.lock().get())
        return;
    long index = -1;
    std::shared_ptr<KVCustomTabbarItem> owned;
    for (std::size_t i = 0; i < tabbarItems_.size(); ++i) {
        if (tabbarItems_[i].get() == &item) {
            index = static_cast<long>(i);
            owned = tabbarItems_[i];
        }
    }
    if (!owned)
        return;
    if (auto delegate = delegate_.lock())
        delegate->tabBarDidPressItem(*this, item, index);
    setSelectedItem(owned);
}

long KVCustomTabBar::getIndexWithName(const Value& name)
{
    if (!name.isString())
        return -1;
    static const char* names[] = { "tabhome", "tabfinance", "tablife", "tabinfo", "tabmine" };
    for (long i = 0; i < 5; ++i) {
        if (name.string() == names[i])
            return i;
    }
    return -1;
}

void KVCustomTabBar::setServerIcon(long index, const std::string& address, unsigned state)
{
    auto url = net::URL::parse(address);
    if (!url)
        return;
    std::weak_ptr<KVCustomTabbarItem> weakItem = tabbarItems_[static_cast<std::size_t>(index)];
    auto task = net::URLSession::shared()->dataTask(*url,
        [weakItem, state](
            const Data& data, const std::shared_ptr<const net::URLResponse>&, const net::URLError* error) {
            auto item = weakItem.lock();
            if (!item || error)
                return;
            const double scale = ui::Screen::mainScreen().scale();
            auto image = gfx::Image::imageWithData(data, scale);
            if (!image)
                return;
            // Pictures are made for the 1242 x 2208 screen; every other screen gets them at 20 x 20.
            const auto mode = ui::Screen::mainScreen().currentModeSize();
            if (!(mode.width == 1242 && mode.height == 2208))
                image = image->scaledToSize({ 20, 20 }, scale);
            item->tabButton()->setImage(image, state);
            if (state & ui::ControlStateSelected)
                item->tabButton()->setImage(image, ui::ControlStateSelected | ui::ControlStateHighlighted);
        });
    task->resume();
}

void KVCustomTabBar::updateSuviewsWithIconsInfoArray(const Value& icons)
{
    if (!icons.isArray() || icons.size() == 0)
        return;
    bool hasFontColor = false;
    for (const auto& entry : icons.arrayItems()) {
        const long index = getIndexWithName(entry["appFunction"]);
        if (index < 0 || index >= static_cast<long>(tabbarItems_.size()))
            return; // the rest is not applied, nor the default colour
        const auto& button = tabbarItems_[static_cast<std::size_t>(index)]->tabButton();
        std::string text;
        if (kvTabBarText(entry, "appFunctionName", text))
            button->setTitle(text, ui::ControlStateNormal);
        if (kvTabBarText(entry, "appPicUrl", text))
            setServerIcon(index, text, ui::ControlStateNormal);
        if (kvTabBarText(entry, "appPicSelectedUrl", text))
            setServerIcon(index, text, ui::ControlStateSelected);
        if (kvTabBarText(entry, "fontColor", text)) {
            if (auto color = UIColorKVAdditions::colorWithHexString(text.substr(1))) {
                for (const auto& item : tabbarItems_) {
                    item->tabButton()->setTitleColor(*color, ui::ControlStateSelected);
                    item->tabButton()->setTitleColor(
                        *color, ui::ControlStateSelected | ui::ControlStateHighlighted);
                }
            }
            hasFontColor = true;
        }
    }
    if (hasFontColor)
        return;
    const auto blue = kvTabBarRGB(31, 134, 237);
    for (const auto& item : tabbarItems_) {
        item->tabButton()->setTitleColor(blue, ui::ControlStateSelected);
        item->tabButton()->setTitleColor(blue, ui::ControlStateSelected | ui::ControlStateHighlighted);
    }
}
