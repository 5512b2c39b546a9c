#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

// Plays clips from its object. `clip` is the source's own sound (music, a
// loop), started by Play; PlayOneShot adds sounds that overlap it and each
// other. Volume and mute apply to everything the source plays, also to sounds
// already playing. A disabled source, or one on an inactive object, is silent.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool mute = false;
    // Play `clip` whenever the source becomes enabled.
    bool playOnAwake = true;

    // Starts `clip` from its beginning, replacing the one started before.
    void Play();
    // Stops everything this source plays, one-shots too.
    void Stop();
    // Plays `sound` once at volume × volumeScale, over whatever already plays.
    void PlayOneShot(const AudioClip& sound, float volumeScale = 1.0f);
    // Something of this source is sounding, or waits for the device to open.
    bool isPlaying() const { return playingCount() > 0; }
    // How many of its sounds are sounding now.
    int playingCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSound(const AudioClip& sound, bool main, bool looping, float volumeScale);
    AudioSystem& audio() const;
};

}  // namespace engine
