#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// One band of a level-of-detail group: from `distance` on (world units from
// the camera to the group's centre), only `renderers` draw, each with its
// mesh `simplify` steps down the mesh's chain of simpler versions.
struct LodLevel {
    float distance = 0.0f;
    int simplify = 0;
    std::vector<Ref<MeshRenderer>> renderers;
};

// Draws a model made of several renderers with less detail the farther it is
// from the camera: fewer renderers (the small parts go) and coarser meshes.
//
// The level drawn is the one with the largest `distance` at or below the
// camera's distance; nearer than every level, the nearest one. A renderer
// named by some level but not by the level drawn is hidden. Coming nearer, a
// group keeps its farther level until it is `hysteresis` (a fraction of that
// level's distance) inside it, so a model hovering at a boundary does not
// flicker between two levels. With `boundsRadius` above 0, a sphere of that
// radius round `center` (in the object's space, scaled with it) stands for
// the whole model, and nothing of it draws while the sphere is outside the
// camera's view.
//
// The group only chooses what a frame draws: each renderer keeps its own
// mesh, materials and enabled flag, so a renderer's new mesh (a skin) is
// simplified from the next frame on, a disabled renderer stays hidden, and a
// disabled group leaves every renderer drawn as it is. Nothing runs without a
// frame being drawn (headless).
class LodGroup final : public Component {
public:
    std::vector<LodLevel> levels;
    float hysteresis = 0.1f;
    Vector3 center{0.0f};
    float boundsRadius = 0.0f;

    // Index into `levels` of the level last chosen; -1 before the first frame.
    int currentLevel() const { return level_; }

    // Chooses the level for a camera `distance` away and, for the frame
    // numbered `frame`, what each of the group's renderers draws; `inView`
    // false hides them all.
    void Choose(float distance, bool inView, std::uint64_t frame);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    int LevelFor(float distance) const;

    int level_ = -1;
};

}  // namespace engine
