/*
 * Paints a strip across the top of the screen with signal dots, network name, time and battery.
 * Each draw asks the application and the device for their current state and keeps nothing between
 * calls. Positions are measured from the left edge, the centre and the right edge separately, so
 * the screen width alone decides the gaps between the groups.
 */
#include "Platform/UI/StatusBar.h"

#include "Platform/Device/DeviceStatus.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"

#include <algorithm>

namespace platform::ui {

std::string StatusBar::timeText()
{
    return DateFormatter::string(Date::now(), "HH:mm");
}

std::string StatusBar::networkText()
{
    switch (device::DeviceStatus::network()) {
    case device::DeviceStatus::Network::WiFi:
        return "Wi-Fi";
    case device::DeviceStatus::Network::Cellular:
        return "4G";
    case device::DeviceStatus::Network::None:
        break;
    }
    // No network gives an empty string, which draw takes as no label.
    return {};
}

void StatusBar::draw(gfx::DrawingContext& context, double screenWidth)
{
    // The hidden check comes before save, so returning early leaves no saved state without its
    // restore.
    auto& application = Application::shared();
    if (application.isStatusBarHidden())
        return;
    const gfx::Color ink = application.statusBarStyle() == StatusBarStyle::LightContent
        ? gfx::Color::whiteColor()
        : gfx::Color::blackColor();
    const gfx::Font font = gfx::Font::systemFontOfSize(12, gfx::FontWeight::Semibold);
    // The clip, colours and line width set below are undone by restore and do not leak into later
    // drawing.
    context.save();
    context.clipToRect({ { 0, 0 }, { screenWidth, kHeight } });
    context.setFillColor(ink);

    // Signal: five dots, filled while there is a network.
    const bool online = device::DeviceStatus::network() != device::DeviceStatus::Network::None;
    // The dots start at 6, 13, 20, 27 and 34; x ends at 41, so the network name begins at 43.
    double x = 6;
    context.setStrokeColor(ink);
    context.setLineWidth(1);
    for (int i = 0; i < 5; ++i, x += 7) {
        const gfx::Rect dot { { x, 7 }, { 5.5, 5.5 } };
        if (online)
            context.fillEllipseInRect(dot);
        else
            context.strokeEllipseInRect(dot);
    }
    const std::string network = networkText();
    if (!network.empty())
        context.drawString(network, { x + 2, 3 }, font, ink);

    const std::string time = timeText();
    // Measured on every draw to keep the time centred: a text 30 wide on a 320 wide screen starts
    // at 145.
    const gfx::Size timeSize = gfx::TextLayout::sizeOfLine(time, font);
    context.drawString(time, { (screenWidth - timeSize.width) / 2, 3 }, font, ink);

    // Battery: an outline filled to the level with its cap, the percent before it. An unknown level
    // (a machine without a battery, or no monitoring) draws none: an empty outline would read as flat.
    const double level = device::DeviceStatus::batteryLevel();
    // Leaves 2 for the cap and 6 for the margin: at width 320 the body spans 288 to 312 and the
    // cap ends at 314.
    const gfx::Rect body { { screenWidth - 6 - 2 - 24, 5 }, { 24, 10 } };
    if (level >= 0) {
        // Uses the stroke colour and width 1 set for the dots. The half-point inset keeps the line
        // inside the body.
        context.strokeRect(
            { { body.origin.x + 0.5, body.origin.y + 0.5 }, { body.size.width - 1, body.size.height - 1 } });
        context.fillRect({ { body.origin.x + body.size.width, body.origin.y + 3 }, { 2, 4 } });
        // The full bar is 20 wide, 2 in from each side, so level 0.5 fills 10.
        const double fill = std::clamp(static_cast<double>(level), 0.0, 1.0) * (body.size.width - 4);
        context.fillRect({ { body.origin.x + 2, body.origin.y + 2 }, { fill, body.size.height - 4 } });
        // Adding 0.5 before the cast rounds to the nearest percent: 0.456 shows 46%.
        const std::string percent = std::to_string(static_cast<int>(level * 100 + 0.5)) + "%";
        const gfx::Size percentSize = gfx::TextLayout::sizeOfLine(percent, font);
        // Placed by its measured width so that it ends 4 before the battery, however many digits
        // it has.
        context.drawString(percent, { body.origin.x - 4 - percentSize.width, 3 }, font, ink);
    }
    context.restore();
}

} // namespace platform::ui
