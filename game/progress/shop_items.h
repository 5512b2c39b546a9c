#pragma once

#include <string>

// Where the skin shop keeps which skins are owned: "Item" followed by the
// skin id, 1 when owned.
namespace ShopItems {

std::string KeyFor(int id);
bool IsOwned(int id);
void SetOwned(int id);

}  // namespace ShopItems
