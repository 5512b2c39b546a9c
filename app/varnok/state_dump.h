#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace varnok {

// Everything a script checks afterwards: the clocks, every object of every
// loaded scene with its flags, world position and every component's
// reflected fields (references as the target's path, or null), the input as
// this frame sees it, and every preferences key.
nlohmann::json DumpState(const engine::World& world, const engine::TypeRegistry& registry);
// Writes a DumpState to a file as the dump text; false (logged) when it cannot be written.
bool WriteStateDump(const nlohmann::json& state, const std::string& path);

}  // namespace varnok
