/*
 * Keeps each progress value under its own key in the preferences store and puts the store in order
 * whenever the component awakes. Awake publishes the instance, writes the first-run values if the
 * marker key is absent, then corrects counts that are out of range. The accessors pass values
 * straight through, so that check happens once per scene load and not on each write. Reset leans
 * on the same path: it empties the store and lets the next Awake fill it.
 */
#include "store/game_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_transaction.h"
#include "store/scene_index.h"

using engine::PlayerPrefs;

namespace {

// Its presence marks a store that has been through a first run; its value is never read.
constexpr const char* kFirstTimeKey = "_FirstTime";
// Skin 0 is owned from the start; the skin shop owns the rest of the "Item" keys.
constexpr const char* kFirstSkinKey = "Item0";

}  // namespace

void GameData::Awake() {
    instance = this;
    _FirstTime();
    ClampStored();
}

void GameData::ClampStored() {
    struct Bounds {
        // Refers to the key strings of this GameData rather than copying them, so the table must
        // not outlive the component.
        const std::string& key;
        int low;
        int high;
    };
    constexpr int kMost = std::numeric_limits<int>::max();
    // An upper end of kMost leaves only negative or too low values to correct. Coin -5 becomes 0,
    // Key 7 becomes 3 and LevelChoose 0 becomes 1, the same value a first run gives it.
    const Bounds bounds[] = {
        {Coin, 0, kMost},   {Key, 0, kMaxKeys},  {Level, 0, kMost},    {LevelChoose, 1, kMost},
        {Damage, 0, kMost}, {Heal, 0, kMost},    {timePlay, 0, kMost},
    };
    engine::PrefsTransaction repair;
    for (const Bounds& value : bounds) {
        // A missing key stays missing; otherwise a default would be judged, and perhaps written,
        // as if it had been stored.
        if (!PlayerPrefs::HasKey(value.key)) continue;
        const int stored = PlayerPrefs::GetInt(value.key);
        const int fixed = std::clamp(stored, value.low, value.high);
        if (fixed == stored) continue;
        engine::Log::Warning("Game data: the stored \"" + value.key + "\" " + std::to_string(stored) +
                             " is out of range; it is stored as " + std::to_string(fixed));
        PlayerPrefs::SetInt(value.key, fixed);
    }
}

// Skin and timeReward get no value here, so code that reads them must cope with an absent key.
void GameData::_FirstTime() {
    if (PlayerPrefs::HasKey(kFirstTimeKey)) return;
    // One group: a run cut short in here leaves no half-written first run.
    engine::PrefsTransaction firstRun;
    PlayerPrefs::SetInt(timePlay, 0);
    PlayerPrefs::SetInt(kFirstSkinKey, 1);
    PlayerPrefs::SetInt(Coin, 0);
    PlayerPrefs::SetInt(Key, 0);
    PlayerPrefs::SetInt(Damage, 1);
    PlayerPrefs::SetInt(Heal, 1);
    // No level is completed yet, while the level to play is numbered from 1, so these two start
    // one apart.
    PlayerPrefs::SetInt(Level, 0);
    PlayerPrefs::SetInt(LevelChoose, 1);
    PlayerPrefs::SetInt(LevelCoin, 1);
    PlayerPrefs::SetInt(LevelDamage, 1);
    PlayerPrefs::SetInt(LevelHeal, 1);
    PlayerPrefs::SetInt(PriceCoin, 100);
    PlayerPrefs::SetInt(PriceDamage, 100);
    PlayerPrefs::SetInt(PriceHeal, 100);
    PlayerPrefs::SetFloat(Sound, 1.0f);
    PlayerPrefs::SetFloat(Music, 0.0f);
    PlayerPrefs::SetInt(Vibrate, 1);
    // A stored 0 still counts as done, because the check at the top asks for the key and not its
    // value.
    PlayerPrefs::SetInt(kFirstTimeKey, 0);
}

