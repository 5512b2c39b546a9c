#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/device/application.h"

namespace engine {

AudioSystem::AudioSystem(World& /*world*/) { AudioDevice::Instance().EnsureOpen(); }

Mix_Chunk* AudioSystem::Samples(const AudioClip& clip) {
    if (clip.empty() || refused_.contains(clip.name())) return nullptr;
    std::string problem = clip.NameProblem();
    Mix_Chunk* samples = nullptr;
    if (problem.empty()) samples = AudioDevice::Instance().Load(clip.FileIn(Application::dataPath()), problem);
    if (!samples) {
        Log::Warning("Audio clip \"" + clip.name() + "\" cannot be played: " + problem);
        refused_.insert(clip.name());
    }
    return samples;
}

void AudioSystem::EndFrame() { AudioDevice::Instance().SyncVolumes(); }

}  // namespace engine
