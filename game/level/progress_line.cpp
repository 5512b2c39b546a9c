#include "game/level/progress_line.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"

void ProgressLine::Start() {
    // The finish line comes with the map, placed before this starts.
    if (!EndLine) {
        if (engine::GameObject* finish = engine::World::Current().FindWithTag("FinishLine")) EndLine = finish->transform();
    }
    if (Player && EndLine) maxDistance = glm::distance(Player->position(), EndLine->position());
}

void ProgressLine::Update() {
    if (!Player || !EndLine || !slider) return;
    const engine::Vector3 leader = Player->position();
    // The track starts at z = 0, so the leader's z stands in for the distance run.
    if (leader.z > maxDistance || leader.z > EndLine->position().z || maxDistance <= 0.0f) return;
    slider->SetValue(1.0f - glm::distance(leader, EndLine->position()) / maxDistance);
}

void ProgressLine::setProgress(float p) {
    if (slider) slider->SetValue(p);
}
