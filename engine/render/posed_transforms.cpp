#include "engine/render/posed_transforms.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine {

namespace {

// The mask works as a remainder only while the table size is a power of two, which Grow keeps by
// starting at 1024 and doubling.
std::size_t Home(const Transform* key, std::size_t mask) {
    // Objects sit at least 16 bytes apart; the multiply spreads the rest.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
}

// The transform's own placement, T * R * S, written out rather than multiplied up.
glm::mat4 LocalMatrix(const Transform& transform) {
    const glm::mat3 turn = glm::mat3_cast(transform.localRotation());
    const Vector3 scale = transform.localScale();
    return glm::mat4(glm::vec4(turn[0] * scale.x, 0.0f), glm::vec4(turn[1] * scale.y, 0.0f),
                     glm::vec4(turn[2] * scale.z, 0.0f), glm::vec4(transform.localPosition(), 1.0f));
}

// a * b for two placements (their last rows 0, 0, 0, 1), with none of the products by those zeros.
glm::mat4 PlacementProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int j = 0; j < 3; ++j) m[j] = a[0] * b[j].x + a[1] * b[j].y + a[2] * b[j].z;
    m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return m;
}

}  // namespace

void PosedTransforms::Clear() {
    offsets_.clear();
    worlds_.clear();
    used_ = 0;
    if (++frame_ == 0) {
        // After four billion frames the stamps start again from clean slots.
        for (Slot& s : slots_) s.frame = 0;
        frame_ = 1;
    }
}

PosedTransforms::Slot* PosedTransforms::Find(const Transform& transform) {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(&transform, mask);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        // A slot with an old stamp counts as empty and ends the search. This holds because no
        // single entry is ever removed within a frame.
        if (s.frame != frame_) return nullptr;
        if (s.key == &transform) return &s;
    }
}

PosedTransforms::Slot& PosedTransforms::SlotFor(const Transform& transform) {
    // At most half the slots are used, so every probe meets an empty one and ends. With 1024
    // slots, the 513th entry makes the table grow.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(&transform, mask);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.frame == frame_) {
            if (s.key == &transform) return s;
            continue;
        }
        s = Slot{&transform, frame_};
        ++used_;
        return s;
    }
}

void PosedTransforms::Grow() {
    std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    // SlotFor counts each entry again as it is put back; those with old stamps are left behind.
    used_ = 0;
    for (const Slot& s : old) {
        if (s.frame == frame_) SlotFor(*s.key) = s;
    }
}

void PosedTransforms::SetOffset(const Transform& transform, const glm::mat4& offset) {
    Slot& s = SlotFor(transform);
    if (s.offset == kNone) {
        s.offset = static_cast<std::uint32_t>(offsets_.size());
        offsets_.push_back(offset);
    } else {
        offsets_[s.offset] = offset;
    }
}

glm::mat4 PosedTransforms::World(const Transform& transform) {
    if (const Slot* s = Find(transform); s && s->world != kNone) return worlds_[s->world];
    glm::mat4 m = LocalMatrix(transform);
    if (transform.parent()) m = PlacementProduct(World(*transform.parent()), m);
    // Found again: working out the parents may have moved the table.
    Slot& s = SlotFor(transform);
    if (s.offset != kNone) m = PlacementProduct(m, offsets_[s.offset]);
    s.world = static_cast<std::uint32_t>(worlds_.size());
    worlds_.push_back(m);
    return m;
}

}  // namespace engine
