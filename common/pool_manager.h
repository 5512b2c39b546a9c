#pragma once

#include <cstdint>
#include <deque>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "common/singleton_free.h"
#include "common/spawned_objects.h"
#include "common/startup_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace GameCommon {

template <class T>
concept PoolComponent = std::is_base_of_v<engine::Component, T>;

template <class T>
using RefList = std::vector<engine::Ref<T>>;

// Reuses copies of templates instead of creating and destroying them. Only
// templates with a pool are reused; the same calls on any other template fall
// back to plain instantiate and destroy. Every operation works on the shared
// manager, which is made on first use and survives scene loads.
//
// A template given as a component stands for its object; the instances come
// back as their components of the same type.
class PoolManager : public SingletonFreeAlive<PoolManager> {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
    std::vector<StartupPool> startupPools;

    void Awake() override;
    void Start() override;

    // Creates the shared manager's start-up pools, once per given manager.
    static void CreateStartupPools(PoolManager* manager);

    // Does nothing for a null template or one that already has a pool.
    static void CreatePool(engine::GameObject* prefab, int initialPoolSize);
    // A pool made at once holds at most this many; a larger size (from a
    // scene file, say) is cut to it with one warning.
    static constexpr int kMaxInitialPoolSize = 1024;
    template <PoolComponent T>
    static void CreatePool(T* prefab, int initialPoolSize) {
        CreatePool(ObjectOf(prefab), initialPoolSize);
    }

    // Position and rotation are local values under `parent` (world values without one).
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent = nullptr,
                                     const engine::Vector3& position = engine::Vector3(0.0f),
                                     const engine::Quaternion& rotation = engine::IdentityRotation());
    static engine::GameObject* Spawn(engine::GameObject* prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation = engine::IdentityRotation()) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    template <PoolComponent T>
    static T* Spawn(T* prefab, engine::Transform* parent = nullptr,
                    const engine::Vector3& position = engine::Vector3(0.0f),
                    const engine::Quaternion& rotation = engine::IdentityRotation()) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), parent, position, rotation));
    }
    template <PoolComponent T>
    static T* Spawn(T* prefab, const engine::Vector3& position,
                    const engine::Quaternion& rotation = engine::IdentityRotation()) {
        return Spawn(prefab, nullptr, position, rotation);
    }

    // Returns a pooled instance to its pool; destroys any other object.
    static void Recycle(engine::GameObject* obj);
    template <PoolComponent T>
    static void Recycle(T* obj) {
        Recycle(ObjectOf(obj));
    }

    static void RecycleAll(engine::GameObject* prefab);
    template <PoolComponent T>
    static void RecycleAll(T* prefab) {
        RecycleAll(ObjectOf(prefab));
    }
    static void RecycleAll();

    static bool IsSpawned(engine::GameObject* obj);

    static int CountPooled(engine::GameObject* prefab);
    template <PoolComponent T>
    static int CountPooled(T* prefab) {
        return CountPooled(ObjectOf(prefab));
    }
    static int CountSpawned(engine::GameObject* prefab);
    template <PoolComponent T>
    static int CountSpawned(T* prefab) {
        return CountSpawned(ObjectOf(prefab));
    }
    static int CountAllPooled();

    // Idle instances, into `list` (emptied first unless appendList) or a new list.
    static RefList<engine::GameObject>& GetPooled(engine::GameObject* prefab, RefList<engine::GameObject>& list,
                                                  bool appendList = false);
    static RefList<engine::GameObject> GetPooled(engine::GameObject* prefab);
    template <PoolComponent T>
    static RefList<T>& GetPooled(T* prefab, RefList<T>& list, bool appendList = false) {
        return AppendComponents(GetPooled(ObjectOf(prefab)), list, appendList);
    }
    template <PoolComponent T>
    static RefList<T> GetPooled(T* prefab) {
        RefList<T> list;
        GetPooled(prefab, list);
        return list;
    }

    // Live instances, into `list` (emptied first unless appendList) or a new list.
    static RefList<engine::GameObject>& GetSpawned(engine::GameObject* prefab, RefList<engine::GameObject>& list,
                                                   bool appendList = false);
    static RefList<engine::GameObject> GetSpawned(engine::GameObject* prefab);
    template <PoolComponent T>
    static RefList<T>& GetSpawned(T* prefab, RefList<T>& list, bool appendList = false) {
        return AppendComponents(GetSpawned(ObjectOf(prefab)), list, appendList);
    }
    template <PoolComponent T>
    static RefList<T> GetSpawned(T* prefab) {
        RefList<T> list;
        GetSpawned(prefab, list);
        return list;
    }

    // Destroys the idle instances; the pool itself stays.
    static void DestroyPooled(engine::GameObject* prefab);
    template <PoolComponent T>
    static void DestroyPooled(T* prefab) {
        DestroyPooled(ObjectOf(prefab));
    }

    // Recycles the live instances, then destroys every idle one.
    static void DestroyAll(engine::GameObject* prefab);
    template <PoolComponent T>
    static void DestroyAll(T* prefab) {
        DestroyAll(ObjectOf(prefab));
    }

private:
    using IdleList = std::deque<engine::Ref<engine::GameObject>>;

    static engine::GameObject* ObjectOf(const engine::Component* component) {
        return component ? component->gameObject() : nullptr;
    }
    template <class T>
    static T* ComponentOf(engine::GameObject* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T>
    static RefList<T>& AppendComponents(const RefList<engine::GameObject>& objects, RefList<T>& list,
                                        bool appendList) {
        if (!appendList) list.clear();
        for (const auto& obj : objects) list.emplace_back(ComponentOf<T>(obj.get()));
        return list;
    }
    static void Place(engine::GameObject& obj, engine::Transform* parent, const engine::Vector3& position,
                      const engine::Quaternion& rotation);
    // Recycles the instances of one template, or of all when `templateId` is null.
    static void RecycleMatching(const std::uint64_t* templateId);

    // Keyed by template id; an entry exists exactly when the template has a pool.
    std::unordered_map<std::uint64_t, IdleList> pooledObjects;
    SpawnedObjects spawnedObjects;
    bool startupPoolsCreated = false;
    // Scratch list of RecycleAll, shared by every manager; empty between calls.
    inline static RefList<engine::GameObject> tempList;
};

}  // namespace GameCommon
