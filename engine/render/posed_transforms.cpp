/*
 * Works out world matrices for transforms with an extra offset on some of them, and remembers each
 * result until Clear. Results sit in a hash table with linear probing, whose slots carry a frame
 * stamp, so Clear can empty it by changing one number. Set offsets before asking for World: a
 * matrix already worked out, for the transform or a child, is returned as it was.
 */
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

}  // namespace

void PosedTransforms::Clear() {
    offsets_.clear();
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
    // The slot holds an index, not a pointer, so it stays right when offsets_ reallocates.
    if (s.offset == kNoOffset) {
        s.offset = static_cast<std::uint32_t>(offsets_.size());
        offsets_.push_back(offset);
    } else {
        offsets_[s.offset] = offset;
    }
}

glm::mat4 PosedTransforms::World(const Transform& transform) {
    if (const Slot* s = Find(transform); s && s->worked) return s->world;
    glm::mat4 m = transform.parent() ? World(*transform.parent()) : glm::mat4(1.0f);
    m = glm::translate(m, transform.localPosition());
    m *= glm::mat4_cast(transform.localRotation());
    m = glm::scale(m, transform.localScale());
    // Found again: working out the parents may have moved the table.
    Slot& s = SlotFor(transform);
    // Multiplied on the right, the offset acts in the transform's own space, before its scale,
    // rotation and position, and children inherit it through m.
    if (s.offset != kNoOffset) m *= offsets_[s.offset];
    s.world = m;
    s.worked = true;
    return m;
}

}  // namespace engine
