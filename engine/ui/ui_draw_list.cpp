/*
 * Collects triangles into shared vertex and index arrays and cuts them into commands, a new one
 * opening when the texture or clip in force differs from the last command's.
 */
#include "engine/ui/ui_draw_list.h"

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_.reset();
    clip_ = {};
}

UiDrawCommand& UiDrawList::Current() {
    const auto index = static_cast<std::uint32_t>(indices_.size());
    if (commands_.empty() || commands_.back().texture != texture_ || commands_.back().clip != clip_) {
        commands_.push_back({texture_, clip_, index, 0});
    }
    return commands_.back();
}

void UiDrawList::AddQuad(const UiVertex (&corners)[4]) { AddFan(corners); }

void UiDrawList::AddFan(std::span<const UiVertex> vertices) {
    if (vertices.size() < 3) return;
    UiDrawCommand& command = Current();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Five vertices give i = 1, 2, 3: triangles 0-1-2, 0-2-3 and 0-3-4, each offset by base, nine
    // indices in all.
    for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
        command.indexCount += 3;
    }
}

}  // namespace engine
