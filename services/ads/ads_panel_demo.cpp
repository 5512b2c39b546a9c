/*
 * Turns two button presses into direct show calls on the first network's adapter, and does nothing
 * when no instance exists.
 */
#include "services/ads/ads_panel_demo.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/ads/admod_advertisement.h"

void AdsPanelDemo::OnButtonShowInterstitial() {
    if (AdmodAdvertisement* admob = AdmodAdvertisement::Instance()) admob->ShowInterstitial(nullptr);
}

void AdsPanelDemo::OnButtonShowVideoReward() {
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    if (!admob) return;
    // The callback outlives this call, so it keeps a Ref and tests it before touching the panel.
    engine::Ref<AdsPanelDemo> self(this);
    admob->ShowVideoReward([self] {
        engine::Log::Info("Show Video complete");
        if (self && self->option) self->option->gameObject()->SetActive(false);
    });
}
