/*
 * Sells upgrade levels, for coins or for a watched video, and keeps the buttons' look in step with
 * the balance. A tap goes through Click, which either calls the purchase directly or waits for the
 * video, and both ways end in Purchase. Level and price are read from GameData and written back
 * there, while the level field is a copy for display and for the maximum test. isBuying locks the
 * button during a video and during the pulse after a purchase.
 */
#include "game/progress/button_upgrade.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/crowd/die.h"
#include "game/crowd/movement.h"
#include "game/crowd/weapons.h"
#include "store/game_data.h"
#include "game/progress/progress_screen.h"
#include "game/progress/reward_video.h"
#include "game/progress/upgrade_rules.h"
#include "ui/scene_ui.h"
#include "ui/sound_manager.h"

namespace {

using namespace UpgradeRules;
using SceneUi::SetShown;

GameData* Data() { return GameData::instance.get(); }

const char* KindName(TypeUpgrade type) {
    switch (type) {
        case TypeUpgrade::damage: return "damage";
        case TypeUpgrade::coin: return "coin";
        case TypeUpgrade::heal: return "heal";
    }
    // Reached only by a value outside the enum; the text is used in log lines.
    return "upgrade";
}

// `value` inside [low, high]; out of it, the nearest end, with one warning.
int InRange(int value, int low, int high, TypeUpgrade type, const char* what) {
    if (value >= low && value <= high) return value;
    const int fixed = std::clamp(value, low, high);
    engine::Log::Warning(std::string("Upgrade: the stored ") + KindName(type) + " " + what + " " +
                         std::to_string(value) + " is out of range; using " + std::to_string(fixed));
    return fixed;
}

}  // namespace

// Tests the copy in level, so that field must be current before this is asked.
bool ButtonUpgrade::atMaxLevel() const { return level >= kMaxLevel; }

namespace {

// Where each kind keeps its level and its price in the store.
struct StoredKind {
    int (GameData::*level)() const;
    void (GameData::*setLevel)(int);
    int (GameData::*price)() const;
    void (GameData::*setPrice)(int);
};

// The row is picked by the enum's number, so the rows must stay in the enum's order. A number
// outside 0 to 2 falls back to the first row, damage.
const StoredKind& StoredFor(TypeUpgrade type) {
    static const StoredKind kinds[] = {
        {&GameData::GetLevelDamage, &GameData::SetLevelDamage, &GameData::GetPriceDamage, &GameData::SetPriceDamage},
        {&GameData::GetLevelCoin, &GameData::SetLevelCoin, &GameData::GetPriceCoin, &GameData::SetPriceCoin},
        {&GameData::GetLevelHeal, &GameData::SetLevelHeal, &GameData::GetPriceHeal, &GameData::SetPriceHeal},
    };
    const int index = static_cast<int>(type);
    return kinds[index >= 0 && index < 3 ? index : 0];
}

}  // namespace

int ButtonUpgrade::ReadLevel() const {
    GameData* data = Data();
    if (!data) return 1;
    const int stored = (data->*StoredFor(type).level)();
    const int value = InRange(stored, 1, kMaxLevel, type, "level");
    // The corrected level is written back, so the warning does not return at the next read. A
    // stored 0 becomes 1 here.
    if (value != stored) StoreLevel(value);
    return value;
}

int ButtonUpgrade::StoredPrice() const {
    GameData* data = Data();
    if (!data) return kFirstPrice;
    const int stored = (data->*StoredFor(type).price)();
    // The upper end lies one step past kLastPrice, because a purchase also stores the price that
    // follows the one just paid.
    const int value = InRange(stored, kFirstPrice, NextPrice(kLastPrice), type, "price");
    if (value != stored) StorePrice(value);
    return value;
}

void ButtonUpgrade::StoreLevel(int value) const {
    if (GameData* data = Data()) (data->*StoredFor(type).setLevel)(value);
}

void ButtonUpgrade::StorePrice(int value) const {
    if (GameData* data = Data()) (data->*StoredFor(type).setPrice)(value);
}

void ButtonUpgrade::SetButtonEnabled(bool enabled) {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = enabled;
}

void ButtonUpgrade::ShowOffer(bool offer) {
    // hasAds also decides what a tap does, so it changes together with the pictures: the price and
    // the ad sign are never both switched on here.
    hasAds = offer;
    SetShown(objPrice, !offer);
    SetShown(imgAds, offer);
}

