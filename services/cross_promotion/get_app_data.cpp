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
    limits.maxBodyBytes = 1u << 20;
    return limits;
}

engine::WebRequestLimits ImageLimits() {
    engine::WebRequestLimits limits;
    limits.maxBodyBytes = 4u << 20;
    return limits;
}

}  // namespace

void GetAppData::Start() {
    if (btnInstallAppFull) {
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
    const auto entries =
        DecodeCatalogue(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), problem);
    if (!entries) {
        engine::Log::Warning("Catalogue from \"" + engine::PrintableAddress(url) + "\" is unusable: " + problem);
        return;
    }
    listApp.clear();
    for (const AppData& app : *entries) {
        if (app.name != myGameName) listApp.push_back(app);
    }
    ShowAppData();
    ShowAppFull();
}

void GetAppData::ShowAppData() {
    if (!objAppTmp) return;
    engine::Transform* content = objAppTmp->gameObject()->transform()->parent();
    auto* cardRect = objAppTmp->gameObject()->GetComponent<engine::RectTransform>();
    if (content && cardRect) {
        if (auto* contentRect = content->gameObject()->GetComponent<engine::RectTransform>()) {
            contentRect->sizeDelta = {static_cast<float>(engine::Screen::width()),
                                      (cardRect->sizeDelta.y + 30.0f) * static_cast<float>(listApp.size())};
        }
    }
    engine::World& world = engine::World::Current();
    for (const AppData& app : listApp) {
        engine::GameObject* copy = world.Instantiate(*objAppTmp->gameObject(), content);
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
    const AppData& app = listApp[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listApp.size())))];
    GetTexture(app.linkBanner, bannerFull, 320, 156);
    offerLink_ = app.linkDownload;
}

void GetAppData::GetTexture(const std::string& link, engine::Ref<engine::Image> logo, int sizeX, int sizeY) {
    if (!logo) return;
    engine::World::Current().GetSystem<engine::WebRequests>().Get(
        *logo->gameObject(), link, ImageLimits(), [logo, link, sizeX, sizeY](const engine::WebResponse& response) {
            // A failed request has already written its line.
            if (!logo || !response.ok) return;
            std::string problem;
            auto texture = engine::DecodeImage(response.body, link, sizeX, sizeY, problem);
            if (!texture) {
                engine::Log::Warning("Catalogue picture from \"" + engine::PrintableAddress(link) +
                                     "\" is unusable: " + problem);
                return;
            }
            logo->sprite = engine::Sprite::FromTexture(texture, texture->name);
            logo->SetNativeSize();
        });
}
