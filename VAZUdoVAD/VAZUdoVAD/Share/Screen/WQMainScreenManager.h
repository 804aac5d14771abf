#pragma once

// The payment component's geometry: how wide and high the usable screen is, how high the
// half-screen cashier sheet is and which orientations the component's pages allow. Nearly every
// frame of the component is a fraction of `deviceWidth`. Every value is read from the screen and
// the status bar at the moment it is asked; the object keeps no state. Main thread only.
class WQMainScreenManager {
public:
    static WQMainScreenManager& sharedInstance();

    // The status bar is in a landscape orientation.
    bool isLandScapeOrientation() const;
    // On an iPad in landscape the longer side of the screen is the width, whichever way the screen
    // reports it; elsewhere the screen's bounds as they are.
    double deviceHeight() const;
    double deviceWidth() const;
    // 400 on 3.5-inch phones, 540 on an iPad in landscape, 440 everywhere else.
    double presentHeight() const;
    // An interface orientation (the platform's values: portrait 1).
    long wqPreferredInterfaceOrForPresentation() const;
    // An orientation mask: portrait (2) on phones, both landscapes (24) on an iPad.
    unsigned long wqSupportedInterfaceOrientations() const;

private:
    WQMainScreenManager() = default;
};
