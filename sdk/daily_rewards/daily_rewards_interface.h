#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/serialize/codec.h"
#include "sdk/daily_rewards/daily_rewards.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// The calendar's panel: seven day cards, a claim button and the time-due
// label, kept current (also while its canvas is hidden, so the ready flag
// and the label are always right). What it shows follows from the wall
// clock's whole seconds and the stored claim, so a frame redraws it only
// when the second or the store has changed since. It hands its prize table
// to the shared calendar when it wakes.
class DailyRewardsInterface final : public engine::Component {
public:
    engine::AssetPtr<DailyRewardsTable> rewardsTable;
    // Shown and hidden as a whole.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> txtTimeDue;
    engine::Ref<engine::Button> btnClaim;
    // One card per day; each has the children "txtDay", "txtReward" and "Claimed".
    std::vector<engine::Ref<engine::GameObject>> listDays;

    // A prize can be claimed now.
    bool readyToClaim = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The claim button's handler.
    void OnClaim();

private:
    void Refresh();

    // The wall-clock second and the store's change count it was last refreshed at.
    std::optional<std::pair<std::int64_t, std::uint64_t>> shown_;
};

}  // namespace sdk
