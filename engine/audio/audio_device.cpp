#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/audio_thread.h"

namespace engine {

namespace {

constexpr int kChunkFrames = 1024;

// Room left under full scale when many sounds add up.
constexpr float kCeiling = 0.97f;

// The loudest sample of 16-bit samples, as a fraction of full scale.
float PeakOf(const Mix_Chunk& chunk) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    int peak = 0;
    // alen counts bytes, so half of it is the number of 16-bit samples over both channels.
    // Widening to int first lets -32768 become 32768, which gives a peak of exactly 1.0.
    for (Uint32 i = 0; i < chunk.alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return static_cast<float>(peak) / 32768.0f;
}

// A WAV file's samples converted for the open device; null with `error` set.
Mix_Chunk* ReadWav(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no file " + file;
        return nullptr;
    }
    Mix_Chunk* samples = Mix_LoadWAV(file.c_str());
    if (!samples) {
        error = file + ": " + Mix_GetError();
        return nullptr;
    }
    // SDL_mixer converts into a buffer sized for the converter's worst case
    // (four times what a 22 kHz mono file ends up as here) and keeps all of
    // it; the samples move to one of their own size, as the mixer frees it.
    if (samples->allocated) {
        if (auto* exact = static_cast<Uint8*>(SDL_malloc(samples->alen))) {
            SDL_memcpy(exact, samples->abuf, samples->alen);
            SDL_free(samples->abuf);
            samples->abuf = exact;
        }
    }
    return samples;
}

int MixVolume(const AudioSource& source, float volumeScale) {
    if (source.mute) return 0;
    const float loudness = std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(volumeScale, 0.0f, 1.0f);
    return static_cast<int>(std::lround(loudness * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Configure(const AudioSettings& settings) {
    // Equal settings leave the device and its sounds alone. Different ones stop everything, and
    // the device opens with them the next time it is needed.
    if (settings == settings_) return;
    Close();
    settings_ = settings;
}

void AudioDevice::OpenInBackground() {
    if (state_ != State::Closed) return;
    // SDL keeps the count of who uses its audio part in unguarded counters
    // that the window's start changes too, so SDL_InitSubSystem and
    // SDL_QuitSubSystem run on this thread only: the part is claimed here
    // with the dummy driver, which starts at once, and the worker only swaps
    // drivers inside it (SDL_AudioInit), which changes no counter.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    claimed_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!claimed_) claimed_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;  // an SDL built without the dummy driver
    if (!claimed_) {
        Log::Error(std::string("Audio: no audio driver would open (") + SDL_GetError() + "); the game runs silent");
        state_ = State::Failed;
        return;
    }
    // The environment is read by the worker's driver and written only here.
    if (!settings_.captureFile.empty()) SDL_setenv("SDL_DISKAUDIOFILE", settings_.captureFile.c_str(), 1);
    state_ = State::Opening;
    openerDone_ = false;
    openerSettings_ = settings_;
    if (!kAudioOpensOffMainThread) {
        opened_ = OpenDrivers(settings_);
        openerDone_ = true;
        TakeOpened();
        return;
    }
    opener_ = SDL_CreateThread(
        [](void* self) {
            auto& device = *static_cast<AudioDevice*>(self);
            device.opened_ = OpenDrivers(device.openerSettings_);
            device.openerDone_.store(true, std::memory_order_release);
            return 0;
        },
        "audio open", this);
    if (!opener_) {
        opened_ = OpenDrivers(settings_);
        openerDone_ = true;
        TakeOpened();
    }
}

AudioDevice::Opened AudioDevice::OpenDrivers(const AudioSettings& settings) {
    Opened result;
    std::string error;
    auto openWith = [&error](const char* driver) {
        // Null: SDL's choice, which follows SDL_AUDIODRIVER from the environment.
        if (SDL_AudioInit(driver) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kOutputChannels, kChunkFrames) != 0) {
            error = Mix_GetError();
            return false;
        }
        return true;
    };
    if (!settings.captureFile.empty()) {
        result.open = openWith("disk");
        if (result.open) {
            result.lines.emplace_back(LogKind::Info, "Audio: capturing to " + settings.captureFile +
                                                         " (raw signed 16-bit little-endian stereo, " +
                                                         std::to_string(kFrequency) + " Hz)");
        } else {
            result.lines.emplace_back(LogKind::Error, "Audio: cannot capture to " + settings.captureFile + ": " + error);
        }
    } else if (!settings.silent) {
        result.open = openWith(nullptr);
        if (!result.open) {
            result.lines.emplace_back(LogKind::Info, "Audio: no sound device (" + error + "); using the dummy driver");
        }
    }
    if (!result.open) result.open = openWith("dummy");
    if (!result.open) {
        result.lines.emplace_back(LogKind::Error,
                                  "Audio: no audio driver would open (" + error + "); the game runs silent");
        return result;
    }
    Mix_AllocateChannels(kVoices);
    const char* current = SDL_GetCurrentAudioDriver();
    result.driver = current ? current : "";
    return result;
}

void AudioDevice::TakeOpened() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    Opened opened = std::exchange(opened_, Opened{});
    for (const auto& [kind, line] : opened.lines) Log::Write(kind, line);
    if (!opened.open) {
        state_ = State::Failed;
        filesAfterOpen_.clear();
        return;
    }
    state_ = State::Open;
    driver_ = std::move(opened.driver);
    voices_.assign(kVoices, Voice{});
    if (!filesAfterOpen_.empty()) LoadInBackground(std::exchange(filesAfterOpen_, {}));
}

bool AudioDevice::OpenEnded() {
    if (state_ != State::Opening) return true;
    if (!openerDone_.load(std::memory_order_acquire)) return false;
    TakeOpened();
    return true;
}

bool AudioDevice::EnsureOpen() {
    if (state_ == State::Closed) OpenInBackground();
    if (state_ == State::Opening) TakeOpened();
    return state_ == State::Open;
}

void AudioDevice::Close() {
    filesAfterOpen_.clear();
    if (state_ == State::Opening) TakeOpened();
    StopBackgroundLoad();
    if (state_ == State::Open) {
        Mix_HaltChannel(-1);
        for (auto& [file, samples] : samples_) Mix_FreeChunk(samples);
        Mix_CloseAudio();
    }
    if (claimed_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    claimed_ = false;
    samples_.clear();
    voices_.clear();
    driver_.clear();
    reportedBusy_ = false;
    state_ = State::Closed;
}

Mix_Chunk* AudioDevice::Load(const std::string& file, std::string& error) {
    if (!EnsureOpen()) {
        error = "no audio device";
        return nullptr;
    }
    if (auto it = samples_.find(file); it != samples_.end()) return it->second;
    {
        std::unique_lock lock(loadedMutex_);
        if (auto it = loaded_.find(file); it != loaded_.end()) {
            // Waiting releases the mutex, so the loader can store its result. This also avoids
            // reading the same file twice.
            loadedChanged_.wait(lock, [&] { return it->second.done; });
            Mix_Chunk* samples = it->second.samples;
            error = it->second.error;
            // From here samples_ owns the chunk; left in loaded_, it would be freed a second time
            // by StopBackgroundLoad.
            loaded_.erase(it);
            return Keep(file, samples);
        }
    }
    return Keep(file, ReadWav(file, error));
}

// Takes ownership of the samples and measures their peak once, for ApplyVolumes. A null is passed
// through and not stored, so a later Load tries the file again.
Mix_Chunk* AudioDevice::Keep(const std::string& file, Mix_Chunk* samples) {
    if (!samples) return nullptr;
    samples_.emplace(file, samples);
    peaks_[samples] = PeakOf(*samples);
    return samples;
}

void AudioDevice::LoadInBackground(std::vector<std::string> files) {
    if (state_ == State::Opening) {
        filesAfterOpen_ = std::move(files);
        return;
    }
    if (state_ != State::Open) return;
    StopBackgroundLoad();
    {
        std::lock_guard lock(loadedMutex_);
        for (const std::string& file : files) {
            if (!samples_.contains(file)) loaded_.emplace(file, Loaded{});
        }
    }
    // Mix_LoadWAV reads only the open device's format, which stays as it is
    // until Close, and Close joins this thread first.
    loader_ = std::thread([this, files = std::move(files)] {
        for (const std::string& file : files) {
            {
                std::lock_guard lock(loadedMutex_);
                const auto it = loaded_.find(file);
                if (it == loaded_.end() || it->second.done) continue;
            }
            Loaded result;
            result.samples = ReadWav(file, result.error);
            result.done = true;
            {
                std::lock_guard lock(loadedMutex_);
                loaded_[file] = std::move(result);
            }
            loadedChanged_.notify_all();
        }
    });
}

void AudioDevice::StopBackgroundLoad() {
    if (loader_.joinable()) loader_.join();
    std::lock_guard lock(loadedMutex_);
    for (auto& [file, result] : loaded_) {
        if (result.samples) Mix_FreeChunk(result.samples);
    }
    loaded_.clear();
}

int AudioDevice::VoiceFor(const Mix_Chunk* samples, bool loop) {
    const int count = static_cast<int>(voices_.size());
    const auto older = [&](int a, int b) { return b < 0 || voices_[a].started < voices_[b].started; };
    int oldestSame = -1;
    int same = 0;
    for (int channel = 0; channel < count; ++channel) {
        const Voice& voice = voices_[channel];
        if (loop || voice.loop || voice.samples != samples || voice.yielding || !Mix_Playing(channel)) continue;
        ++same;
        if (older(channel, oldestSame)) oldestSame = channel;
    }
    if (same >= kSameSoundVoices && oldestSame >= 0) {
        // SDL_mixer fades only a voice that is heard; a silent one simply stops.
        if (Mix_FadeOutChannel(oldestSame, kYieldFadeMs) > 0) {
            voices_[oldestSame].yielding = true;
        } else {
            Mix_HaltChannel(oldestSame);
        }
    }
    int oldestShot = -1;
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) return channel;
        if (!voices_[channel].loop && older(channel, oldestShot)) oldestShot = channel;
    }
    if (oldestShot >= 0) Mix_HaltChannel(oldestShot);
    return oldestShot;
}

bool AudioDevice::StartVoice(Mix_Chunk* samples, AudioSource& owner, bool main, bool loop, float volumeScale) {
    if (!samples || state_ != State::Open) return false;
    const int channel = VoiceFor(samples, loop);
    if (channel < 0) {
        if (!reportedBusy_) Log::Warning("Audio: all " + std::to_string(kVoices) + " voices are busy; a sound was dropped");
        reportedBusy_ = true;
        return false;
    }
    // Set the loudness before starting, so the first samples are not mixed
    // at whatever the previous sound on this voice used.
    const auto peak = peaks_.find(samples);
    voices_[channel] = Voice{Ref<AudioSource>(&owner), main, volumeScale, -1, peak != peaks_.end() ? peak->second : 1.0f,
                             samples, loop, false, ++starts_};
    ApplyVolumes();
    if (Mix_PlayChannel(channel, samples, loop ? -1 : 0) < 0) {
        voices_[channel] = Voice{};
        return false;
    }
    return true;
}

void AudioDevice::StopVoices(const AudioSource& owner, bool mainOnly) {
    for (int channel = 0; channel < static_cast<int>(voices_.size()); ++channel) {
        Voice& voice = voices_[channel];
        // With mainOnly set, the owner's other voices play on.
        if (voice.owner.get() != &owner || (mainOnly && !voice.main)) continue;
        Mix_HaltChannel(channel);
        voice = Voice{};
    }
}

int AudioDevice::SoundingVoices(const AudioSource& owner) const {
    int count = 0;
    for (int channel = 0; channel < static_cast<int>(voices_.size()); ++channel) {
        // An entry keeps its owner after its sound has ended, so the channel has to be asked as
        // well.
        if (voices_[channel].owner.get() == &owner && Mix_Playing(channel)) ++count;
    }
    return count;
}

void AudioDevice::SyncVolumes() { ApplyVolumes(); }

void AudioDevice::ApplyVolumes() {
    // A voice counts while it sounds, and from the moment it is set up to start.
    auto counts = [this](int channel) {
        const Voice& voice = voices_[channel];
        return voice.owner && (Mix_Playing(channel) || voice.appliedVolume < 0);
    };
    // A yielding voice fades down from the volume it had when it began to
    // yield, whatever is set on it meanwhile: it keeps that share, and the
    // others share what is left under the ceiling.
    float fading = 0.0f;
    float sum = 0.0f;
    for (int channel = 0; channel < static_cast<int>(voices_.size()); ++channel) {
        if (!counts(channel)) continue;
        const Voice& voice = voices_[channel];
        if (voice.yielding) {
            fading += voice.peak * static_cast<float>(std::max(voice.appliedVolume, 0)) / MIX_MAX_VOLUME;
        } else {
            sum += voice.peak * static_cast<float>(MixVolume(*voice.owner, voice.volumeScale)) / MIX_MAX_VOLUME;
        }
    }
    const float room = std::max(kCeiling - fading, 0.0f);
    const float gain = sum > room ? room / sum : 1.0f;
    for (int channel = 0; channel < static_cast<int>(voices_.size()); ++channel) {
        Voice& voice = voices_[channel];
        const AudioSource* owner = voice.owner.get();
        if (!owner || voice.yielding) continue;
        // Rounded down, so the voices together never pass the ceiling.
        const int volume = static_cast<int>(static_cast<float>(MixVolume(*owner, voice.volumeScale)) * gain);
        if (volume == voice.appliedVolume) continue;
        Mix_Volume(channel, volume);
        voice.appliedVolume = volume;
    }
}

}  // namespace engine
