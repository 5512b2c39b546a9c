/*
 * Draws the daily-reward calendar on its cards, label and button, and passes button clicks to the
 * shared DailyRewards. It keeps no claim state of its own: Refresh works everything out again from
 * the calendar, and Awake, Start, Update and OnClaim all end up there. Awake hands over the prize
 * table before the first Refresh, so the cards show the right amounts from the start.
 */
#include "sdk/daily_rewards/daily_rewards_interface.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sdk {

namespace {

engine::GameObject* Child(engine::GameObject& card, const char* name) {
    engine::Transform* found = card.transform()->Find(name);
    return found ? found->gameObject() : nullptr;
}

// A card without this child, or whose child has no Text, is left as it is.
void SetLabel(engine::GameObject& card, const char* name, const std::string& text) {
    engine::GameObject* child = Child(card, name);
    if (auto* label = child ? child->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

void DailyRewardsInterface::Awake() {
    DailyRewards::Instance().SetTable(rewardsTable.get());
    Refresh();
}

void DailyRewardsInterface::Start() {
    if (btnClaim) btnClaim->onClick.AddListener([this] { OnClaim(); });
    Refresh();
}

void DailyRewardsInterface::Update() {
    // shown_ is empty until the first Refresh, and an empty optional is unequal to any pair, so
    // the first comparison would redraw.
    if (shown_ != std::pair{engine::WallClock::NowSeconds(), engine::PlayerPrefs::Changes()}) Refresh();
}

void DailyRewardsInterface::OnClaim() {
    // The result is not needed: Refresh reads the stored state, so a claim that failed leaves the
    // prize on offer.
    DailyRewards::Instance().Claim();
    Refresh();
}

void DailyRewardsInterface::Refresh() {
    // Taken before the calendar is asked, because IsReady can itself correct a stored claim. That
    // change, or a second that passes meanwhile, then differs from this pair and brings another
    // redraw.
    shown_ = {engine::WallClock::NowSeconds(), engine::PlayerPrefs::Changes()};
    const DailyRewards& calendar = DailyRewards::Instance();
    readyToClaim = calendar.IsReady();
    if (txtTimeDue) txtTimeDue->text = readyToClaim ? "Your reward is ready!" : calendar.TimeDueText();
    if (btnClaim) btnClaim->interactable = readyToClaim;
    // Once day 7 is paid this is 1 again, so no card is below it and the "Claimed" marks all go
    // off together.
    const int next = calendar.NextDay();
    for (std::size_t i = 0; i < listDays.size(); ++i) {
        // An empty slot is skipped but still counts: the card at index 4 is day 5 whatever comes
        // before it.
        if (!listDays[i]) continue;
        engine::GameObject& card = *listDays[i];
        const int day = static_cast<int>(i) + 1;
        const DailyReward reward = calendar.GetReward(day);
        SetLabel(card, "txtDay", "Day " + std::to_string(day));
        SetLabel(card, "txtReward", std::to_string(reward.reward));
        // Days before the next one in this round are paid; the next one glows while it can be claimed.
        if (engine::GameObject* claimed = Child(card, "Claimed")) claimed->SetActive(day < next);
        if (auto* image = card.GetComponent<engine::Image>()) {
            // At most one card glows. With day 3 next but already claimed for today, none does
            // until midnight.
            const bool today = day == next && readyToClaim;
            image->SetColor(today ? engine::Color{1.0f, 0.80f, 0.18f, 1} : engine::Color{0.92f, 0.91f, 0.88f, 1});
        }
    }
}

}  // namespace sdk
