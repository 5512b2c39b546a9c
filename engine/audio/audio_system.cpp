/*
 * Turns clip names into files of the sounds folder, gets their samples from the shared AudioDevice
 * and starts voices there. Start reaches the device at once or, until the device's open has ended,
 * puts the sound in waiting_. StartWaiting empties that list at the next Start or EndFrame that
 * finds the open ended. Names that failed once collect in refused_, which Samples checks before it
 * asks the device again.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/serialize/data_system.h"

namespace engine {

namespace {

std::filesystem::path SoundsFolder() { return std::filesystem::path(Application::dataPath()) / "sounds"; }

// The extension is appended, not replaced: "door" and "door.wav" both give door.wav, while
// "door.v2" gives door.v2.wav.
std::string FileOf(const std::string& name) {
    std::filesystem::path file = SoundsFolder() / name;
    if (file.extension() != ".wav") file += ".wav";
    return file.string();
}

}  // namespace

AudioSystem::AudioSystem(World& /*world*/) { AudioDevice::Instance().OpenInBackground(); }

Mix_Chunk* AudioSystem::Samples(const AudioClip& clip) {
    // A refused name returns here without a second warning and stays refused for the life of this
    // system, even if its file appears later.
    if (clip.empty() || refused_.contains(clip.name)) return nullptr;
    std::string problem;
    Mix_Chunk* samples = nullptr;
    if (!IsResourceName(clip.name)) {
        problem = "not a plain relative name inside sounds/";
    } else {
        samples = AudioDevice::Instance().Load(FileOf(clip.name), problem);
    }
    if (!samples) {
        Log::Warning("Audio clip \"" + clip.name + "\" cannot be played: " + problem);
        refused_.insert(clip.name);
    }
    return samples;
}

void AudioSystem::LoadAllInBackground() {
    std::vector<std::pair<std::uintmax_t, std::string>> sounds;
    std::error_code ec;
    // With the error_code forms, a missing folder ends the loop and leaves the list empty instead
    // of throwing.
    for (std::filesystem::directory_iterator it(SoundsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".wav" || !it->is_regular_file(ec)) continue;
        sounds.emplace_back(it->file_size(ec), FileOf(it->path().filename().string()));
    }
    // The longest first: they take the longest to convert, and music starts at once.
    std::sort(sounds.begin(), sounds.end(), std::greater<>());
    std::vector<std::string> files;
    for (auto& [size, file] : sounds) files.push_back(std::move(file));
    AudioDevice::Instance().LoadInBackground(std::move(files));
}

void AudioSystem::Start(const AudioClip& sound, AudioSource& owner, bool main, bool loop, float volumeScale) {
    AudioDevice& device = AudioDevice::Instance();
    if (!device.OpenEnded()) {
        waiting_.push_back({sound, Ref<AudioSource>(&owner), main, loop, volumeScale});
        return;
    }
    // Sounds already waiting go first, so they keep their place ahead of this one.
    StartWaiting();
    if (Mix_Chunk* samples = Samples(sound)) device.StartVoice(samples, owner, main, loop, volumeScale);
}

void AudioSystem::StartWaiting() {
    if (waiting_.empty() || !AudioDevice::Instance().OpenEnded()) return;
    // A source that was stopped, disabled or destroyed meanwhile took its sounds out, or is gone.
    for (const WaitingSound& sound : std::exchange(waiting_, {})) {
        AudioSource* owner = sound.owner.get();
        if (!owner) continue;
        if (Mix_Chunk* samples = Samples(sound.clip)) {
            AudioDevice::Instance().StartVoice(samples, *owner, sound.main, sound.loop, sound.volumeScale);
        }
    }
}

void AudioSystem::DropWaiting(const AudioSource& owner, bool mainOnly) {
    // Entries whose owner is gone are dropped too, whoever asks. With mainOnly, a waiting one-shot
    // of the owner stays.
    std::erase_if(waiting_, [&](const WaitingSound& sound) {
        return !sound.owner || (sound.owner.get() == &owner && (sound.main || !mainOnly));
    });
}

int AudioSystem::WaitingSounds(const AudioSource& owner) const {
    return static_cast<int>(
        std::count_if(waiting_.begin(), waiting_.end(), [&](const WaitingSound& s) { return s.owner.get() == &owner; }));
}

void AudioSystem::EndFrame() {
    // Comes before the sync, so that voices started here are covered by it in the same frame.
    StartWaiting();
    AudioDevice::Instance().SyncVolumes();
}

}  // namespace engine
