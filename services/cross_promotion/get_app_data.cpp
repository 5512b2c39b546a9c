/*
 * Fetches the catalogue of games, builds a scrolling list of cards and picks one game for the
 * full-screen offer. Start sends the request, OnCatalogue decodes and filters the answer into
 * listApp, and the two show methods read that list. Their pictures go through one shared queue
 * that limits how many downloads run together. Callbacks hold a Ref to this component and do
 * nothing once it is gone.
 */
#include "services/cross_promotion/get_app_data.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "engine/device/web_address.h"
#include "engine/input/input.h"
#include "engine/net/web_requests.h"
#include "engine/render/image_decoder.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "services/cross_promotion/catalogue_decoder.h"

namespace {

engine::WebRequestLimits CatalogueLimits() {
    engine::WebRequestLimits limits;
    // 1u << 20 is 1,048,576 bytes, or 1 MiB, for the catalogue text.
    limits.maxBodyBytes = 1u << 20;
    return limits;
}

engine::WebRequestLimits ImageLimits() {
    engine::WebRequestLimits limits;
    // 4u << 20 is 4,194,304 bytes, or 4 MiB, for each single picture.
    limits.maxBodyBytes = 4u << 20;
    return limits;
}

}  // namespace

void GetAppData::Start() {
    if (btnInstallAppFull) {
        // The link is read at the moment of the click, so the listener can be added before the
        // catalogue arrives; until an offer is chosen a click does nothing.
        btnInstallAppFull->onClick.AddListener([self = engine::Ref<GetAppData>(this)] {
            if (self && !self->offerLink_.empty()) engine::Application::OpenURL(self->offerLink_);
        });
    }
    RequestAPI();
}

void GetAppData::RequestAPI() {
    const std::string url = urlOverride.empty() ? urlAndroid : urlOverride;
    if (url.empty()) {
        engine::Log::Info("Catalogue: no address is set, so the list stays empty");
        return;
    }
    engine::World::Current().GetSystem<engine::WebRequests>().Get(
        *gameObject(), url, CatalogueLimits(),
        [self = engine::Ref<GetAppData>(this), url](const engine::WebResponse& response) {
            // A failed request has already written its line.
            if (self && response.ok) self->OnCatalogue(url, response.body);
        });
}

void GetAppData::OnCatalogue(const std::string& url, const std::vector<std::uint8_t>& body) {
    std::string problem;
    // The view borrows the response bytes without copying them. That holds because the decoded
    // entries own their strings.
    const auto entries =
        DecodeCatalogue(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), problem);
    if (!entries) {
        engine::Log::Warning("Catalogue from \"" + engine::PrintableAddress(url) + "\" is unusable: " + problem);
        // Leaving before the clear below keeps the earlier list as it was when the new answer is
        // refused.
        return;
    }
    listApp.clear();
    for (const AppData& app : *entries) {
        // This game's own entry is dropped by exact name, and the others keep the id of their
        // place in the answer: if entry 1 of three is this game, ids 0 and 2 remain.
        if (app.name != myGameName) listApp.push_back(app);
    }
    // Each card costs layout every frame and a picture request.
    if (listApp.size() > kMaxGames) {
        engine::Log::Warning("Catalogue from \"" + engine::PrintableAddress(url) + "\" lists " +
                             std::to_string(listApp.size()) + " games; the first " + std::to_string(kMaxGames) +
                             " are shown");
        // The cut comes after the filter, so this game's own entry never uses up a place. It drops
        // the tail, and both the cards and the offer work from the shortened list.
        listApp.resize(kMaxGames);
    }
    // The cards come first, so their logos enter the picture queue ahead of the offer's cover.
    ShowAppData();
    ShowAppFull();
}

void GetAppData::ShowAppData() {
    if (!objAppTmp) return;
    engine::Transform* content = objAppTmp->gameObject()->transform()->parent();
    auto* cardRect = objAppTmp->gameObject()->GetComponent<engine::RectTransform>();
    if (content && cardRect) {
        if (auto* contentRect = content->gameObject()->GetComponent<engine::RectTransform>()) {
            // The scroll area gets the height of all cards plus 30 units for each: five cards of
            // height 170 need (170 + 30) * 5 = 1000.
            contentRect->sizeDelta = {static_cast<float>(engine::Screen::width()),
                                      (cardRect->sizeDelta.y + 30.0f) * static_cast<float>(listApp.size())};
        }
    }
    engine::World& world = engine::World::Current();
    for (const AppData& app : listApp) {
        engine::GameObject* copy = world.Instantiate(*objAppTmp->gameObject(), content);
        // Copies are switched on explicitly, so the template itself can stay inactive in the
        // scene.
        copy->SetActive(true);
        auto* card = copy->GetComponent<ObjectApp>();
        if (!card) continue;
        card->LoadData(app.name, app.description, app.linkDownload, app.id);
        GetTexture(app.linkLogo, card->logo, 200, 200);
        card->ChangeSprite();
    }
}

void GetAppData::ShowAppFull() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    if (listApp.empty()) return;
    // The upper bound is exclusive, so five games give an index from 0 to 4. The empty test above
    // is needed because an empty list has no valid index.
    const AppData& app = listApp[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listApp.size())))];
    GetTexture(app.linkBanner, bannerFull, 320, 156);
    // The link is set without waiting for the cover, so the button works even if the picture
    // fails.
    offerLink_ = app.linkDownload;
}

void GetAppData::GetTexture(const std::string& link, engine::Ref<engine::Image> logo, int sizeX, int sizeY) {
    if (!logo) return;
    waitingPictures_.push_back({link, std::move(logo), sizeX, sizeY});
    RequestPictures();
}

void GetAppData::RequestPictures() {
    // Called for each new picture and again after each answer. With a limit of 2 and five pictures
    // waiting, two start at once and each answer lets one more begin.
    while (picturesInFlight_ < kMaxPicturesInFlight && !waitingPictures_.empty()) {
        Picture picture = std::move(waitingPictures_.front());
        waitingPictures_.pop_front();
        // A card destroyed meanwhile needs no picture.
        if (!picture.image) continue;
        // The place is taken before the request is made, so the answer always has a count to give
        // back.
        ++picturesInFlight_;
        // Owned by the catalogue, not the card, so every answer frees its place.
        engine::World::Current().GetSystem<engine::WebRequests>().Get(
            *gameObject(), picture.link, ImageLimits(),
            [self = engine::Ref<GetAppData>(this), picture](const engine::WebResponse& response) {
                if (!self) return;
                // The place is freed and the queue moved on before any early return below;
                // otherwise failed or unreadable pictures would use up the places and stall the
                // rest.
                --self->picturesInFlight_;
                self->RequestPictures();
                // A failed request has already written its line.
                if (!picture.image || !response.ok) return;
                std::string problem;
                auto texture = engine::DecodeImage(response.body, picture.link, picture.width, picture.height, problem);
                if (!texture) {
                    engine::Log::Warning("Catalogue picture from \"" + engine::PrintableAddress(picture.link) +
                                         "\" is unusable: " + problem);
                    return;
                }
                engine::Image* image = picture.image.get();
                image->sprite = engine::Sprite::FromTexture(texture, texture->name);
                // The native size comes from the sprite, so it is applied after the new one is
                // set.
                image->SetNativeSize();
            });
    }
}
