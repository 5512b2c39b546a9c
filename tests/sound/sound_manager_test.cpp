/*
 * Checks the sound manager's settings switches, its effect players and its wiring from scene data.
 * A test usually builds a level in order: Data() creates GameData, the test may then change stored
 * preferences, and Level() creates the manager with its sources and switches and runs one frame so
 * that it starts. A tap is made by invoking a button's onClick, and its result is read from the
 * stored preference, the visible face and the source's volume. The preferences and the audio
 * device are shared by the whole process, so the fixture resets them around each test.
 */
#include "ui/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/serialize/data_dir.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "engine/ui/register_ui_types.h"
#include "store/game_data.h"
#include "store/register_store_types.h"
#include "ui/register_ui_game_types.h"
#include "tests/support/test_world.h"

using engine::AudioSource;
using engine::Button;
using engine::PlayerPrefs;

namespace {

// A settings switch as the level scene builds it: an "on" face and an "off" face.
Button* MakeSwitch(engine::World& world, const std::string& name) {
    engine::GameObject* object = world.CreateGameObject(name);
    // The order matters: FaceOn() takes child 0 for the "on" face and child 1 for the "off" face.
    for (const char* face : {"On", "Off"}) world.CreateGameObject(face)->transform()->SetParent(object->transform(), false);
    return object->AddComponent<Button>();
}

// Reads the state from the first child and also checks that exactly one face is active. A bad pair
// is recorded as a failure, but the function still returns and the test goes on.
bool FaceOn(const Button& button) {
    const bool on = button.transform()->GetChild(0)->gameObject()->activeSelf();
    const bool off = button.transform()->GetChild(1)->gameObject()->activeSelf();
    EXPECT_NE(on, off) << button.gameObject()->name << " shows both faces or neither";
    return on;
}

class SoundManagerTest : public testing_support::TestWorld {
protected:
    SoundManagerTest() {
        PlayerPrefs::Close();
        engine::AudioSettings silent;
        // Sources still count what they are playing in this mode, which the effect tests rely on.
        silent.silent = true;
        engine::AudioDevice::Instance().Configure(silent);
    }
    ~SoundManagerTest() override {
        // This body runs before the base fixture's world is destroyed, so sources may still exist
        // while the device closes. The default settings are put back for whatever runs next in the
        // process.
        PlayerPrefs::Close();
        engine::AudioDevice::Instance().Close();
        engine::AudioDevice::Instance().Configure({});
    }

    // The store's first-run values are written here; tests change them before Level().
    void Data() { world.CreateGameObject("GameData")->AddComponent<GameData>(); }

