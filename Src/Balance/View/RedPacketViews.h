#pragma once

// The reward cards and the share chooser the balance pages use.
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
