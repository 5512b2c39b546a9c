/*
 * Turns three stored settings into button faces and audio volumes, and plays effect clips as
 * one-shots on a single source. Start reads the settings once, then hooks each button to a handler
 * that reads the store again, flips the value, redraws the face and, for sound and music, sets the
 * source's volume. The store holds the state, so no copy of it is kept here. Muting sets a volume
 * to zero and never stops a source.
 */
#include "ui/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "store/game_data.h"

namespace {

// Shows one of a switch's two faces; a switch built without both is left as it is.
void ShowFace(engine::Button& button, bool on) {
    engine::Transform* frame = button.transform();
    // Both child indexes below need at least two children. With fewer, only the picture stays
    // unchanged: a click still stores its new value.
    if (frame->childCount() < 2) {
        engine::Log::Warning("[SoundManager] switch " + button.gameObject()->name +
                             " needs an on face (child 0) and an off face (child 1)");
        return;
    }
    frame->GetChild(0)->gameObject()->SetActive(on);
    frame->GetChild(1)->gameObject()->SetActive(!on);
}

void ShowFace(const engine::Ref<engine::Button>& button, bool on) {
    if (button) ShowFace(*button, on);
}

void SetVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (source) source->volume = volume;
}

void PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip) {
    if (source) source->PlayOneShot(clip);
}

// The switches read and write the store through the scene's GameData.
GameData* Data() {
    GameData* data = GameData::instance.get();
    if (!data) engine::Log::Warning("[SoundManager] no GameData in the scene: the switches are not stored");
    return data;
}

}  // namespace

void SoundManager::Awake() { instance = this; }

void SoundManager::Start() {
    GameData* data = Data();
    // Without a store the buttons get no listeners and both volumes keep the values they already
    // had.
    if (!data) return;
    SetVolume(music, data->GetMusic());
    SetVolume(sound, data->GetSound());

    // The listeners hold the manager weakly: a switch may outlive it.
    const engine::Ref<SoundManager> self = this;
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (SoundManager::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(btnVibrate, &SoundManager::OnClickVibrate);
    bind(btnSound, &SoundManager::OnClickSound);
    bind(btnMusic, &SoundManager::OnClickMusic);

    // Faces need an exact match with the on value, while volumes take the stored number as is:
    // music stored as 0.3 would play at 0.3 yet show the off face.
    ShowFace(btnVibrate, data->GetVibrate() == kVibrateOn);
    ShowFace(btnSound, data->GetSound() == kSoundOn);
    ShowFace(btnMusic, data->GetMusic() == kMusicOn);
}

// Static, so callers need no reference; the call does nothing when no manager is live or the clip
// has no name.
void SoundManager::PlayEffect(const engine::AudioClip& clip) {
    if (instance && !clip.name.empty()) PlayOn(instance->sound, clip);
}

void SoundManager::PlayCoin() { PlayOn(sound, coin); }
void SoundManager::PlayConnect() { PlayOn(sound, connect); }
void SoundManager::PlayDeath() { PlayOn(sound, death); }
void SoundManager::PlayUpgrade() { PlayOn(sound, upgrade); }
// Plays the pop clip; the death clip belongs to PlayDeath.
void SoundManager::PlayDie() { PlayOn(sound, pop); }
void SoundManager::PlayWin() { PlayOn(sound, win); }
void SoundManager::PlayLose() { PlayOn(sound, lose); }

void SoundManager::OnClickVibrate() {
    GameData* data = Data();
    if (!data) return;
    const bool turnOn = data->GetVibrate() != kVibrateOn;
    ShowFace(btnVibrate, turnOn);
    data->SetVibrate(turnOn ? kVibrateOn : 0);
}

void SoundManager::OnClickSound() {
    GameData* data = Data();
    if (!data) return;
    const bool turnOn = data->GetSound() != kSoundOn;
    ShowFace(btnSound, turnOn);
    data->SetSound(turnOn ? kSoundOn : 0.0f);
    SetVolume(sound, data->GetSound());
}

void SoundManager::OnClickMusic() {
    GameData* data = Data();
    if (!data) return;
    // Stored 0.5 becomes 0, and any other value, such as 0 or 1, becomes 0.5.
    const bool turnOn = data->GetMusic() != kMusicOn;
    ShowFace(btnMusic, turnOn);
    data->SetMusic(turnOn ? kMusicOn : 0.0f);
    SetVolume(music, data->GetMusic());
}

// Changes the face only, leaving store and volume alone.
void SoundManager::TurnOn(engine::Button& button) { ShowFace(button, true); }
void SoundManager::TurnOff(engine::Button& button) { ShowFace(button, false); }
