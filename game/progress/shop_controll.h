#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/progress/button_shop.h"
#include "ui/frame_base.h"

// The skin shop: one item per icon, built from one template, nine to a page.
// Buying shows the notice frame with the new skin's icon.
class ShopControll : public engine::Component {
public:
    static constexpr int kItemsPerPage = 9;

    // Its price label is the price of every item.
    engine::Ref<ButtonShop> btnTemp;
    // One icon per skin, in skin-id order.
    std::vector<std::shared_ptr<engine::Sprite>> listIconShop;
    // The pages: items 0-8, 9-17, and 18 onward.
    std::vector<engine::Ref<engine::Transform>> listTransButton;
    engine::Ref<FrameBase> panelNotice;
    engine::Ref<engine::Image> imgDemo;

    void Start() override;
    void InitShop();
    void SetBuyComplete(const ButtonShop& btnBuy);

private:
    // Owned skins stored in a form no item can read start over as "only skin 0 owned".
    void RepairOwnership() const;
    // A worn skin that is missing or not owned falls back to skin 0.
    void CheckWornSkin() const;
};
