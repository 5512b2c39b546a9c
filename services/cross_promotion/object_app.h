#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

// One card of the catalogue list: a game's name, description and logo, and
// an install button that opens the game's download address.
class ObjectApp : public engine::Component {
public:
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtReview;
    engine::Ref<engine::Text> txtReview1;
    engine::Ref<engine::Button> btnInstall;
    // The store badge.
    engine::Ref<engine::GameObject> adsAndroid;
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::Image> review;
    engine::Ref<engine::Image> review1;
    int ID = 0;
    std::string Url;
    // Backgrounds and rating decorations, picked by the entry's id mod 5.
    std::vector<std::shared_ptr<engine::Sprite>> listBG;
    std::vector<std::shared_ptr<engine::Sprite>> listReview;
    std::vector<std::shared_ptr<engine::Sprite>> listReview1;

    void Start() override;

    void LoadData(const std::string& name, const std::string& description, const std::string& url, int id);
    void ChangeSprite();

private:
    void ClickInstall();
};
