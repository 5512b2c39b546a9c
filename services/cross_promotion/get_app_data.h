#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "services/cross_promotion/app_data.h"
#include "services/cross_promotion/object_app.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The catalogue of the studio's other games on the cross-promotion panel.
// When it starts it asks the catalogue service for the list (off the main
// thread), drops this game's own entry, fills the list with one card per game
// and prepares the full-screen offer of one game picked at random. Logos and
// the cover arrive later, each on its own; one that fails leaves its image as
// it was. A failed or unusable answer leaves the catalogue empty, with one
// log line. A catalogue of more than kMaxGames other games shows the first
// kMaxGames, said in one line, and at most kMaxPicturesInFlight pictures are
// requested at a time, the rest waiting their turn in list order.
class GetAppData : public engine::Component {
public:
    static constexpr std::size_t kMaxGames = 50;
    static constexpr int kMaxPicturesInFlight = 4;

    // The catalogue address of a run, when set (the command line's --catalogue): it wins over urlAndroid.
    static inline std::string urlOverride;

    std::string urlAndroid;
    std::string urlIOS;
    // This game's title as the service writes it; the entry named exactly so is dropped.
    std::string myGameName;
    std::vector<AppData> listApp;
    // The card template, inactive, inside the list's content area.
    engine::Ref<ObjectApp> objAppTmp;
    std::vector<engine::Ref<ObjectApp>> listObjApp;
    engine::Ref<engine::GameObject> moreApp;
    engine::Ref<engine::GameObject> moreAppFull;
    engine::Ref<engine::Button> btnInstallAppFull;
    engine::Ref<engine::Image> bannerFull;

    void Start() override;

    // Picks the game of the full-screen offer and starts loading its cover;
    // nothing without network or with an empty catalogue.
    void ShowAppFull();

private:
    void RequestAPI();
    void OnCatalogue(const std::string& url, const std::vector<std::uint8_t>& body);
    void ShowAppData();
    void GetTexture(const std::string& link, engine::Ref<engine::Image> logo, int sizeX, int sizeY);
    void RequestPictures();

    struct Picture {
        std::string link;
        engine::Ref<engine::Image> image;
        int width;
        int height;
    };
    std::deque<Picture> waitingPictures_;
    int picturesInFlight_ = 0;
    // The download address the offer's install button opens.
    std::string offerLink_;
};
