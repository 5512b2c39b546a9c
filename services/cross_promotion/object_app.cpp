/*
 * Fills one catalogue card and opens its download address on a click. LoadData must run before
 * ChangeSprite, which picks decorations by the stored ID, and before a click, which opens the
 * stored Url.
 */
#include "services/cross_promotion/object_app.h"

#include "engine/device/application.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

void ShowEntry(const engine::Ref<engine::Image>& image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
               int id) {
    // An id of 7 gives index 2. A list too short for the index, or an empty slot, leaves the image
    // as it was.
    const std::size_t index = static_cast<std::size_t>(id % 5);
    if (image && index < sprites.size() && sprites[index]) image->sprite = sprites[index];
}

}  // namespace

void ObjectApp::Start() {
    if (adsAndroid) adsAndroid->SetActive(true);
    if (btnInstall) btnInstall->onClick.AddListener([self = engine::Ref<ObjectApp>(this)] {
        if (self) self->ClickInstall();
    });
}

void ObjectApp::LoadData(const std::string& name, const std::string& description, const std::string& url, int id) {
    if (txtName) txtName->text = name;
    if (txtDes) txtDes->text = description;
    Url = url;
    ID = id;
}

void ObjectApp::ChangeSprite() {
    // In C++ -3 % 5 is -3, which would turn into a huge index, so a negative ID keeps the
    // template's sprites.
    if (ID < 0) return;
    ShowEntry(BG, listBG, ID);
    ShowEntry(review, listReview, ID);
    ShowEntry(review1, listReview1, ID);
}

// The opener takes only http and https addresses and logs why it refuses any other.
void ObjectApp::ClickInstall() { engine::Application::OpenURL(Url); }
