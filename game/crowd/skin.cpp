/*
 * Puts a skin's mesh and material on a figure's renderer, then has the linked crowd events update
 * the particles.
 */
#include "game/crowd/skin.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/assets.h"
#include "game/crowd/crowd_events.h"
#include "store/game_data.h"

void Skin::Start() {
    if (mainPlayer && GameData::instance) SetSkin(GameData::instance->GetSkin());
}

void Skin::SetSkin(int id) {
    if (engine::MeshRenderer* body = skin.get()) {
        // The index must fit both lists: with 5 materials and 4 meshes, id 4 is refused and the
        // figure keeps its present look.
        const bool known = id >= 0 && id < static_cast<int>(listSkin.size()) && id < static_cast<int>(meshesSkin.size());
        if (known) {
            if (auto mesh = engine::Meshes::Get(meshesSkin[id].name)) body->mesh = std::move(mesh);
            if (auto material = engine::Materials::Get(listSkin[id].name)) body->SetMaterial(std::move(material));
        } else {
            engine::Log::Warning("[Skin] No skin " + std::to_string(id) + " on " + gameObject()->name);
        }
    }
    if (CrowdEvents::current) CrowdEvents::current->SetParticle();
}
