#include "engine/audio/audio_system.h"

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/serialize/data_system.h"

namespace engine {

namespace {

std::string FileOf(const std::string& name) {
    std::filesystem::path file = std::filesystem::path(Application::dataPath()) / "sounds" / name;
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

void AudioSystem::EndFrame() { AudioDevice::Instance().SyncVolumes(); }

}  // namespace engine
