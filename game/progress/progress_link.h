#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/crowd/level_link.h"

class Movement;

// The level being played, as the upgrades, the skin shop, the chest room and
// the level list see it: the labels and panels of the level controller they
// refresh or open. The level controller derives from it; progression code
// reaches it through `current` and never includes the controller's header.
class ProgressLink : public LevelLink {
public:
    // The level controller of the loaded level scene; null once it is destroyed.
    static inline engine::Ref<ProgressLink> current;

    // Writes the stored coin balance into the coin labels.
    virtual void SetCoin() = 0;
    // Writes the stored damage and heal values into their labels.
    virtual void ShowDamageAndHeal() = 0;
    // Shows the key icons up to the stored key count.
    virtual void ShowKey() = 0;
    // The notice popup with `text`.
    virtual void ShowNoti(const std::string& text) = 0;
    // Pays out the win and shows the victory panel; the chest room ends with it.
    virtual void ShowWin() = 0;
    // The switch that opens every level and skips interstitials.
    virtual bool NoAds() const = 0;
    // The shop's item buttons and the level list's buttons, rebuilt by their panels.
    virtual std::vector<engine::Ref<engine::Button>>& ShopItems() = 0;
    virtual std::vector<engine::Ref<engine::Button>>& LevelButtons() = 0;
    virtual Movement* Leader() const = 0;
    virtual engine::GameObject* ChestRoom() const = 0;
};
