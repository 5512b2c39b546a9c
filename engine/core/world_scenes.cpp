// Scenes: the registered scene builders, loading one (the old scene's
// objects go, the new ones are all made before any wakes, then they wake in
// execution order) and the objects that survive loads.
#include "engine/core/world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

// Registering an index again replaces its earlier definition.
void World::RegisterScene(int index, SceneDefinition definition) { scenes_[index] = std::move(definition); }

std::string World::activeSceneName() const {
    auto it = scenes_.find(activeSceneIndex_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

// Only notes the request. The last call before LoadPendingScene wins: 2 and then 5 loads just 5. A
// negative index means nothing is pending.
void World::LoadScene(int index) { pendingLoad_ = index; }

void World::LoadSceneImmediate(int index) {
    if (inFrame_) {
        LoadScene(index);
        return;
    }
    DoLoadScene(index);
    FlushGraveyard();
}

void World::LoadPendingScene() {
    if (pendingLoad_ < 0) return;
    const int index = pendingLoad_;
    // Cleared before loading, so a LoadScene call made by the builder or an Awake hook stays
    // pending for the next time.
    pendingLoad_ = -1;
    DoLoadScene(index);
}

void World::DoLoadScene(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::Error("LoadScene: there is no scene with index " + std::to_string(index));
        return;
    }
    for (GameObject* o : LiveObjects()) {
        // Objects under another handle, such as the survive-loads one, stay. An unknown index has
        // returned above, leaving the old scene untouched.
        if (!o->destroyed_ && o->sceneHandle() == activeSceneHandle_ && !o->transform()->parent()) DestroyImmediate(o);
    }
    // Each load takes a fresh handle, even for the same index; the first load moves from 1 to 2.
    activeSceneHandle_ = nextSceneHandle_++;
    activeSceneIndex_ = index;
    ++sceneLoadCount_;
    // Every object of the scene exists before any of them wakes up.
    loading_ = true;
    // A copy, since the builder may register this index again and so replace the entry while it
    // runs.
    const SceneDefinition definition = it->second;
    definition.build(*this);
    loading_ = false;
    Log::Info("Loaded scene " + std::to_string(index) + " \"" + definition.name + "\"");
    RunDeferredAwakes();
}

void World::RunDeferredAwakes() {
    std::vector<Component*> batch;
    for (const Ref<Component>& ref : deferredAwake_) {
        if (Component* c = ref.get()) batch.push_back(c);
    }
    deferredAwake_.clear();
    // The stable sort keeps components of equal order in the sequence they were deferred.
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) { return RunsBefore(*a, *b); });
    // Held as Refs again because one component's Awake may destroy another later in the batch.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (const Ref<Component>& ref : refs) {
        Component* c = ref.get();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        AwakeComponent(*c);
        // Awake may have destroyed its own component, which then must not be enabled.
        if (!c->destroyed_) ActivateComponent(*c);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed_ || object->isTemplate()) return;
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name + "' has a parent");
        return;
    }
    object->MoveToScene(kSurviveLoadsSceneHandle);
}

}  // namespace engine
