/*
 * Turns two button presses into direct show calls on the second network's adapter and writes a
 * notice after a finished video.
 */
#include "services/ads/ads_vela_demo.h"

#include "engine/ui/text.h"
#include "services/ads/vela_advertisement.h"

void AdsVelaDemo::OnButtonShowInterstitial() {
    if (VelaAdvertisement* vela = VelaAdvertisement::Instance()) vela->ShowInterstitial(nullptr);
}

void AdsVelaDemo::OnButtonShowVideoReward() {
    VelaAdvertisement* vela = VelaAdvertisement::Instance();
    if (!vela) return;
    // The panel may be gone when the video ends, so the callback tests this Ref first.
    engine::Ref<AdsVelaDemo> self(this);
    vela->ShowVideoReward([self] {
        if (self && self->notice) self->notice->text = "reward complete";
    });
}
