#include "ui/register_ui_game_types.h"

#include "engine/serialize/type_builder.h"
#include "ui/sound_manager.h"

void RegisterUiGameTypes(engine::TypeRegistry& registry) {
    registry.Register<SoundManager>("SoundManager")
        .Field("music", &SoundManager::music)
        .Field("sound", &SoundManager::sound)
        .Field("btnVibrate", &SoundManager::btnVibrate)
        .Field("btnSound", &SoundManager::btnSound)
        .Field("btnMusic", &SoundManager::btnMusic)
        .Field("win", &SoundManager::win)
        .Field("lose", &SoundManager::lose)
        .Field("pop", &SoundManager::pop)
        .Field("death", &SoundManager::death)
        .Field("upgrade", &SoundManager::upgrade)
        .Field("connect", &SoundManager::connect)
        .Field("coin", &SoundManager::coin)
        .Method("PlayCoin", &SoundManager::PlayCoin)
        .Method("PlayConnect", &SoundManager::PlayConnect)
        .Method("PlayDeath", &SoundManager::PlayDeath)
        .Method("PlayUpgrade", &SoundManager::PlayUpgrade)
        .Method("PlayDie", &SoundManager::PlayDie)
        .Method("PlayWin", &SoundManager::PlayWin)
        .Method("PlayLose", &SoundManager::PlayLose)
        .Method("OnClickVibrate", &SoundManager::OnClickVibrate)
        .Method("OnClickSound", &SoundManager::OnClickSound)
        .Method("OnClickMusic", &SoundManager::OnClickMusic);
}
