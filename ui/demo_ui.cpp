/*
 * Passes no actions, so an answer just closes its frame, though yes on the rating frame still
 * opens the store page.
 */
#include "ui/demo_ui.h"

#include "ui/frame_show.h"

void DemoUI::ShowConfirm() { FrameShow::ShowConfirm("Confirm", "", nullptr, nullptr); }

void DemoUI::ShowNotice() { FrameShow::ShowNotice("Confirm", "", nullptr); }

void DemoUI::ShowRate() { FrameShow::ShowRatePopup(nullptr, nullptr); }
