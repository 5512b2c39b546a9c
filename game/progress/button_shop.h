#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One item of the skin shop: a skin that is not owned is bought with coins
// on the first tap and worn at once; an owned one is worn by a tap. The worn
// item's background takes clChoose, every other item clNormal. Ownership is
// stored under "Item" followed by the skin id (1 owned).
class ButtonShop : public engine::Component {
public:
    int id = 0;
    engine::Ref<engine::GameObject> objPrice;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtPrice;
    engine::Color clChoose{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color clNormal{1.0f, 1.0f, 1.0f, 1.0f};
    bool isChoose = false;
    bool isBuy = false;
    // Run after a purchase.
    std::function<void()> atBuyComplete;

    void Start() override;
    void ClickItem();
    // Wears the skin, storing the choice first; nothing changes when it cannot be stored.
    void Choose();
    void Buy();

private:
    // Shows the skin as worn: this item's background, the leader's skin.
    void Wear();
};
