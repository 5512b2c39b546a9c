#include "game/level/register_level_types.h"

#include "engine/serialize/type_builder.h"
#include "game/level/game_data.h"
#include "game/level/start_scene.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Register<StartScene>("StartScene");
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