void GameData::Reset() {
    // The store has to be emptied before the scene loads: a GameData that still found the marker
    // would skip the first-run values. CheckDay's keys go too, but its NumInDay in memory keeps
    // its value.
    PlayerPrefs::DeleteAll();
    engine::SceneManager::LoadScene(kLevelSceneIndex);
}

// No getter names a default, so a missing key reads as whatever the store returns for it. No
// setter checks its argument, so callers keep values in range; a Coin of -1 would stay until the
// next Awake raises it to 0.
int GameData::GetCoin() const { return PlayerPrefs::GetInt(Coin); }
void GameData::SetCoin(int value) { PlayerPrefs::SetInt(Coin, value); }
int GameData::GetDamage() const { return PlayerPrefs::GetInt(Damage); }
void GameData::SetDamage(int value) { PlayerPrefs::SetInt(Damage, value); }
int GameData::GetHeal() const { return PlayerPrefs::GetInt(Heal); }
void GameData::SetHeal(int value) { PlayerPrefs::SetInt(Heal, value); }
int GameData::GetLevel() const { return PlayerPrefs::GetInt(Level); }
void GameData::SetLevel(int value) { PlayerPrefs::SetInt(Level, value); }
int GameData::GetLevelChoose() const { return PlayerPrefs::GetInt(LevelChoose); }
void GameData::SetLevelChoose(int value) { PlayerPrefs::SetInt(LevelChoose, value); }
int GameData::GetLevelDamage() const { return PlayerPrefs::GetInt(LevelDamage); }
void GameData::SetLevelDamage(int value) { PlayerPrefs::SetInt(LevelDamage, value); }
int GameData::GetLevelHeal() const { return PlayerPrefs::GetInt(LevelHeal); }
void GameData::SetLevelHeal(int value) { PlayerPrefs::SetInt(LevelHeal, value); }
int GameData::GetLevelCoin() const { return PlayerPrefs::GetInt(LevelCoin); }
void GameData::SetLevelCoin(int value) { PlayerPrefs::SetInt(LevelCoin, value); }
int GameData::GetPriceDamage() const { return PlayerPrefs::GetInt(PriceDamage); }
void GameData::SetPriceDamage(int value) { PlayerPrefs::SetInt(PriceDamage, value); }
int GameData::GetPriceCoin() const { return PlayerPrefs::GetInt(PriceCoin); }
void GameData::SetPriceCoin(int value) { PlayerPrefs::SetInt(PriceCoin, value); }
int GameData::GetPriceHeal() const { return PlayerPrefs::GetInt(PriceHeal); }
void GameData::SetPriceHeal(int value) { PlayerPrefs::SetInt(PriceHeal, value); }
float GameData::GetSound() const { return PlayerPrefs::GetFloat(Sound); }
void GameData::SetSound(float value) { PlayerPrefs::SetFloat(Sound, value); }
float GameData::GetMusic() const { return PlayerPrefs::GetFloat(Music); }
void GameData::SetMusic(float value) { PlayerPrefs::SetFloat(Music, value); }
int GameData::GetSkin() const { return PlayerPrefs::GetInt(Skin); }
void GameData::SetSkin(int value) { PlayerPrefs::SetInt(Skin, value); }
int GameData::GetVibrate() const { return PlayerPrefs::GetInt(Vibrate); }
void GameData::SetVibrate(int value) { PlayerPrefs::SetInt(Vibrate, value); }
std::string GameData::GetTimeReward() const { return PlayerPrefs::GetString(timeReward); }
void GameData::SetTimeReward(const std::string& value) { PlayerPrefs::SetString(timeReward, value); }
int GameData::GetTimePlay() const { return PlayerPrefs::GetInt(timePlay); }
void GameData::SetTimePlay(int value) { PlayerPrefs::SetInt(timePlay, value); }
int GameData::GetKey() const { return PlayerPrefs::GetInt(Key); }
// Callers keep to kMaxKeys themselves; a 4 written here is read back as 4 until ClampStored cuts
// it to 3.
void GameData::SetKey(int value) { PlayerPrefs::SetInt(Key, value); }