const UpgradePanel& ButtonUpgrade::Panel() {
    // A copied button keeps the panel of the one it was copied from, which does not list it.
    if (panel_ && panel_->Lists(*this)) return *panel_;
    // Built once and handed to every listed button, so they all refresh through the same panel.
    panel_ = std::make_shared<const UpgradePanel>(listBtnUpgrade);
    for (const auto& member : listBtnUpgrade) {
        if (member) member->panel_ = panel_;
    }
    return *panel_;
}

void ButtonUpgrade::Start() {
    const int price = StoredPrice();
    level = ReadLevel();
    CheckMaxLevel();
    // At the maximum CheckMaxLevel has already written the labels, and a price here would
    // overwrite them.
    if (level < kMaxLevel) {
        if (txtDescrip) txtDescrip->text = LevelLine(type, level);
        if (txtPrice) txtPrice->text = std::to_string(price);
        const int coins = Data() ? Data()->GetCoin() : 0;
        // Strictly less here; the refresh accepts equality.
        const bool affordable = price < coins;
        SetButtonEnabled(affordable);
        SetShown(imgUpgrade, affordable);
    }
    if (Player) animPlayer = Player->gameObject()->GetComponent<Movement>();
}

// Does nothing below the maximum, so it can be called after any change of level.
void ButtonUpgrade::CheckMaxLevel() {
    if (level < kMaxLevel) return;
    SetButtonEnabled(false);
    for (auto* object : {&imgUpgrade, &imgArrow, &imgArrow1, &imgCoin}) SetShown(*object, false);
    if (txtDescrip) txtDescrip->text = LevelLine(type, level);
    if (txtPrice) txtPrice->text = "Level Max";
}

int ButtonUpgrade::CheckCanWatchAds() { return Panel().OfferIndex(); }

void ButtonUpgrade::CheckPrice() { Panel().Refresh(); }

void ButtonUpgrade::ShowAgainst(int coins, bool offered) {
    // Leaves the look that CheckMaxLevel set, which a refresh would otherwise undo.
    if (atMaxLevel()) return;
    const bool affordable = coins >= StoredPrice();
    // Coins go before the offer. At a price of 200, a balance of 200 sells for coins even when
    // offered is true; with 150 the button works only if offered is true, and then through the
    // video.
    const bool carriesOffer = offered && !affordable;
    SetShown(imgUpgrade, affordable || carriesOffer);
    SetButtonEnabled(affordable || carriesOffer);
    ShowOffer(carriesOffer);
}

// Takes the purchase as a member pointer so that the three handlers share one lock and one choice
// between coins and video.
void ButtonUpgrade::Click(void (ButtonUpgrade::*purchase)()) {
    if (isBuying) return;
    if (!hasAds) {
        (this->*purchase)();
        return;
    }
    // Locked before the video is requested, so a second tap cannot ask for another. Both callbacks
    // of WatchAdsUpgrade release it.
    isBuying = true;
    WatchAdsUpgrade([this, purchase] { (this->*purchase)(); });
}

void ButtonUpgrade::UpgradeDamage() { Click(&ButtonUpgrade::Damage); }
void ButtonUpgrade::UpgradeCoin() { Click(&ButtonUpgrade::Coin); }
void ButtonUpgrade::UpgradeHeal() { Click(&ButtonUpgrade::Heal); }

void ButtonUpgrade::WatchAdsUpgrade(std::function<void()> onDone) {
    RewardVideo::ReportWatch(RewardedPlacement::Upgrade);
    // The button may be destroyed while the video plays, so the callbacks test this Ref before
    // they use it.
    engine::Ref<ButtonUpgrade> self(this);
    RewardVideo::Watch(
        RewardedPlacement::Upgrade,
        [self, onDone] {
            if (!self) return;
            // Must come before onDone, since Purchase returns at once while isBuying is set and
            // the watched video would bring nothing.
            self->isBuying = false;
            if (onDone) onDone();
        },
        [self] {
            if (self) self->isBuying = false;
        });
}

void ButtonUpgrade::Damage() {
    // A handler connected to a button of another kind does nothing, so it cannot sell the wrong
    // upgrade.
    if (type == TypeUpgrade::damage) Purchase();
}

void ButtonUpgrade::Coin() {
    if (type == TypeUpgrade::coin) Purchase();
}

