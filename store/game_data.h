#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The player's stored progress. Every getter reads the preferences store and
// every setter writes it at once; nothing is held here, so every part of the
// game always sees the same values. Lives in the level scene and is created
// again with each load of it. A player action that changes several values
// writes them in one engine::PrefsTransaction.
class GameData : public engine::Component {
public:
    // The most keys a player holds: the chest room's three.
    static constexpr int kMaxKeys = 3;

    // The live component of the loaded level scene; null once it is destroyed.
    static inline engine::Ref<GameData> instance;

    void Awake() override;

    int GetCoin() const;
    void SetCoin(int value);
    int GetDamage() const;
    void SetDamage(int value);
    int GetHeal() const;
    void SetHeal(int value);
    int GetLevel() const;
    void SetLevel(int value);
    int GetLevelChoose() const;
    void SetLevelChoose(int value);
    int GetLevelDamage() const;
    void SetLevelDamage(int value);
    int GetLevelHeal() const;
    void SetLevelHeal(int value);
    int GetLevelCoin() const;
    void SetLevelCoin(int value);
    int GetPriceDamage() const;
    void SetPriceDamage(int value);
    int GetPriceCoin() const;
    void SetPriceCoin(int value);
    int GetPriceHeal() const;
    void SetPriceHeal(int value);
    float GetSound() const;
    void SetSound(float value);
    float GetMusic() const;
    void SetMusic(float value);
    int GetSkin() const;
    void SetSkin(int value);
    int GetVibrate() const;
    void SetVibrate(int value);
    std::string GetTimeReward() const;
    void SetTimeReward(const std::string& value);
    int GetTimePlay() const;
    void SetTimePlay(int value);
    int GetKey() const;
    void SetKey(int value);

    // Clears every stored value of every part of the game, then loads the
    // level scene, whose new GameData writes the first-run values again.
    void Reset();

private:
    // Writes the first-run values unless the store already went through a first run.
    void _FirstTime();
    // Stored counts out of their range (another tool's doing, or a damaged
    // store) are brought to its nearest end and written back, one line each.
    void ClampStored();

    const std::string Coin = "coin";
    const std::string Damage = "damage";
    const std::string Heal = "heal";
    const std::string Level = "level";
    const std::string LevelChoose = "levelChoose";
    const std::string LevelDamage = "levelDamage";
    const std::string LevelHeal = "levelHeal";
    const std::string LevelCoin = "levelCoin";
    const std::string PriceDamage = "priceDamage";
    const std::string PriceCoin = "priceCoin";
    const std::string PriceHeal = "priceHeal";
    const std::string Sound = "sound";
    const std::string Music = "music";
    const std::string Skin = "skin";
    const std::string Vibrate = "vibrate";
    const std::string timeReward = "timeReward";
    const std::string timePlay = "timePlay";
    const std::string Key = "key";
};
