#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;
class World;

// A world's side of the audio device: finds clips in the data folder, says
// once per clip when one cannot be played, and keeps playing sounds in step
// with their sources' volume and mute each frame. Starts opening the device
// (AudioDevice::OpenInBackground) when it is created, so the first frame
// does not wait for it; sounds started before it is open wait, and start
// from their beginning in the first frame that finds it open.
class AudioSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;

    explicit AudioSystem(World& world);

    // Loads the clip now, so that its first play does not read the disk.
    // False, with the same one warning as a play, when it cannot be played.
    bool Preload(const AudioClip& clip) { return Samples(clip) != nullptr; }
    // Starts loading every sound of the data folder on a worker thread (see
    // AudioDevice::LoadInBackground), so the first plays of a start find
    // their samples ready instead of converting them on the main thread.
    void LoadAllInBackground();
    // The clip's samples, loaded on first use (waiting for the device to
    // open); null when it cannot be played.
    Mix_Chunk* Samples(const AudioClip& clip);

    // Plays `sound` for `owner` (see AudioDevice::StartVoice), now or, while
    // the device opens, once it is open.
    void Start(const AudioClip& sound, AudioSource& owner, bool main, bool loop, float volumeScale);
    // Drops the sounds of `owner` still waiting for the device: the one Play
    // started, or all.
    void DropWaiting(const AudioSource& owner, bool mainOnly);
    int WaitingSounds(const AudioSource& owner) const;

    void EndFrame() override;

private:
    struct WaitingSound {
        AudioClip clip;
        Ref<AudioSource> owner;
        bool main = false;
        bool loop = false;
        float volumeScale = 1.0f;
    };
    // Once the device's open has ended, starts what waited for it, in order.
    void StartWaiting();

    std::unordered_set<std::string> refused_;
    std::vector<WaitingSound> waiting_;
};

}  // namespace engine
