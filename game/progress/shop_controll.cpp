/*
 * Builds the skin shop from its icon list and keeps the stored skin data consistent with it. Start
 * runs InitShop, which first repairs ownership and the worn skin, then clones btnTemp once per
 * icon onto its page and lists the clones' buttons in the level's ShopShelf. Each clone's
 * atBuyComplete leads back to SetBuyComplete, which shows the new skin in the notice.
 */
#include "game/progress/shop_controll.h"

#include <cstddef>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/progress/shop_shelf.h"
#include "game/progress/shop_items.h"
#include "store/game_data.h"

void ShopControll::Start() { InitShop(); }

void ShopControll::RepairOwnership() const {
    bool damaged = false;
    for (const engine::PrefsEntry& entry : engine::PlayerPrefs::Entries()) {
        if (!entry.key.starts_with("Item")) continue;
        const int* owned = std::get_if<int>(&entry.value);
        if (!owned || (*owned != 0 && *owned != 1)) damaged = true;
    }
    // Skin 0 is the fallback for the worn skin, so a store that does not own it counts as damaged
    // even when each entry is a proper 0 or 1.
    if (!ShopItems::IsOwned(0)) damaged = true;
    if (!damaged) return;
    engine::Log::Warning("Shop: the owned skins are stored damaged; only the default skin counts as owned");
    for (const engine::PrefsEntry& entry : engine::PlayerPrefs::Entries()) {
        if (entry.key.starts_with("Item")) engine::PlayerPrefs::DeleteKey(entry.key);
    }
    ShopItems::SetOwned(0);
}

void ShopControll::CheckWornSkin() const {
    GameData* data = GameData::instance.get();
    if (!data) return;
    const int worn = data->GetSkin();
    // A stored id can lie beyond the icon list: with five icons, 0 to 4 are known and 5 falls back
    // to skin 0.
    const bool known = worn >= 0 && static_cast<std::size_t>(worn) < listIconShop.size();
    if (known && ShopItems::IsOwned(worn)) return;
    engine::Log::Warning("Shop: the worn skin " + std::to_string(worn) + " is not an owned skin; wearing skin 0");
    data->SetSkin(0);
}

void ShopControll::InitShop() {
    // Ownership is repaired first because CheckWornSkin judges the worn skin by it.
    RepairOwnership();
    CheckWornSkin();
    if (!ShopShelf::current) return;
    std::vector<engine::Ref<engine::Button>>& items = ShopShelf::current->ShopItems();
    items.clear();
    if (!btnTemp) return;
    std::vector<bool> pageUsed(listTransButton.size(), false);
    for (std::size_t i = 0; i < listIconShop.size(); ++i) {
        // The last page takes the overflow: item 30 gives 30 / 9 = 3, which is capped to page 2.
        const std::size_t page = std::min<std::size_t>(i / kItemsPerPage, 2);
        if (page >= listTransButton.size() || !listTransButton[page]) {
            engine::Log::Warning("Shop: no page for item " + std::to_string(i));
            continue;
        }
        pageUsed[page] = true;
        engine::GameObject* copy = engine::Instantiate(*btnTemp->gameObject(), listTransButton[page].get());
        copy->name = ShopItems::KeyFor(static_cast<int>(i));
        copy->SetActive(true);
        auto* item = copy->GetComponent<ButtonShop>();
        if (item->icon) item->icon->sprite = listIconShop[i];
        item->id = static_cast<int>(i);
        // The callback holds a Ref, so it does nothing once the item is destroyed.
        engine::Ref<ButtonShop> bought(item);
        item->atBuyComplete = [this, bought] {
            if (bought) SetBuyComplete(*bought);
        };
        items.emplace_back(copy->GetComponent<engine::Button>());
    }
    // A page with no item is left out of the swiping.
    for (std::size_t page = 0; page < listTransButton.size(); ++page) {
        if (listTransButton[page]) listTransButton[page]->gameObject()->SetActive(pageUsed[page]);
    }
}

void ShopControll::SetBuyComplete(const ButtonShop& btnBuy) {
    if (imgDemo && btnBuy.id >= 0 && static_cast<std::size_t>(btnBuy.id) < listIconShop.size()) {
        imgDemo->sprite = listIconShop[static_cast<std::size_t>(btnBuy.id)];
    }
    // The notice appears even when the id has no icon; imgDemo then keeps its previous sprite.
    if (panelNotice) panelNotice->Show(nullptr);
}
