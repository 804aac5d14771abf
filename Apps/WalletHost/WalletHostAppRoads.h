#pragma once

#include "Apps/WalletHost/WalletHostTour.h"

#include <vector>

// The roads of the app's own pages that a page made alone cannot show, walked by the tour from the tab
// bar as the demo account whose state leads there: the unverified account's primary real-name check of
// an identity another account holds (the association page, the association refused for an identity
// three accounts verified already, the main account without a bound phone), and the frozen account's
// sign-in on to its self-service appeal and the uploaded-documents page.
std::vector<WalletHostTour::AppRoad> walletHostAppRoads();
