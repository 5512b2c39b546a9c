#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_hook_lists.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/math.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/start_queue.h"
#include "engine/core/system_list.h"
#include "engine/core/transform.h"
#include "engine/core/world_system.h"

namespace engine {

// How a scene is made: a name and a builder that creates its objects.
struct SceneDefinition {
    std::string name;
    std::function<void(World&)> build;
};

// Scene handle of objects that survive scene loads.
inline constexpr int kSurviveLoadsSceneHandle = 0;

// Owns every object, the frame loop, the scenes and the schedulers. One world
// is current at a time; the free functions below act on it.
//
// One concern a file: objects, finding and the frame in world.cpp, scene
// loading in world_scenes.cpp, destruction and its queue in world_destroy.cpp.
// Those two act on the world's own objects, systems and graveyard, so they are
// the world's members; the start queue (StartQueue) and the frame-hook lists
// (FrameHookLists) keep state of their own behind a few calls, so they are
// classes the world owns.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static bool HasCurrent();

    // ---- objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A template lives outside every scene and gets no lifecycle calls; it is
    // copied by Instantiate.
    GameObject* CreateTemplate(std::string name);
    // Copies the hierarchy; the copy keeps the original's local placement under
    // `parent` (or in the world without one). Awake and OnEnable of its active
    // components run inside this call.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // At the end of the frame, or `delay` seconds of scaled time later.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Moves a root object (and its children) to the survive-loads scene.
    void DontDestroyOnLoad(GameObject* object);

    // ---- finding (live scene objects only, in creation order)
    // By name, or by path from a root ("Canvas/StartPanel/btnPlay"); active
    // objects only unless asked.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // A copy of the list, for loops whose hooks may create or destroy objects.
    std::vector<GameObject*> LiveObjects() const;
    std::vector<GameObject*> RootObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitLive([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            T* c = o.GetComponent<T>();
            if (c && (includeInactive || c->enabled())) found = c;
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitLive([&](GameObject& o) {
            if (includeInactive || o.activeInHierarchy()) {
                for (T* c : o.GetComponents<T>()) out.push_back(c);
            }
            return true;
        });
        return out;
    }

    // ---- resources: templates loaded by name
    void RegisterTemplate(const std::string& name, GameObject* templateObject);
    using TemplateLoader = std::function<GameObject*(World&, const std::string&)>;
    // Called for names not registered; returns a template or null.
    void SetTemplateLoader(TemplateLoader loader) { templateLoader_ = std::move(loader); }
    GameObject* LoadTemplate(const std::string& name);

    // ---- scenes
    void RegisterScene(int index, SceneDefinition definition);
    // Swaps scenes at the end of the current frame.
    void LoadScene(int index);
    // Swaps scenes now (boot, tests); never call it from inside a frame.
    void LoadSceneImmediate(int index);
    int activeSceneIndex() const { return activeSceneIndex_; }
    int activeSceneHandle() const { return activeSceneHandle_; }
    std::string activeSceneName() const;
    int sceneLoadCount() const { return sceneLoadCount_; }

    // ---- frame
    // One frame with `realDelta` seconds of real time since the last.
    void Step(float realDelta);

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // The system of type T, created on first use. Systems live as long as the
    // world and run in SystemOrder (system_order.h), whichever is made first.
    template <class T>
    T& GetSystem() {
        return systems_.Get<T>([this] { return std::make_unique<T>(*this); });
    }
    template <class T>
    T* FindSystem() {
        return systems_.Find<T>();
    }

    // Application notifications to every live component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // ---- execution order: lower numbers start and update first
    static void SetExecutionOrder(std::type_index type, int order);
    template <class T>
    static void SetExecutionOrder(int order) {
        SetExecutionOrder(typeid(T), order);
    }
    static int ExecutionOrderOf(std::type_index type);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    // Live objects in creation order without copying the list, until `fn`
    // returns false; only for lookups that run no hooks.
    template <class Fn>
    void VisitLive(Fn&& fn) const {
        for (const auto& o : objects_) {
            if (o && !o->destroyed_ && !fn(*o)) return;
        }
    }
    GameObject* NewObject(std::string name, int sceneHandle);
    GameObject* CloneHierarchy(const GameObject& original, int sceneHandle, CloneMap& map,
                               std::vector<Component*>& copies);
    GameObject* InstantiateImpl(const GameObject& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);
    void OnComponentAttached(Component& component);
    bool Reparent(Transform& child, Transform* newParent, bool worldPositionStays);
    // Recomputes activeInHierarchy under `root` and runs enable/disable hooks.
    void RefreshActive(GameObject& root);
    void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) const;
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void AwakeComponent(Component& c);
    // ---- scene loading (world_scenes.cpp)
    void DoLoadScene(int index);
    void LoadPendingScene();
    void RunDeferredAwakes();
    // ---- destruction (world_destroy.cpp)
    void ProcessDestroyQueue();
    void FlushGraveyard();
    void DestroyEverything();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    FrameHookLists hooks_;
    StartQueue starts_;
    // Woken once the scene being loaded has all its objects.
    std::vector<Ref<Component>> deferredAwake_;
    std::vector<PendingDestroy> destroyQueue_;
    bool graveyardDirty_ = false;
    bool loading_ = false;
    bool inFrame_ = false;

    std::map<int, SceneDefinition> scenes_;
    std::unordered_map<std::string, Ref<GameObject>> registeredTemplates_;
    TemplateLoader templateLoader_;
    int activeSceneIndex_ = -1;
    int activeSceneHandle_ = 1;
    int nextSceneHandle_ = 2;
    int pendingLoad_ = -1;
    int sceneLoadCount_ = 0;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;

    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    SystemList systems_;

    World* previous_ = nullptr;
};

// ---- the engine's free functions on the current world
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject* copy = World::Current().Instantiate(*original.gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

struct SceneManager {
    static void LoadScene(int index) { World::Current().LoadScene(index); }
    static int GetActiveSceneIndex() { return World::Current().activeSceneIndex(); }
};

struct Resources {
    static GameObject* Load(const std::string& name) { return World::Current().LoadTemplate(name); }
};

}  // namespace engine
