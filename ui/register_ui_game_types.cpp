/*
 * Ties string names to member pointers so that the registry can reach the fields and methods of
 * these components by name. The strings are separate from the C++ names: renaming a member here
 * leaves its string as it was, and changing a string changes the name it is looked up by. Members
 * left out, such as the std::function actions, are set from code only.
 */
#include "ui/register_ui_game_types.h"

#include "engine/serialize/type_builder.h"
#include "ui/confirm_panel.h"
#include "ui/demo_ui.h"
#include "ui/frame_base.h"
#include "ui/panel_confirm.h"
#include "ui/privacy_policy.h"
#include "ui/sound_manager.h"

void RegisterUiGameTypes(engine::TypeRegistry& registry) {
    // PlayDie and PlayDeath are separate entries with different clips: the first plays pop, the
    // second plays death.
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

    // Hide is virtual, so a call through this pointer reaches the override of a derived frame.
    registry.Register<FrameBase>("FrameBase")
        .Field("btnClose", &FrameBase::btnClose)
        .Method("OnButtonClose", &FrameBase::OnButtonClose)
        .Method("Hide", &FrameBase::Hide);
    // The inherited btnClose is listed again under this type. OnButtonClose is not overridden by
    // PanelConfirm, yet it calls the virtual Hide and so still returns the frame to the pool.
    registry.Register<PanelConfirm>("PanelConfirm")
        .Field("btnClose", &FrameBase::btnClose)
        .Field("btnYes", &PanelConfirm::btnYes)
        .Field("btnNo", &PanelConfirm::btnNo)
        .Field("txtContent", &PanelConfirm::txtContent)
        .Field("txtTitle", &PanelConfirm::txtTitle)
        .Method("OnButtonClose", &FrameBase::OnButtonClose)
        .Method("OnButtonYes", &PanelConfirm::OnButtonYes)
        .Method("OnButtonNo", &PanelConfirm::OnButtonNo);
    // Here OnButtonClose names the override, which runs atClose before hiding.
    registry.Register<ConfirmPanel>("ConfirmPanel")
        .Field("btnClose", &FrameBase::btnClose)
        .Field("btnConfirm", &ConfirmPanel::btnConfirm)
        .Method("OnButtonClose", &ConfirmPanel::OnButtonClose)
        .Method("OnButtonConfirm", &ConfirmPanel::OnButtonConfirm);
    registry.Register<DemoUI>("DemoUI")
        .Method("ShowConfirm", &DemoUI::ShowConfirm)
        .Method("ShowNotice", &DemoUI::ShowNotice)
        .Method("ShowRate", &DemoUI::ShowRate);
    // The doubled y is part of the registered name, so a lookup has to spell it the same way.
    registry.Register<PrivacyPolicy>("PrivacyPolicy").Method("PrivacyyPolicy", &PrivacyPolicy::PrivacyyPolicy);
}
