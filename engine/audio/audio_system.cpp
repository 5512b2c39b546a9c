/*
 * Maps clip names to WAV files in the sounds folder and gets their samples from the AudioDevice. A
 * name that fails once goes into refused_ and yields null from then on, without another warning or
 * another try at loading. Single loads and the background load both build paths with FileOf, so
 * the same sound has the same key in the device.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/serialize/data_system.h"

namespace engine {

namespace {

std::filesystem::path SoundsFolder() { return std::filesystem::path(Application::dataPath()) / "sounds"; }

std::string FileOf(const std::string& name) {
    std::filesystem::path file = SoundsFolder() / name;
    // Appends instead of replacing an extension: "step.2" becomes "step.2.wav", while "hit.wav"
    // stays as it is.
    if (file.extension() != ".wav") file += ".wav";
    return file.string();
}

}  // namespace

AudioSystem::AudioSystem(World& /*world*/) { AudioDevice::Instance().EnsureOpen(); }

Mix_Chunk* AudioSystem::Samples(const AudioClip& clip) {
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
    // With ec a missing folder gives the end iterator instead of an exception, and the device gets
    // an empty list.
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

void AudioSystem::EndFrame() { AudioDevice::Instance().SyncVolumes(); }

}  // namespace engine
