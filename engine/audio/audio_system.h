#pragma once

#include <string>
#include <unordered_set>

#include "engine/audio/audio_clip.h"
#include "engine/core/world_system.h"

struct Mix_Chunk;

namespace engine {

class World;

// A world's side of the audio device: finds clips in the data folder, says
// once per clip when one cannot be played, and keeps playing sounds in step
// with their sources' volume and mute each frame. Opens the device (see
// AudioDevice) when it is created.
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
    // The clip's samples, loaded on first use; null when it cannot be played.
    Mix_Chunk* Samples(const AudioClip& clip);

    void EndFrame() override;

private:
    std::unordered_set<std::string> refused_;
};

}  // namespace engine
