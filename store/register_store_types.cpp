/*
 * Ties text names to members of TimePlay and GameData so that they can be reached by name at run
 * time. The strings are independent of the C++ identifiers: renaming a member needs only its
 * pointer changed here, while changing a string breaks whatever refers to the old one. It has to
 * run before anything looks these names up.
 */
#include "store/register_store_types.h"

#include "engine/serialize/type_builder.h"
#include "store/game_data.h"
#include "store/time_play.h"

// GameData's getters are not registered, so these entries let a by-name caller change progress but
// not read it. A setter called this way writes to the store without a range check, as from C++.
void RegisterStoreTypes(engine::TypeRegistry& registry) {
    registry.Register<TimePlay>("TimePlay")
        .Field("time", &TimePlay::time)
        .Field("isClickLevel", &TimePlay::isClickLevel)
        .Field("timeClickSetting", &TimePlay::timeClickSetting)
        .Field("timeClickShop", &TimePlay::timeClickShop)
        .Field("timeClickLevel", &TimePlay::timeClickLevel)
        .Field("timeClickMoreApp", &TimePlay::timeClickMoreApp)
        .Field("showAds", &TimePlay::showAds)
        .Method("ShowAdsOpen", &TimePlay::ShowAdsOpen);
    // The keys are fixed at construction, so GameData has no editor fields;
    // Reset and the setters can be wired to controls and scripts.
    registry.Register<GameData>("GameData")
        .Method("Reset", &GameData::Reset)
        .Method("SetCoin", &GameData::SetCoin)
        .Method("SetDamage", &GameData::SetDamage)
        .Method("SetHeal", &GameData::SetHeal)
        .Method("SetLevel", &GameData::SetLevel)
        .Method("SetLevelChoose", &GameData::SetLevelChoose)
        .Method("SetLevelDamage", &GameData::SetLevelDamage)
        .Method("SetLevelHeal", &GameData::SetLevelHeal)
        .Method("SetLevelCoin", &GameData::SetLevelCoin)
        .Method("SetPriceDamage", &GameData::SetPriceDamage)
        .Method("SetPriceCoin", &GameData::SetPriceCoin)
        .Method("SetPriceHeal", &GameData::SetPriceHeal)
        .Method("SetSound", &GameData::SetSound)
        .Method("SetMusic", &GameData::SetMusic)
        .Method("SetSkin", &GameData::SetSkin)
        .Method("SetVibrate", &GameData::SetVibrate)
        .Method("SetTimeReward", &GameData::SetTimeReward)
        .Method("SetTimePlay", &GameData::SetTimePlay)
        .Method("SetKey", &GameData::SetKey);
}
