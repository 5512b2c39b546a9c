/*
 * Records the mixer's output to a raw file through SDL's disk driver and checks the samples, so
 * that loudness, silence and clipping are measured on what would be heard. Capture opens the
 * device on the file, waits for kLead, starts the sounds and keeps stepping; the device is then
 * closed before the file is read back. Samples are interleaved 16-bit values, which SampleAt
 * addresses by time and Peak reduces to their largest magnitude. Positions in the file match the
 * stepped time only roughly, so the checks keep a margin around each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/audio/audio_fixture.h"

using namespace engine;
using audio_testing::AudioTest;

namespace {

constexpr float kLead = 0.15f;  // silence captured before anything plays
// One frame holds a two-byte sample for each channel, so stereo output takes 4 bytes per frame.
constexpr int kBytesPerFrame = 2 * AudioDevice::kOutputChannels;

class CaptureTest : public AudioTest {
protected:
    // The process id keeps test processes that run side by side from writing to the same file.
    CaptureTest() : file_(testing::TempDir() + "varnok_capture_" + std::to_string(::getpid()) + ".raw") {}
    ~CaptureTest() override { std::filesystem::remove(file_); }

    // Captures `seconds` of output: kLead of quiet, then `play` on a fresh
    // source, then `during` once a frame. Returns the samples, both channels.
    std::vector<std::int16_t> Capture(const std::function<void(AudioSource&)>& play, float seconds,
                                      const std::function<void(AudioSource&)>& during = {}) {
        // Each capture starts the device anew, so a test can call this several times and compare
        // the results without earlier sound leaking in.
        Reopen(AudioSettings{file_, false});
        EXPECT_EQ(AudioDevice::Instance().driver(), "disk");
        AudioSource* source = MakeSource();
        StepFor(kLead);
        play(*source);
        // The condition never holds, so StepUntil runs for the full time and serves as a hook that
        // calls `during` as it goes.
        StepUntil(
            [&] {
                if (during) during(*source);
                return false;
            },
            seconds);
        return Captured();
    }

    // Closes the device and reads back everything it wrote.
    std::vector<std::int16_t> Captured() {
        // The file is complete only after the device has closed; reading earlier could miss the
        // last samples.
        AudioDevice::Instance().Close();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An odd byte at the end is dropped: 5 bytes make 2 samples, and only 4 bytes are copied.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    static int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
        int peak = 0;
        // The end is clamped to the number of samples, and an empty range gives 0. std::abs works
        // on int here, so -32768 becomes 32768 without overflowing.
        for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
        return peak;
    }

    static std::size_t SampleAt(float seconds) {
        // The cast cuts to a whole frame before multiplying by the channels, so the index always
        // falls on a frame's first sample. At 1000 frames a second and two channels, 0.5 s would
        // be frame 500 and index 1000.
        return static_cast<std::size_t>(seconds * AudioDevice::kFrequency) * AudioDevice::kOutputChannels;
    }

    std::string file_;
};

TEST_F(CaptureTest, TheCaptureFileGrowsInRealTimeAndHoldsTheClipAfterItPlays) {
    std::uintmax_t sizeAtPlay = 0;
    std::uintmax_t sizeLater = 0;
    const std::vector<std::int16_t> samples = Capture(
        [&](AudioSource& s) {
            sizeAtPlay = std::filesystem::file_size(file_);
            s.PlayOneShot(AudioClip{"coin"});
        },
        0.5f, [&](AudioSource&) { sizeLater = std::filesystem::file_size(file_); });

    EXPECT_GT(sizeLater, sizeAtPlay);
    // About 0.65 s was stepped, kLead plus 0.5 s, so asking for 0.5 s of data leaves 0.15 s for
    // buffering and startup.
    EXPECT_GE(samples.size() * 2, static_cast<std::size_t>(0.5f * AudioDevice::kFrequency * kBytesPerFrame));
    // Only the first 0.12 s of the 0.15 s lead is checked, since the coin may land slightly early
    // in the file.
    EXPECT_EQ(Peak(samples, 0, SampleAt(kLead * 0.8f)), 0) << "quiet before the clip";
    EXPECT_GT(Peak(samples, SampleAt(kLead)), 16000) << "the coin at full volume";
}

TEST_F(CaptureTest, VolumeScalesWhatPlaysAndMuteSilencesIt) {
    // Every call makes a whole capture of its own, so the peaks compared below come from separate
    // recordings.
    auto coinAt = [&](float volume, float scale, bool mute) {
        return Peak(Capture(
            [=](AudioSource& s) {
                s.volume = volume;
                s.mute = mute;
                s.PlayOneShot(AudioClip{"coin"}, scale);
            },
            0.4f));
    };
    const int full = coinAt(1.0f, 1.0f, false);
    ASSERT_GT(full, 0);
    // The tolerance is 5% of the full peak: if that were 20000, a quarter volume must give 5000
    // within 1000, and the half scale below 10000 within 1000.
    EXPECT_NEAR(coinAt(0.25f, 1.0f, false), full / 4, full / 20);
    EXPECT_NEAR(coinAt(1.0f, 0.5f, false), full / 2, full / 20);
    EXPECT_EQ(coinAt(1.0f, 1.0f, true), 0);
}

TEST_F(CaptureTest, TenCoinSoundsAtOnceShareTheHeadroomAndNeverClip) {
    const std::vector<std::int16_t> burst = Capture(
        [](AudioSource& s) {
            for (int i = 0; i < 10; ++i) s.PlayOneShot(AudioClip{"coin"});
        },
        0.5f);
    const int peak = Peak(burst, SampleAt(kLead));
    EXPECT_LT(peak, 32767) << "a burst reaches full scale";
    // Samples at either limit are counted over the whole recording, the lead included, as a
    // clipped wave would be flattened there.
    EXPECT_EQ(std::count_if(burst.begin(), burst.end(), [](std::int16_t v) { return v == 32767 || v == -32768; }), 0);
    EXPECT_GT(peak, 16000) << "the burst is still loud";
    // One coin alone keeps its own loudness.
    EXPECT_GT(Peak(Capture([](AudioSource& s) { s.PlayOneShot(AudioClip{"coin"}); }, 0.4f)), 16000);
}

TEST_F(CaptureTest, ACrowdFallingOverManyFramesNeverClipsWhileOldSoundsYield) {
    // Six figures fall every frame for a third of a second: the oldest pops
    // fade out under the newest, and all of them together stay under full scale.
    int frames = 0;
    const std::vector<std::int16_t> falls = Capture(
        [](AudioSource& s) {
            for (int i = 0; i < 6; ++i) s.PlayOneShot(AudioClip{"pop"});
        },
        0.6f,
        [&frames](AudioSource& s) {
            // Six pops start the crowd and six more follow on each of the next 20 calls, 126 in
            // all; the remaining time lets them ring out.
            if (++frames > 20) return;
            for (int i = 0; i < 6; ++i) s.PlayOneShot(AudioClip{"pop"});
        });
    EXPECT_EQ(std::count_if(falls.begin(), falls.end(), [](std::int16_t v) { return v == 32767 || v == -32768; }), 0);
    EXPECT_GT(Peak(falls, SampleAt(kLead)), 8000) << "the falls are clearly heard";
}

TEST_F(CaptureTest, AVolumeChangeReachesSoundsAlreadyPlaying) {
    std::chrono::steady_clock::time_point started;
    const std::vector<std::int16_t> samples = Capture(
        [&](AudioSource& s) {
            // The clock starts with the music rather than with the capture, which has already
            // spent time on opening the device and on the lead.
            started = std::chrono::steady_clock::now();
            s.clip = AudioClip{"music"};
            s.loop = true;
            s.Play();
        },
        0.6f,
        [&](AudioSource& s) {
            if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(200)) s.volume = 0.0f;
        });
    // This window ends 0.15 s after the music starts, before the volume changes at 0.2 s.
    EXPECT_GT(Peak(samples, SampleAt(kLead), SampleAt(kLead + 0.15f)), 0);
    // The last 0.1 s begins about 0.3 s after the change, so audio that was already mixed at the
    // old volume has drained by then.
    EXPECT_EQ(Peak(samples, samples.size() - SampleAt(0.1f)), 0) << "silent after the volume went to 0";
}

TEST_F(CaptureTest, SoundsStartedWhileTheDeviceOpensPlayOnceItIsOpenAndStoppedOnesNever) {
    AudioDevice& device = AudioDevice::Instance();
    // Capture cannot be used here, because it waits for an open device before it makes any sound.
    // The same steps are done by hand with the opening left to the worker.
    device.Close();
    device.Configure(AudioSettings{file_, false});
    device.OpenInBackground();  // as a world's audio does when the game starts
    AudioSource* heard = MakeSource("heard");
    AudioSource* stopped = MakeSource("stopped");
    heard->PlayOneShot(AudioClip{"coin"});
    stopped->clip = AudioClip{"music"};
    stopped->loop = true;
    stopped->Play();
    stopped->Stop();
    EXPECT_TRUE(heard->isPlaying()) << "a sound waiting for the device counts as playing";
    EXPECT_FALSE(stopped->isPlaying());

    // Both parts are needed: a waiting sound counts as playing, and the device must really have
    // opened for the coin to be in the file.
    EXPECT_TRUE(StepUntil([&] { return device.isOpen() && !heard->isPlaying(); }, 2.0f)) << "the coin plays and ends";
    // The extra 0.2 s makes a tail longer than the 0.1 s checked below, so the end of the coin
    // stays out of it.
    StepFor(0.2f);
    const std::vector<std::int16_t> samples = Captured();
    EXPECT_GT(Peak(samples), 16000) << "the coin at full volume";
    EXPECT_EQ(Peak(samples, samples.size() - SampleAt(0.1f)), 0) << "the stopped music never started";
}

}  // namespace

namespace {

TEST_F(AudioTest, ACaptureFileThatCannotBeWrittenFallsBackToTheDummyDriver) {
    const std::string file = testing::TempDir() + "no-such-folder/capture.raw";
    Reopen(AudioSettings{file, false});
    EXPECT_EQ(AudioDevice::Instance().driver(), "dummy");
    bool saidSo = false;
    for (const auto& line : log().lines) {
        // The system's reason follows the last colon, so only the text up to there is compared.
        saidSo |= line.kind == LogKind::Error && line.text.starts_with("Audio: cannot capture to " + file + ": ");
    }
    EXPECT_TRUE(saidSo);
    AudioSource* source = MakeSource();
    source->PlayOneShot(AudioClip{"coin"});
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
