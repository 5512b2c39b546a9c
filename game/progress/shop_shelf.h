#pragma once

#include <vector>

#include "common/interface_link.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

class Movement;

// What the skin shop needs of the level: the list of its item buttons, which
// the shop rebuilds, and the crowd leader who wears the skin.
class ShopShelf {
public:
    static inline GameCommon::InterfaceLink<ShopShelf> current;

    virtual std::vector<engine::Ref<engine::Button>>& ShopItems() = 0;
    virtual Movement* Leader() const = 0;

protected:
    ~ShopShelf() = default;
};
