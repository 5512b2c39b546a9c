/*
 * Builds a small scene from JSON text and checks the audio sources that come out of it. The audio
 * types are registered first and handed to the data system, which then creates the objects in the
 * fixture's world, where the test finds them by name. One source is left to start by itself, the
 * other is told not to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/register_audio_types.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "engine/serialize/data_system.h"
#include "tests/audio/audio_fixture.h"

using namespace engine;
using audio_testing::AudioTest;

namespace {

TEST_F(AudioTest, ASceneFileSetsUpSourcesBeforeTheyStartPlaying) {
    auto registry = std::make_shared<TypeRegistry>();
    RegisterAudioTypes(*registry);
    InstallData(world, registry, Application::dataPath());
    ASSERT_TRUE(world.GetSystem<DataSystem>().BuildSceneJson(Json::parse(R"({"objects": [
        {"name": "Music", "components": {"AudioSource": {"clip": "music", "volume": 0.5, "loop": true}}},
        {"name": "Sound", "components": {"AudioSource": {"playOnAwake": false, "mute": true}}}]})"),
                                                             "sources.json"));
    AudioSource* music = world.Find("Music")->GetComponent<AudioSource>();
    AudioSource* sound = world.Find("Sound")->GetComponent<AudioSource>();
    EXPECT_EQ(music->clip.name, "music");
    EXPECT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying()) << "started by itself with its clip already set";
    EXPECT_TRUE(sound->mute);
    // With playOnAwake false the source must stay idle after the scene is built.
    EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
