#include "game/crowd/skin.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/assets.h"
#include "game/level/game_data.h"
#include "game/level/level_detail.h"

void Skin::Start() {
    if (mainPlayer && GameData::instance) SetSkin(GameData::instance->GetSkin());
}

void Skin::SetSkin(int id) {
    engine::MeshRenderer* body = skin.get();
    if (body && id >= 0) {
        if (id < static_cast<int>(meshesSkin.size())) {
            if (auto mesh = engine::Meshes::Get(meshesSkin[id].name)) body->mesh = std::move(mesh);
        }
        if (id < static_cast<int>(listSkin.size())) {
            if (auto material = engine::Materials::Get(listSkin[id].name)) body->SetMaterial(std::move(material));
        }
    }
    if (body && (id < 0 || id >= static_cast<int>(listSkin.size()))) {
        engine::Log::Warning("[Skin] No skin " + std::to_string(id) + " on " + gameObject()->name);
    }
    if (LevelDetail::instance) LevelDetail::instance->SetParticle();
}
