#pragma once

#include <memory>

#include "engine/serialize/codec.h"
#include "engine/serialize/event_binding.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// [x, y]
template <>
struct Codec<Vector2> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, Vector2& out, ReadContext& ctx);
    static Json Write(const Vector2& value, const WriteContext& ctx);
};

// A built-in sprite by name ("RoundedRect", "Coin", ...) or a texture by
// name, drawn whole.
template <>
struct Codec<std::shared_ptr<Sprite>> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<Sprite>& value, const WriteContext& ctx);
};

// A list of calls, as for EventBinding, each added as a persistent listener.
// A copied control's calls target the copies of their targets.
template <>
struct Codec<UiEvent> {
    static constexpr bool kHasReferences = true;
    static bool Read(const Json& j, UiEvent& out, ReadContext& ctx);
    static Json Write(const UiEvent& value, const WriteContext& ctx);
    static void Remap(UiEvent& value, const CloneMap& map, const TypeRegistry& registry);
};

}  // namespace engine
