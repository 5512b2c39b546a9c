#pragma once

namespace engine {

class TypeRegistry;

// AudioSource with its editor fields (clip, volume, loop, mute, playOnAwake)
// and its Play and Stop methods.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
