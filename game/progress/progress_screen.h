#pragma once

#include <string>

#include "common/interface_link.h"

// The level's labels and notice as the upgrades, the skin shop, the chest
// room and the rewarded videos refresh them after a change.
class ProgressScreen {
public:
    static inline GameCommon::InterfaceLink<ProgressScreen> current;

    // Writes the stored coin balance into the coin labels.
    virtual void SetCoin() = 0;
    // Writes the stored damage and heal values into their labels.
    virtual void ShowDamageAndHeal() = 0;
    // Shows the key icons up to the stored key count.
    virtual void ShowKey() = 0;
    // The notice popup with `text`.
    virtual void ShowNoti(const std::string& text) = 0;

protected:
    ~ProgressScreen() = default;
};
