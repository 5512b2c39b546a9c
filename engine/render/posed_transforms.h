#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Transform;

// World matrices for one frame, with the render-only bends of procedural
// poses folded in where they sit in the hierarchy. Each transform is worked
// out once a frame, however many renderers hang below it. The table keeps
// its memory from frame to frame: a frame of thousands of figures costs no
// allocation once the first one has sized it.
class PosedTransforms {
public:
    void Clear();
    // An extra local placement (a rotation and shift) applied after the transform's own.
    void SetOffset(const Transform& transform, const glm::mat4& offset);
    glm::mat4 World(const Transform& transform);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // Slots are small, so a probe reads few cache lines: the matrices lie
    // apart, in the order they were worked out.
    struct Slot {
        const Transform* key = nullptr;
        std::uint32_t frame = 0;  // the slot is empty unless this is the current frame
        std::uint32_t offset = kNone;
        std::uint32_t world = kNone;  // index of this frame's matrix in worlds_, once worked out
    };
    // The slot of `transform` in this frame, made empty when it had none.
    Slot& SlotFor(const Transform& transform);
    Slot* Find(const Transform& transform);
    void Grow();

    std::vector<Slot> slots_;
    std::vector<glm::mat4> offsets_;
    std::vector<glm::mat4> worlds_;
    std::uint32_t frame_ = 1;
    std::size_t used_ = 0;
};

}  // namespace engine
