/*
 * Ties the names used in data to the C++ members and enum values of the render components. Each
 * quoted string is the name that data goes by, so a member can be renamed freely in code while its
 * string stays. The codecs included from render_codecs.h let shared meshes and materials be read
 * and written by name. Enums and small element types come ahead of the component that goes with
 * them, as CameraClearFlags does before Camera.
 */
#include "engine/render/register_render_types.h"

#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/material_files.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialize/type_builder.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Done ahead of the types, so that material names already resolve once the types can be read.
    InstallMaterialFiles();
    registry.Enum<CameraClearFlags>("CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor);
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials);
    // Registered as a type of its own, ahead of LodGroup and its `levels`.
    registry.Register<LodLevel>("LodLevel")
        .Field("distance", &LodLevel::distance)
        .Field("simplify", &LodLevel::simplify)
        .Field("renderers", &LodLevel::renderers);
    registry.Register<LodGroup>("LodGroup")
        .Field("levels", &LodGroup::levels)
        .Field("hysteresis", &LodGroup::hysteresis)
        .Field("center", &LodGroup::center)
        .Field("boundsRadius", &LodGroup::boundsRadius);
    // The tint and the size are set by code (fades, marks); the picture is data.
    registry.Register<SpriteRenderer>("SpriteRenderer").Field("sprite", &SpriteRenderer::sprite);
    // Lists all five enumerators of PoseState; a new state needs a line here and, to be found by
    // SetPose, one in PoseStateFromName.
    registry.Enum<PoseState>("PoseState")
        .Value("Idle", PoseState::Idle)
        .Value("Run", PoseState::Run)
        .Value("Attack", PoseState::Attack)
        .Value("Win", PoseState::Win)
        .Value("Fall", PoseState::Fall);
    // `normalizedTime` is left out because SetPose overwrites it on each call. A `state` set
    // through this table bypasses SetPose, which notices the difference from the state it last
    // looked up and resolves its name again, even if that name is unchanged.
    registry.Register<ProceduralPose>("ProceduralPose")
        .Field("state", &ProceduralPose::state)
        .Field("leftArm", &ProceduralPose::leftArm)
        .Field("rightArm", &ProceduralPose::rightArm)
        .Field("leftLeg", &ProceduralPose::leftLeg)
        .Field("rightLeg", &ProceduralPose::rightLeg)
        .Field("bobHeight", &ProceduralPose::bobHeight)
        .Field("swingDegrees", &ProceduralPose::swingDegrees)
        .Field("jumpHeight", &ProceduralPose::jumpHeight);
    registry.Enum<ParticleSpace>("ParticleSpace").Value("Local", ParticleSpace::Local).Value("World", ParticleSpace::World);
    registry.Register<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    // The one registration here with a method: Play is reachable by name, where the other types
    // offer fields or values only.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("material", &ParticleSystem::material)
        .Method("Play", &ParticleSystem::Play);
}

}  // namespace engine
