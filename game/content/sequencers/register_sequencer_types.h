/*
 * Declares the call that adds the sequencer components to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterSequencerTypes(engine::TypeRegistry& registry);
