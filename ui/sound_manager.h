#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

// The level scene's sound: background music on one source, every effect as a
// one-shot on the other, and the vibration, sound and music switches of the
// settings panel. The switches are stored through GameData, so they survive
// scene loads and app restarts; each load of the level scene makes a new one.
class SoundManager : public engine::Component {
public:
    // The live component of the loaded level scene; null once it is destroyed.
    static inline engine::Ref<SoundManager> instance;

    // What the switches store when they are on; anything else reads as off.
    static constexpr float kSoundOn = 1.0f;
    static constexpr float kMusicOn = 0.5f;
    static constexpr int kVibrateOn = 1;

    engine::Ref<engine::AudioSource> music;
    // Other components may play their own clips on it too.
    engine::Ref<engine::AudioSource> sound;

    // Child 0 of each switch shows while it is on, child 1 while it is off.
    engine::Ref<engine::Button> btnVibrate;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Button> btnMusic;

    engine::AudioClip win;
    engine::AudioClip lose;
    engine::AudioClip pop;
    engine::AudioClip death;
    engine::AudioClip upgrade;
    engine::AudioClip connect;
    engine::AudioClip coin;

    void Awake() override;
    // Sets both volumes from the store, binds the three switches and shows their faces.
    void Start() override;

    void PlayCoin();
    void PlayConnect();
    void PlayDeath();
    void PlayUpgrade();
    void PlayDie();
    void PlayWin();
    void PlayLose();
    // Plays another component's own clip on the effects source (a guard's
    // blow, a bomb), at the effects' volume.
    static void PlayEffect(const engine::AudioClip& clip);

    void OnClickVibrate();
    void OnClickSound();
    void OnClickMusic();

    static void TurnOn(engine::Button& button);
    static void TurnOff(engine::Button& button);
};
