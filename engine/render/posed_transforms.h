#pragma once

#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

class Transform;

// World matrices for one frame, with the render-only bends of procedural
// poses folded in where they sit in the hierarchy. Each transform is worked
// out once a frame, however many renderers hang below it.
class PosedTransforms {
public:
    void Clear();
    // An extra local matrix applied after the transform's own placement.
    void SetOffset(const Transform& transform, const glm::mat4& offset);
    glm::mat4 World(const Transform& transform);

private:
    std::unordered_map<const Transform*, glm::mat4> offsets_;
    std::unordered_map<const Transform*, glm::mat4> world_;
};

}  // namespace engine
