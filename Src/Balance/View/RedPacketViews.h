#pragma once

// The reward cards and the share chooser the balance pages use.
#include "Src/Coupon/View/RedPacketConnectView.h"
#include "Src/Coupon/View/RedPacketContentView.h"
#include "Src/Coupon/View/ShareWayView.h"
