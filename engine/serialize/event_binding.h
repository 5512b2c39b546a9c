#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/serialize/codec.h"
#include "engine/serialize/method_arg.h"
#include "engine/serialize/type_info.h"

namespace engine {

// A call set up in editor data, such as a button's click: a component of the
// same file, one of its methods callable by name, and the argument.
//   {"target": {"ref": "Canvas/Level", "component": "LevelDetail"}, "method": "PauseGame", "arg": true}
// The method and argument are checked when the file loads.
struct EventBinding {
    Ref<Component> target;
    std::shared_ptr<const MethodInfo> method;
    MethodArg arg;

    // Runs the call; does nothing once the target is gone.
    void Invoke() const;
    explicit operator bool() const { return target && method; }
};

template <>
struct Codec<EventBinding> {
    static constexpr bool kHasReferences = true;
    static bool Read(const Json& j, EventBinding& out, ReadContext& ctx);
    static Json Write(const EventBinding& binding, const WriteContext& ctx);
    static void Remap(EventBinding& binding, const CloneMap& map, const TypeRegistry&) { binding.target.Remap(map); }
};

}  // namespace engine