    // The sound objects of a level scene, started.
    SoundManager* Level() {
        engine::GameObject* object = world.CreateGameObject("SoundManager");
        auto* manager = object->AddComponent<SoundManager>();
        manager->music = world.CreateGameObject("Music")->AddComponent<AudioSource>();
        // Neither source may start by itself, or the playing counts checked later would not begin
        // at zero.
        manager->music->playOnAwake = false;
        manager->sound = world.CreateGameObject("Sound")->AddComponent<AudioSource>();
        manager->sound->playOnAwake = false;
        manager->btnVibrate = MakeSwitch(world, "btnVibrate");
        manager->btnSound = MakeSwitch(world, "btnSound");
        manager->btnMusic = MakeSwitch(world, "btnMusic");
        // The manager's sources and switches are all set by now, so it finds them when this frame
        // starts it.
        Step();
        return manager;
    }
};

TEST_F(SoundManagerTest, AFreshInstallPlaysEffectsAtFullVolumeWithTheMusicOffAndVibrationOn) {
    Data();
    SoundManager* manager = Level();
    EXPECT_EQ(SoundManager::instance.get(), manager);
    // The test stores nothing itself, so these states come from the first-run values: sound 1,
    // music 0, vibration on.
    EXPECT_TRUE(FaceOn(*manager->btnSound));
    EXPECT_FLOAT_EQ(manager->sound->volume, 1.0f);
    EXPECT_FALSE(FaceOn(*manager->btnMusic));
    EXPECT_FLOAT_EQ(manager->music->volume, 0.0f);
    EXPECT_TRUE(FaceOn(*manager->btnVibrate));
}

// Each switch from a stored value: the face it shows, then one tap of its
// button and the value, face and volume that follow.
struct SwitchCase {
    const char* name;
    // Also decides which button is tapped and which source, if there is one, is checked.
    const char* key;
    // Chooses between the float and the int calls of PlayerPrefs, for writing as well as for
    // reading back.
    bool isFloat;
    float stored;
    bool faceOn;
    float storedAfterTap;
    bool faceOnAfterTap;
};

// Each key has one value that shows as on: 1 for sound, 0.5 for music and 1 for vibrate. The other
// values in the table show as off, and a tap from them stores the on value, so music at 1.0 goes
// down to 0.5. A tap from on stores 0.
const SwitchCase kSwitchCases[] = {
    {"SoundOn", "sound", true, 1.0f, true, 0.0f, false},
    {"SoundOff", "sound", true, 0.0f, false, 1.0f, true},
    // Not a value the game writes: the face reads off, yet effects play at half volume.
    {"SoundHalf", "sound", true, 0.5f, false, 1.0f, true},
    {"MusicOn", "music", true, 0.5f, true, 0.0f, false},
    {"MusicOff", "music", true, 0.0f, false, 0.5f, true},
    {"MusicFull", "music", true, 1.0f, false, 0.5f, true},
    {"VibrateOn", "vibrate", false, 1, true, 0, false},
    {"VibrateOff", "vibrate", false, 0, false, 1, true},
    {"VibrateOdd", "vibrate", false, 2, false, 1, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// The fixture below it already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Gives both kinds of preference as a float so that one column of expected values serves them
    // all. The int values used are 0, 1 and 2, which convert exactly.
    float Stored(const SwitchCase& c) {
        return c.isFloat ? PlayerPrefs::GetFloat(c.key) : static_cast<float>(PlayerPrefs::GetInt(c.key));
    }
};

TEST_P(SwitchTest, ShowsTheStoredValueAndOneTapStoresTheOtherState) {
    const SwitchCase& c = GetParam();
    Data();
    if (c.isFloat) {
        PlayerPrefs::SetFloat(c.key, c.stored);
    } else {
        PlayerPrefs::SetInt(c.key, static_cast<int>(c.stored));
    }
    SoundManager* manager = Level();
    const std::string key = c.key;
    Button& button = key == "sound" ? *manager->btnSound : key == "music" ? *manager->btnMusic : *manager->btnVibrate;
    // Vibration has no audio source; the null pointer skips both volume checks.
    AudioSource* source = key == "sound" ? manager->sound.get() : key == "music" ? manager->music.get() : nullptr;

    EXPECT_EQ(FaceOn(button), c.faceOn);
    if (source) {
        // The volume follows the stored number even where the face reads off: sound stored as 0.5
        // plays at 0.5 under an "off" face.
        EXPECT_FLOAT_EQ(source->volume, c.stored);
    }

    // For SoundHalf this takes the stored 0.5 to 1, turns the face on and raises the volume to 1.
    button.onClick.Invoke();
    EXPECT_FLOAT_EQ(Stored(c), c.storedAfterTap);
    EXPECT_EQ(FaceOn(button), c.faceOnAfterTap);
    if (source) {
        EXPECT_FLOAT_EQ(source->volume, c.storedAfterTap);
    }
}

// The lambda ends each test's name with the case's name, such as SoundOn. GoogleTest wants these
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SoundManagerTest, TappingMusicTwiceTurnsItOnAtHalfVolumeThenSilent) {
    Data();
    SoundManager* manager = Level();
    manager->btnMusic->onClick.Invoke();
    EXPECT_TRUE(FaceOn(*manager->btnMusic));
    // Switched on, music goes to half volume, whereas effects go to 1.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music"), 0.5f);
    EXPECT_FLOAT_EQ(manager->music->volume, 0.5f);
    manager->btnMusic->onClick.Invoke();
    EXPECT_FALSE(FaceOn(*manager->btnMusic));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music"), 0.0f);
    EXPECT_FLOAT_EQ(manager->music->volume, 0.0f);
    // The other switches are untouched.
    EXPECT_TRUE(FaceOn(*manager->btnSound));
    EXPECT_TRUE(FaceOn(*manager->btnVibrate));
}

TEST_F(SoundManagerTest, SwitchesSurviveASceneReloadAndAnAppRestart) {
    // The process id keeps test processes that run side by side from sharing one file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("varnok_sound_" + std::to_string(::getpid()) + ".db")).string();
    // Opened before Data(), so the first-run values and the taps that follow all go to this file.
    PlayerPrefs::Open(file);
    Data();
    SoundManager* first = Level();
    // Each tap leaves the first-run state: music 0 to 0.5, vibration on to off, sound 1 to 0.
    first->btnMusic->onClick.Invoke();
    first->btnVibrate->onClick.Invoke();
    first->btnSound->onClick.Invoke();

    // A stale switch left behind by the old manager must not reach it.
    Button* stale = first->btnMusic.get();
    world.Destroy(first->gameObject());
    // GameData goes too, so that the Data() call below builds a new one, as a restart would.
    world.Destroy(GameData::instance->gameObject());
    // Destroy() is deferred; this frame carries it out, and only then does the instance pointer
    // read as empty.
    Step();
    EXPECT_FALSE(SoundManager::instance);
    // If this tap still had an effect, the stored music value would go from 0.5 back to 0 and the
    // checks on the second manager would fail.
    stale->onClick.Invoke();

    // Closing and opening the same file stands for the restart: the values read from here on have
    // to come from the file.
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    // GameData meets a store that already has values and must leave them alone. Writing its
    // first-run values again would turn sound and vibration back on.
    Data();
    SoundManager* second = Level();
    EXPECT_TRUE(FaceOn(*second->btnMusic));
    EXPECT_FLOAT_EQ(second->music->volume, 0.5f);
    EXPECT_FALSE(FaceOn(*second->btnVibrate));
    EXPECT_FALSE(FaceOn(*second->btnSound));
    EXPECT_FLOAT_EQ(second->sound->volume, 0.0f);
    PlayerPrefs::Close();
    // The store is closed first, as it may not be in use when its files go. The two suffixes are
    // SQLite's side files, and remove() merely returns false for one that does not exist.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}

// Each effect player with the clip it must play.
struct Effect {
    // Serves both as the name of the clip to load and as the label in failure messages.
    const char* name;
    void (SoundManager::*play)();
    engine::AudioClip SoundManager::*clip;
};

// The names do not all line up: PlayDie goes with pop, while PlayDeath goes with death.
const Effect kEffects[] = {
    {"coin", &SoundManager::PlayCoin, &SoundManager::coin},
    {"connect", &SoundManager::PlayConnect, &SoundManager::connect},
    {"death", &SoundManager::PlayDeath, &SoundManager::death},
    {"upgrade", &SoundManager::PlayUpgrade, &SoundManager::upgrade},
    {"pop", &SoundManager::PlayDie, &SoundManager::pop},
    {"win", &SoundManager::PlayWin, &SoundManager::win},
    {"lose", &SoundManager::PlayLose, &SoundManager::lose},
};

TEST_F(SoundManagerTest, EachEffectPlaysItsOwnShippedClipOnceOnTheEffectSource) {
    Data();
    SoundManager* manager = Level();
    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        engine::AudioClip clip;
        clip.name = effect.name;
        // A clip that cannot be loaded under this name fails here, before anything is played.
        EXPECT_TRUE(world.GetSystem<engine::AudioSystem>().Preload(clip));
        // Only this effect's clip is set, so a player that reaches for another clip plays nothing.
        manager->sound->Stop();
        // This empties the tested effect's clip as well, so the next line has to come after the
        // loop.
        for (const Effect& other : kEffects) manager->*other.clip = {};
        manager->*effect.clip = clip;
        (manager->*effect.play)();
        // The count is 1 only because of the Stop() above; the two plays of the previous effect
        // could otherwise still be running and make it 3.
        EXPECT_EQ(manager->sound->playingCount(), 1);
        (manager->*effect.play)();
        EXPECT_EQ(manager->sound->playingCount(), 2) << "effects overlap";
        EXPECT_EQ(manager->music->playingCount(), 0);
    }
}

TEST_F(SoundManagerTest, WithoutGameDataTheSwitchesSayWhyTheyDoNothing) {
    // Data() is left out on purpose here, so the manager starts with no GameData to store into.
    SoundManager* manager = Level();
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "[SoundManager] no GameData in the scene: the switches are not stored"));
    manager->btnSound->onClick.Invoke();
    // The key is absent after both the start and the tap, so neither of them wrote a value.
    EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
}