void ButtonUpgrade::Heal() {
    if (type == TypeUpgrade::heal) Purchase();
}

void ButtonUpgrade::Pulse() {
    // Held for 0.6 s, the length of the two 0.3 s halves of the pulse.
    isBuying = true;
    engine::Transform& self = *transform();
    engine::Tween::Scale(self, engine::Vector3(1.1f), 0.3f).OnComplete([&self] {
        engine::Tween::Scale(self, engine::Vector3(1.0f), 0.3f);
    });
    // Unscaled, so a frozen game cannot leave the button locked.
    engine::Tween::DelayedCall(*this, 0.6f, [this] { isBuying = false; });
}

// Computes the new values, stores them, and only then touches the scene. Each early return leaves
// the level field as it was.
void ButtonUpgrade::Purchase() {
    GameData* data = Data();
    if (!data || atMaxLevel() || isBuying) return;
    const int coins = data->GetCoin();
    const int paid = StoredPrice();
    // Level and price come from the store here, not from the labels or the level field. An empty
    // result means that nothing was bought.
    const std::optional<UpgradeValues> after = Buy({coins, ReadLevel(), paid}, hasAds);
    if (!after) {
        engine::Log::Warning(std::string("Upgrade: ") + KindName(type) + " costs " + std::to_string(paid) +
                             " and the balance is " + std::to_string(coins) + "; nothing bought");
        // The button looked usable although the purchase was refused, so the whole panel is
        // refreshed to match the balance.
        CheckPrice();
        return;
    }
    // The coin upgrade has no stat of its own; its stat stays 0 and is not written anywhere.
    const bool isStat = type != TypeUpgrade::coin;
    const bool isDamage = type == TypeUpgrade::damage;
    // One more than the stored stat, held at the integer limit instead of wrapping round.
    const int stat = isStat ? GameCommon::SaturatingAdd(isDamage ? data->GetDamage() : data->GetHeal(), 1) : 0;
    {
        // The payment, the level, the stat and the next price are stored together or not at all.
        engine::PrefsTransaction purchase;
        // A purchase that leaves the balance unchanged writes no coins.
        if (after->balance != coins) data->SetCoin(after->balance);
        StoreLevel(after->level);
        if (isStat) (data->*(isDamage ? &GameData::SetDamage : &GameData::SetHeal))(stat);
        StorePrice(after->price);
        // Returns before the sound, the effect and the labels, so a purchase that was not stored
        // is not shown as one.
        if (!purchase.Commit()) {
            CheckPrice();
            return;
        }
    }
    if (SoundManager::instance) SoundManager::instance->PlayUpgrade();

    if (upgrade) {
        engine::GameObject* copy = engine::Instantiate(*upgrade->gameObject(), transform());
        // The coin effect is centred on its anchor under this button; the others are placed at the
        // button's world position.
        if (type == TypeUpgrade::coin) {
            if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
        } else {
            copy->transform()->SetPosition(transform()->position());
        }
        copy->SetActive(true);
        if (auto* effect = copy->GetComponent<UpgradeEffect>()) {
            engine::StartRoutine(*effect, effect->Upgrade(static_cast<int>(type)));
        }
    }
    Pulse();

    if (ProgressScreen::current) ProgressScreen::current->SetCoin();
    // Has to be set before CheckPrice below, because ShowAgainst uses it to recognise a button at
    // its maximum.
    level = after->level;
    if (isStat) {
        // The fighter already in the scene gets the same number that was stored, so the upgrade
        // counts without a reload.
        if (Die* fighter = Player ? Player->gameObject()->GetComponent<Die>() : nullptr) {
            (isDamage ? fighter->dame : fighter->heal) = stat;
        }
        if (ProgressScreen::current) ProgressScreen::current->ShowDamageAndHeal();
    }
    if (txtDescrip) txtDescrip->text = LevelLine(type, level);
    if (txtPrice) txtPrice->text = std::to_string(after->price);

    CheckPrice();
    if (type == TypeUpgrade::damage) {
        if (Player) Player->SetWeapon();
        if (animPlayer) animPlayer->Upgrate(1);
    } else if (type == TypeUpgrade::heal) {
        if (Player) Player->SetShield();
        if (animPlayer) animPlayer->Upgrate(2);
    }
    // Comes last because the price label has just been given a number; at the maximum this
    // replaces it with "Level Max" and switches the button off.
    CheckMaxLevel();
}
