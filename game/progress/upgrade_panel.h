#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"

class ButtonUpgrade;

// The upgrade panel's buttons in display order and the one refresh that sets
// each of them against the coin balance: usable, unaffordable, or carrying
// the ad offer, which goes to at most one button (the first not at the
// maximum whose price is within coins + 300, and only while it is
// unaffordable). Buttons at the maximum are left as they are.
class UpgradePanel {
public:
    explicit UpgradePanel(std::vector<engine::Ref<ButtonUpgrade>> buttons) : buttons_(std::move(buttons)) {}

    // The index of the button that may carry the ad offer, or -1.
    int OfferIndex() const;
    void Refresh() const;
    bool Lists(const ButtonUpgrade& button) const;

private:
    std::vector<engine::Ref<ButtonUpgrade>> buttons_;
};