TEST_F(SoundManagerTest, ASceneFileWiresTheSourcesSwitchesAndClipsByName) {
    // The scene below names the component types GameData, Button, SoundManager and AudioSource,
    // which the registry has to know before the scene is built.
    auto registry = std::make_shared<engine::TypeRegistry>();
    engine::RegisterAudioTypes(*registry);
    engine::RegisterUiTypes(*registry);
    RegisterStoreTypes(*registry);
    RegisterUiGameTypes(*registry);
    engine::InstallData(world, registry, engine::ResolveDataDir(""));
    const auto face = [](const char* name, bool active) {
        return engine::Json{{"name", name}, {"active", active}};
    };
    // Every switch begins with its "on" face showing, in the child order that FaceOn() expects.
    const auto button = [&](const char* name) {
        return engine::Json{{"name", name}, {"components", {{"Button", engine::Json::object()}}},
                            {"children", {face("On", true), face("Off", false)}}};
    };
    // A reference is a path from a root object down, such as "Settings/btnSound", together with
    // the type of the component wanted there.
    const auto ref = [](const char* path, const char* type) { return engine::Json{{"ref", path}, {"component", type}}; };
    const engine::Json scene = {
        {"objects",
         {{{"name", "GameData"}, {"components", {{"GameData", engine::Json::object()}}}},
          {{"name", "Settings"}, {"children", {button("btnVibrate"), button("btnSound"), button("btnMusic")}}},
          {{"name", "SoundManager"},
           {"components",
            {{"SoundManager",
              {{"music", ref("SoundManager/Music", "AudioSource")},
               {"sound", ref("SoundManager/Sound", "AudioSource")},
               {"btnVibrate", ref("Settings/btnVibrate", "Button")},
               {"btnSound", ref("Settings/btnSound", "Button")},
               {"btnMusic", ref("Settings/btnMusic", "Button")},
               {"win", "win"}, {"lose", "lose"}, {"pop", "pop"}, {"death", "death"},
               {"upgrade", "upgrade"}, {"connect", "connect"}, {"coin", "coin"}}}}},
           {"children",
            {{{"name", "Music"},
              {"components", {{"AudioSource", {{"clip", "music"}, {"loop", true}, {"volume", 0}}}}}},
             {{"name", "Sound"}, {"components", {{"AudioSource", {{"playOnAwake", false}}}}}}}}}}}};
    ASSERT_TRUE(world.GetSystem<engine::DataSystem>().BuildSceneJson(scene, "sound_scene.json"));
    // Building the scene only creates the objects; the manager starts in this frame.
    Step();

    SoundManager* manager = SoundManager::instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->btnMusic);
    // The scene data shows the "on" face for music, so an "off" face here proves that the manager
    // set it from the stored value.
    EXPECT_FALSE(FaceOn(*manager->btnMusic));
    EXPECT_TRUE(FaceOn(*manager->btnSound));
    manager->btnMusic->onClick.Invoke();
    EXPECT_TRUE(FaceOn(*manager->btnMusic));
    EXPECT_FLOAT_EQ(manager->music->volume, 0.5f);
    // The Music source leaves playOnAwake unset and has volume 0, so it runs unheard until the tap
    // raises its volume.
    EXPECT_TRUE(manager->music->isPlaying()) << "the looping music starts by itself";
    manager->PlayCoin();
    EXPECT_EQ(manager->sound->playingCount(), 1);
}

}  // namespace
