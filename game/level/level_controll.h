#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/level/button_level.h"

class LoadMap;

// The level list: one button per normal map, twenty to a page (levels 1-20,
// 21-40, 41-60, and every level from 61 on under the fourth).
class LevelControll : public engine::Component {
public:
    static constexpr int kLevelsPerPage = 20;
    static constexpr int kPages = 4;

    engine::Ref<ButtonLevel> btnTemp;
    std::vector<engine::Ref<engine::Transform>> listTransButton;
    engine::Ref<LoadMap> mapData;

    void Start() override;
    void InitLevel();
};
