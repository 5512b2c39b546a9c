/*
 * Turns a source's play and stop requests into voices on the shared audio device, going through
 * the world's AudioSystem, where sounds may still be waiting, so stopping clears both places.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // Only the main sound is replaced, whether sounding or waiting; one-shots play on.
    AudioDevice::Instance().StopVoices(*this, true);
    audio().DropWaiting(*this, true);
    StartSound(clip, true, loop, 1.0f);
}

void AudioSource::Stop() {
    AudioDevice::Instance().StopVoices(*this, false);
    audio().DropWaiting(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    StartSound(sound, false, false, volumeScale);
}

int AudioSource::playingCount() const {
    // Waiting sounds count too, so a sound not yet on a voice is still included.
    return AudioDevice::Instance().SoundingVoices(*this) + audio().WaitingSounds(*this);
}

void AudioSource::OnEnable() {
    // Keeps no record of earlier calls, so each enabling starts the clip again.
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::StartSound(const AudioClip& sound, bool main, bool looping, float volumeScale) {
    audio().Start(sound, *this, main, looping, volumeScale);
}

AudioSystem& AudioSource::audio() const { return gameObject()->world().GetSystem<AudioSystem>(); }

}  // namespace engine
