#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace engine {

class AudioSource;

struct AudioSettings {
    // Non-empty: SDL's disk driver writes everything mixed to this file as
    // raw signed 16-bit little-endian stereo samples at AudioDevice::kFrequency,
    // paced in real time. Read it back after Close(), which flushes it.
    std::string captureFile;
    // Go to the dummy driver straight away: everything plays, nothing is heard.
    bool silent = false;

    friend bool operator==(const AudioSettings&, const AudioSettings&) = default;
};

// The process's one mixer and its voices. It opens the system's driver
// first, SDL's dummy driver when that fails (no sound card), so sound never
// stops the game. OpenInBackground does that on a worker thread while the
// game starts; EnsureOpen (and Load) wait for it. Main thread only.
class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kVoices = 32;
    // At most this many voices play the same samples at once: many of one
    // sound together (a crowd falling) sound as a few, each loud enough to
    // hear, instead of taking every voice at a whisper.
    static constexpr int kSameSoundVoices = 4;
    // How long a voice that yields its place takes to fade out, in milliseconds.
    static constexpr int kYieldFadeMs = 25;

    static AudioDevice& Instance();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // For the next open. A device open with other settings is closed, which
    // stops everything playing.
    void Configure(const AudioSettings& settings);
    const AudioSettings& settings() const { return settings_; }
    // Starts opening the device on a worker thread unless it is open or
    // opening, and returns at once (in a page it opens here: see
    // kAudioOpensOffMainThread). Until the open ends nothing plays:
    // StartVoice refuses, and what the open logs is logged when it ends.
    void OpenInBackground();
    // Whether an open has ended (the device is open, failed or closed); the
    // first call that finds the worker done takes its outcome. Never waits.
    bool OpenEnded();
    // Opens the device unless it is open, waiting for an open under way;
    // false when no driver at all would open (said once in the log; tried
    // again after Configure or Close).
    bool EnsureOpen();
    // Stops every voice, frees the loaded samples and closes the driver.
    void Close();
    bool isOpen() const { return state_ == State::Open; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy", "disk"), empty when closed.
    const std::string& driver() const { return driver_; }

    // The samples of a WAV file converted for the device, cached until the
    // device closes; null with `error` set when the file cannot be read.
    Mix_Chunk* Load(const std::string& file, std::string& error);
    // Starts reading and converting these WAV files on a worker thread (the
    // device must be open), so that Load of one of them, here on the main
    // thread, only waits for what is left of that work. Close waits for the
    // worker; Load of any other file works as before. While the device is
    // opening the files wait, and their work starts when the open ends.
    void LoadInBackground(std::vector<std::string> files);

    // Starts `samples` on a voice of `owner`. A one-shot already playing on
    // kSameSoundVoices voices first makes the oldest of them fade out; with
    // every voice busy the oldest one-shot yields its voice. False only when
    // every voice holds a loop (said once in the log).
    bool StartVoice(Mix_Chunk* samples, AudioSource& owner, bool main, bool loop, float volumeScale);
    // Stops the voices of `owner`: only the one started by Play, or all.
    void StopVoices(const AudioSource& owner, bool mainOnly);
    int SoundingVoices(const AudioSource& owner) const;
    // Brings each voice's loudness in line with its source's volume and mute.
    void SyncVolumes();

private:
    enum class State { Closed, Opening, Open, Failed };
    struct Voice {
        Ref<AudioSource> owner;
        bool main = false;
        float volumeScale = 1.0f;
        int appliedVolume = -1;
        float peak = 1.0f;  // the loudest sample of what it plays, 0 to 1 of full scale
        const Mix_Chunk* samples = nullptr;
        bool loop = false;
        bool yielding = false;      // fading out to make room for a newer sound
        std::uint64_t started = 0;  // order of starting, to find the oldest
    };
    // The voice to start a new sound on, after making room as StartVoice
    // says (a loop never makes another yield); -1 when every voice holds a loop.
    int VoiceFor(const Mix_Chunk* samples, bool loop);
    // Sets every sounding voice's volume: its own, times one shared gain that
    // keeps the sum of their peaks below full scale, so many sounds at once
    // get quieter together instead of clipping.
    void ApplyVolumes();

    // What the worker of LoadInBackground made of one file.
    struct Loaded {
        bool done = false;
        Mix_Chunk* samples = nullptr;
        std::string error;
    };

    // What opening the drivers came to, made on the worker and taken in on
    // the main thread (its log lines too: the log is the main thread's).
    struct Opened {
        bool open = false;
        std::string driver;
        std::vector<std::pair<LogKind, std::string>> lines;
    };

    AudioDevice() = default;
    // Runs on the worker; touches no state of the device.
    static Opened OpenDrivers(const AudioSettings& settings);
    // Waits for the worker and takes in what it found.
    void TakeOpened();
    // Takes loaded samples into the cache; null stays null.
    Mix_Chunk* Keep(const std::string& file, Mix_Chunk* samples);
    void StopBackgroundLoad();

    AudioSettings settings_;
    State state_ = State::Closed;
    // SDL's audio part is claimed (SDL_InitSubSystem) and must be let go.
    bool claimed_ = false;
    // An SDL thread: SDL frees what it keeps per thread (its error text)
    // only for threads it made.
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> openerDone_ = false;
    AudioSettings openerSettings_;  // what the worker opens with, set before it starts
    Opened opened_;  // written by the worker until openerDone_
    std::vector<std::string> filesAfterOpen_;
    std::string driver_;
    std::unordered_map<std::string, Mix_Chunk*> samples_;
    std::unordered_map<const Mix_Chunk*, float> peaks_;
    std::vector<Voice> voices_;
    bool reportedBusy_ = false;
    std::uint64_t starts_ = 0;

    std::thread loader_;
    std::mutex loadedMutex_;
    std::condition_variable loadedChanged_;
    std::unordered_map<std::string, Loaded> loaded_;  // guarded by loadedMutex_
};

}  // namespace engine
