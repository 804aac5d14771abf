/*
 * Creates the dimming view with the given frame, setting neither colour nor alpha.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQPopupBackgroundView.h"

std::shared_ptr<WQPopupBackgroundView> WQPopupBackgroundView::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<WQPopupBackgroundView>(new WQPopupBackgroundView(frame));
}
