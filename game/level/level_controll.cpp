/*
 * Builds the level buttons by copying one template per entry of the map data and placing each copy
 * under its page's parent. The finished buttons go into the list held by LevelDetail::instance, so
 * that instance must be set before Start runs, or nothing is built.
 */
#include "game/level/level_controll.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/content/load_map.h"
#include "game/level/level_detail.h"

void LevelControll::Start() { InitLevel(); }

void LevelControll::InitLevel() {
    if (!LevelDetail::instance) return;
    std::vector<engine::Ref<engine::Button>>& buttons = LevelDetail::instance->listBtnLevel;
    buttons.clear();
    if (!btnTemp || !mapData) return;
    // Starts all false, so with no maps every parent that is set gets hidden below.
    std::vector<bool> pageUsed(listTransButton.size(), false);
    const int count = static_cast<int>(mapData->listDataMap.size());
    for (int i = 0; i < count; ++i) {
        // Index 19 gives page 0 and index 20 page 1; index 95 would give 4, which the minimum
        // holds to the last page, 3.
        const std::size_t page = static_cast<std::size_t>(std::min(i / kLevelsPerPage, kPages - 1));
        if (page >= listTransButton.size() || !listTransButton[page]) {
            engine::Log::Warning("Level list: no parent for level " + std::to_string(i + 1));
            continue;
        }
        pageUsed[page] = true;
        engine::GameObject* copy = engine::Instantiate(*btnTemp->gameObject(), listTransButton[page].get());
        copy->name = "Level" + std::to_string(i + 1);
        auto* button = copy->GetComponent<ButtonLevel>();
        if (button->txtLevel) button->txtLevel->text = std::to_string(i + 1);
        copy->SetActive(true);
        buttons.emplace_back(copy->GetComponent<engine::Button>());
    }
    // A parent with no button is left out of the swiping.
    for (std::size_t page = 0; page < listTransButton.size(); ++page) {
        if (listTransButton[page]) listTransButton[page]->gameObject()->SetActive(pageUsed[page]);
    }
}
