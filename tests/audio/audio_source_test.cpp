/*
 * Plays sounds through AudioSource components on the shared AudioDevice and judges the outcome by
 * playing counts, sounding voices and log lines rather than by samples. Tests that need certain
 * settings or a certain driver close or reopen the device themselves; the others use it as the
 * fixture left it. The mixer runs in real time, so waiting for a sound to end means stepping
 * frames with StepUntil or StepFor. Counts checked without stepping rely on the clips outlasting
 * the few statements in between.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "tests/audio/audio_fixture.h"

using namespace engine;
using audio_testing::AudioTest;

namespace {

TEST_F(AudioTest, WithNoUsableDriverTheDummyDriverTakesOverAndSoundsStillRunTheirCourse) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SDL reads the variable when its audio driver starts, so it has to be set before the reopen.
    // It is cleared right after so that later opens do not inherit it.
    Reopen({});
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(AudioDevice::Instance().isOpen());
    EXPECT_EQ(AudioDevice::Instance().driver(), "dummy");
    bool saidSo = false;
    for (const auto& line : log().lines) {
        // The reason inside the parentheses varies, so only the start and the end of the line are
        // matched.
        saidSo |= line.kind == LogKind::Info && line.text.starts_with("Audio: no sound device (") &&
                  line.text.ends_with("); using the dummy driver");
    }
    EXPECT_TRUE(saidSo);

    AudioSource* source = MakeSource();
    source->PlayOneShot(AudioClip{"click"});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(StepUntil([&] { return !source->isPlaying(); }, 1.0f)) << "a 30 ms click ends";
}

TEST_F(AudioTest, OpenedOnAWorkerWithNoUsableDriverTheMusicStartedMeanwhileStillPlays) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioDevice& device = AudioDevice::Instance();
    device.Close();
    device.Configure({});
    device.OpenInBackground();
    AudioSource* music = MakeSource("music");
    music->clip = AudioClip{"music"};
    music->loop = true;
    music->Play();
    music->Play();
    // Nothing has reached the mixer yet: the count includes sounds still waiting for the device,
    // and the second Play replaces the waiting clip instead of queueing another.
    EXPECT_EQ(music->playingCount(), 1) << "Play while waiting restarts the one clip too";
    // EnsureOpen returns only once the opening has finished. The variable stays set until then
    // because the worker may read it at any moment before.
    EXPECT_TRUE(device.EnsureOpen());
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device.driver(), "dummy");
    // Waiting sounds are handed to the device during a frame, so without this step no voice would
    // be sounding yet.
    Step();
    EXPECT_EQ(device.SoundingVoices(*music), 1) << "started on the device in the first frame after it opened";
    EXPECT_EQ(music->playingCount(), 1);
    EXPECT_EQ(WarningsStartingWith("Audio"), 0);
}

TEST_F(AudioTest, TheSystemDriverOrTheFallbackAlwaysOpens) {
    Reopen({});
    EXPECT_TRUE(AudioDevice::Instance().isOpen());
    // Which driver opens depends on the machine, so the test asks only that there is one.
    EXPECT_FALSE(AudioDevice::Instance().driver().empty());
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
    AudioSource* source = MakeSource();
    source->clip = AudioClip{"music"};
    source->loop = true;
    source->Play();
    source->Play();
    EXPECT_EQ(source->playingCount(), 1) << "Play restarts the clip rather than adding a second";
    source->PlayOneShot(AudioClip{"coin"});
    source->PlayOneShot(AudioClip{"coin"}, 0.5f);
    source->PlayOneShot(AudioClip{"win"});
    // One looping clip, two coins and one win make 4; the second Play added nothing.
    EXPECT_EQ(source->playingCount(), 4);
    // The count drops from 4 to 2 when both coins have ended, leaving the loop and the win. This
    // needs the win to last longer than the coins.
    EXPECT_TRUE(StepUntil([&] { return source->playingCount() == 2; }, 1.0f)) << "the coins end first";
    // The win is still sounding here, so Stop has to end one-shots as well as the clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ALoopingClipKeepsPlayingUntilStopped) {
    AudioSource* source = MakeSource();
    source->clip = AudioClip{"click"};
    source->loop = true;
    source->Play();
    // The click lasts about 30 ms, so 0.2 s covers more than six rounds of it; without the loop it
    // would be long over.
    StepFor(0.2f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MissingOrBadlyNamedClipsWarnOnceEachAndPlayNothing) {
    const std::string sounds = Application::dataPath() + "/sounds/";
    struct Case {
        std::string name;
        std::string warning;
    };
    // The first name is well formed but has no file. The other three are refused for the name
    // itself: one climbs out of the folder, one is absolute and one contains a quote.
    const Case cases[] = {
        {"nope", "Audio clip \"nope\" cannot be played: no file " + sounds + "nope.wav"},
        {"../settings/app", "Audio clip \"../settings/app\" cannot be played: "
                            "not a plain relative name inside sounds/"},
        {"/etc/passwd", "Audio clip \"/etc/passwd\" cannot be played: not a plain relative name inside sounds/"},
        {"coin\"wav", "Audio clip \"coin\"wav\" cannot be played: not a plain relative name inside sounds/"},
    };
    AudioSource* source = MakeSource();
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->PlayOneShot(AudioClip{c.name});
        source->clip = AudioClip{c.name};
        source->Play();
        EXPECT_FALSE(audio.Preload(AudioClip{c.name}));
        EXPECT_FALSE(source->isPlaying());
        // Each name is asked for three times, by PlayOneShot, Play and Preload, yet warns once, so
        // the three paths must share the record of what has already been reported.
        EXPECT_EQ(LogCount(LogKind::Warning, c.warning), 1);
    }
    EXPECT_EQ(WarningsStartingWith("Audio clip "), 4);
    source->PlayOneShot(AudioClip{"coin"});
    EXPECT_TRUE(source->isPlaying()) << "a bad clip does not stop good ones";
}

TEST_F(AudioTest, SoundsLoadedInTheBackgroundPlayAsLoadedOnesAndFailTheSameWay) {
    const std::string sounds = Application::dataPath() + "/sounds/";
    AudioDevice& device = AudioDevice::Instance();
    // Closing while the worker is still converting waits for it and frees what it made.
    world.GetSystem<AudioSystem>().LoadAllInBackground();
    Reopen({});

    // The missing file stands between two good ones, so a failure must not keep the worker from
    // the sounds after it.
    device.LoadInBackground({sounds + "music.wav", sounds + "nope.wav", sounds + "coin.wav"});
    std::string error;
    EXPECT_EQ(device.Load(sounds + "nope.wav", error), nullptr);
    EXPECT_EQ(error, "no file " + sounds + "nope.wav");
    Mix_Chunk* coin = device.Load(sounds + "coin.wav", error);
    ASSERT_NE(coin, nullptr);
    // The same pointer comes back because the device keeps the chunk; callers borrow it and must
    // not free it.
    EXPECT_EQ(device.Load(sounds + "coin.wav", error), coin) << "kept like any loaded sound";

    AudioSource* source = MakeSource();
    source->clip = AudioClip{"music"};
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(AudioClip{"coin"});
    EXPECT_EQ(device.SoundingVoices(*source), 2);
}

TEST_F(AudioTest, ASourceIsSilentWhileDisabledOrInactiveAndStopsWhenDestroyed) {
    GameObject* object = world.CreateGameObject("music");
    // Deactivating the object before adding the component lets the clip and loop be set before the
    // source first becomes active.
    object->SetActive(false);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = AudioClip{"music"};
    source->loop = true;
    EXPECT_FALSE(source->isPlaying());

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "plays on becoming active";
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // A one-shot on an inactive source is not counted as playing, not even as a waiting sound.
    source->PlayOneShot(AudioClip{"coin"});
    EXPECT_FALSE(source->isPlaying());

    object->SetActive(true);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->playOnAwake = false;
    source->PlayOneShot(AudioClip{"win"});
    ASSERT_TRUE(source->isPlaying());

    const Ref<AudioSource> ref(source);
    world.DestroyImmediate(object);
    EXPECT_FALSE(ref);
    // Channel -1 asks SDL_mixer for the number of playing channels overall, so this also catches a
    // voice that outlived its source.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, ManyOfOneSoundShareAFewVoicesTheOldestFadingWithoutAWarning) {
    AudioSource* source = MakeSource();
    for (int i = 0; i < AudioDevice::kVoices + 8; ++i) source->PlayOneShot(AudioClip{"win"});
    // Voices that are fading out still count as playing, so right after the burst the number may
    // lie above the limit for one sound.
    EXPECT_GE(source->playingCount(), AudioDevice::kSameSoundVoices);
    StepFor(0.15f);  // the yielding ones have faded out; the newest play on
    EXPECT_EQ(source->playingCount(), AudioDevice::kSameSoundVoices);
    EXPECT_EQ(WarningsStartingWith("Audio:"), 0);
}

TEST_F(AudioTest, WithEveryVoiceBusyTheOldestOneShotYieldsAndOnlyLoopsAreNeverCut) {
    // Loaded first, so no one-shot can end while another is read from the disk.
    for (const char* clip : {"music", "win", "lose", "upgrade", "coin"}) {
        ASSERT_TRUE(world.GetSystem<AudioSystem>().Preload(AudioClip{clip}));
    }
    std::vector<AudioSource*> loops;
    // With 32 voices this starts 30 loops and leaves two voices free. All of them play the same
    // clip, so the limit on equal sounds must not apply to loops.
    for (int i = 0; i < AudioDevice::kVoices - 2; ++i) {
        AudioSource* loop = MakeSource("loop" + std::to_string(i));
        loop->clip = AudioClip{"music"};
        loop->loop = true;
        loop->Play();
        loops.push_back(loop);
    }
    AudioSource* shots = MakeSource("shots");
    shots->PlayOneShot(AudioClip{"win"});
    shots->PlayOneShot(AudioClip{"lose"});
    shots->PlayOneShot(AudioClip{"upgrade"});  // takes the win's voice
    // The 30 loops and the first two shots filled all 32 voices, so the third shot could only play
    // by ending an older one: the count stays at 2.
    EXPECT_EQ(shots->playingCount(), 2);
    for (AudioSource* loop : loops) EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(WarningsStartingWith("Audio:"), 0);

    // Two more loops take the one-shots' voices; then nothing is left to yield.
    for (int i = 0; i < 2; ++i) {
        AudioSource* loop = MakeSource("late" + std::to_string(i));
        loop->clip = AudioClip{"music"};
        loop->loop = true;
        loop->Play();
    }
    EXPECT_EQ(shots->playingCount(), 0);
    shots->PlayOneShot(AudioClip{"coin"});
    EXPECT_EQ(shots->playingCount(), 0);
    // Now 32 loops hold every voice and none may be cut, so the coin is dropped and, unlike a
    // yielding one-shot, this is reported.
    EXPECT_EQ(LogCount(LogKind::Warning, "Audio: all 32 voices are busy; a sound was dropped"), 1);
}

}  // namespace
