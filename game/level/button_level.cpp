/*
 * Runs one button of the level list: Start decides from the saved progress whether it is locked,
 * and a tap turns its label back into a number, stores the choice and loads the level scene.
 */
#include "game/level/button_level.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"
#include "store/scene_index.h"
#include "store/time_play.h"

namespace {

// The level number in a label, or 0 when it holds none.
int LevelNumber(const engine::Ref<engine::Text>& label) {
    if (!label) return 0;
    const std::string& text = label->text;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole label must be the number: "12" gives 12, while "12a", " 12" and "0" all give 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) return 0;
    return value;
}

}  // namespace

void ButtonLevel::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { OnClickLevel(); });
    }
    if (LevelDetail::instance && LevelDetail::instance->noADS) {
        SetLocked(false);
        return;
    }
    const int completed = GameData::instance ? GameData::instance->GetLevel() : 0;
    // With 5 levels completed, button 5 is open and button 6 is locked.
    SetLocked(completed < LevelNumber(txtLevel));
}

void ButtonLevel::SetLocked(bool locked) {
    locked_ = locked;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = !locked;
    if (iconLock) iconLock->SetActive(locked);
    if (txtLevel) txtLevel->gameObject()->SetActive(!locked);
}

void ButtonLevel::OnClickLevel() {
    const int level = LevelNumber(txtLevel);
    if (level < 1) {
        engine::Log::Warning("Level list: the button's label \"" + (txtLevel ? txtLevel->text : std::string()) +
                             "\" is not a level number");
        return;
    }
    // The choice and the flag are set before the load because LevelDetail reads both when the new
    // scene starts.
    if (GameData::instance) GameData::instance->SetLevelChoose(level);
    if (TimePlay::instance) TimePlay::instance->isClickLevel = true;
    engine::SceneManager::LoadScene(kLevelSceneIndex);
}
