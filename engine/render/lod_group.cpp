/*
 * Picks one level of detail from the camera's distance and hands the result to the renderers as
 * picks for a single frame. The level chosen last time stays in level_, so LevelFor can compare
 * against it and hold a level near its boundary.
 */
#include "engine/render/lod_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

int LodGroup::LevelFor(float distance) const {
    const int count = static_cast<int>(levels.size());
    const auto at = [&](int i) { return levels[static_cast<std::size_t>(i)].distance; };
    int nearest = 0;
    int reached = -1;  // the level with the largest distance at or below `distance`
    for (int i = 0; i < count; ++i) {
        if (at(i) < at(nearest)) nearest = i;
        if (at(i) <= distance && (reached < 0 || at(i) >= at(reached))) reached = i;
    }
    const int plain = reached < 0 ? nearest : reached;
    // Only a move to a nearer level is held back. With levels at 0 and 50 and hysteresis 0.1,
    // level 1 stays at distance 47 and gives way below 45. The range check on level_ covers a list
    // that has shrunk since.
    if (level_ >= 0 && level_ < count && at(plain) < at(level_)) {
        const float keep = std::clamp(hysteresis, 0.0f, 1.0f);
        if (distance >= at(level_) * (1.0f - keep)) return level_;
    }
    return plain;
}

void LodGroup::Choose(float distance, bool inView, std::uint64_t frame) {
    if (levels.empty()) return;
    level_ = LevelFor(distance);
    // Hide first, then show: a renderer may be listed in several levels, so the drawn level's
    // picks must come last.
    for (const LodLevel& level : levels) {
        for (const Ref<MeshRenderer>& r : level.renderers) {
            if (MeshRenderer* renderer = r.get()) renderer->PickForFrame(frame, nullptr);
        }
    }
    if (!inView) return;
    const LodLevel& drawn = levels[static_cast<std::size_t>(level_)];
    for (const Ref<MeshRenderer>& r : drawn.renderers) {
        MeshRenderer* renderer = r.get();
        if (renderer && renderer->mesh) renderer->PickForFrame(frame, &renderer->mesh->Simplified(drawn.simplify));
    }
}

void LodGroup::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().lodGroups.Add(*this); }

void LodGroup::OnDisable() {
    if (auto* system = gameObject()->world().FindSystem<RenderSystem>()) system->lodGroups.Remove(*this);
}

void LodGroup::RemapReferences(const CloneMap& map) {
    for (LodLevel& level : levels) {
        for (Ref<MeshRenderer>& r : level.renderers) r.Remap(map);
    }
}

}  // namespace engine
