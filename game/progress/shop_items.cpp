/*
 * Keeps skin ownership as one integer preference per id: skin 3 is owned while "Item3" is
 * non-zero.
 */
#include "game/progress/shop_items.h"

#include "engine/prefs/player_prefs.h"

namespace ShopItems {

std::string KeyFor(int id) { return "Item" + std::to_string(id); }

bool IsOwned(int id) { return engine::PlayerPrefs::GetInt(KeyFor(id)) != 0; }

void SetOwned(int id) { engine::PlayerPrefs::SetInt(KeyFor(id), 1); }

}  // namespace ShopItems
