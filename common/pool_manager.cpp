/*
 * Moves copies of a template between a queue of idle ones and a record of the ones handed out,
 * with the template's instance id linking the two. Creating a pool adds the queue; spawning then
 * takes from its front and records the copy, and recycling uses that record to find the queue
 * again. A template without a queue leaves no record, which is how recycling tells its copies
 * apart. The operations reach this state through Instance(), so they share one manager.
 */
#include "common/pool_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/core/world.h"

namespace GameCommon {

using engine::GameObject;
using engine::Ref;

void PoolManager::Awake() {
    // The shared reference can already be this object, because the lazy creation in SingletonFree
    // may assign it before Awake runs.
    if (!instance || instance.get() == this) {
        // The base call comes first because it sets the shared instance that the next line reads.
        SingletonFreeAlive<PoolManager>::Awake();
        if (startupPoolMode == StartupPoolMode::WhenCreated) CreateStartupPools(instance.get());
        return;
    }
    // A manager from an earlier scene stays in charge; this one only hands over its list.
    if (!startupPools.empty()) {
        if (startupPoolMode == StartupPoolMode::WhenCreated) {
            CreateStartupPools(this);
        } else {
            auto& shared = instance->startupPools;
            shared.insert(shared.end(), startupPools.begin(), startupPools.end());
        }
    }
    engine::DestroyImmediate(gameObject());
}

void PoolManager::Start() {
    if (startupPoolMode == StartupPoolMode::WhenStarted) CreateStartupPools(Instance());
}

void PoolManager::CreateStartupPools(PoolManager* manager) {
    if (!manager || manager->startupPoolsCreated) return;
    // Set before the loop, so a nested call for the same manager returns at once.
    manager->startupPoolsCreated = true;
    // By index: a scene object used as a template runs hooks when it is
    // deactivated, and those may add to the list.
    const std::vector<StartupPool>& pools = Instance()->startupPools;
    // The size is read again on each pass, so entries appended by a hook get their pools in this
    // same run.
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const StartupPool pool = pools[i];
        CreatePool(pool.template_.get(), pool.size);
    }
}

void PoolManager::CreatePool(GameObject* prefab, int initialPoolSize) {
    PoolManager& manager = *Instance();
    if (!prefab) return;
    // The entry is made even for size 0, since its presence is what Spawn tests for.
    auto [entry, created] = manager.pooledObjects.try_emplace(prefab->GetInstanceID());
    if (!created || initialPoolSize < 1) return;
    if (initialPoolSize > kMaxInitialPoolSize) {
        engine::Log::Warning("PoolManager: a pool of " + std::to_string(initialPoolSize) + " \"" +
                             engine::Excerpt(prefab->name) + "\" is more than " + std::to_string(kMaxInitialPoolSize) +
                             "; making " + std::to_string(kMaxInitialPoolSize));
        initialPoolSize = kMaxInitialPoolSize;
    }
    // This reference survives a rehash if a hook below adds another pool; a map iterator would
    // not.
    IdleList& idle = entry->second;
    const bool active = prefab->activeSelf();
    // Nothing in the loop deactivates the copies, so the template itself is switched off while it
    // is copied and put back to its earlier state afterwards.
    prefab->SetActive(false);
    while (static_cast<int>(idle.size()) < initialPoolSize) {
        GameObject* obj = engine::Instantiate(*prefab);
        // Leaves the loop rather than retrying, since the queue would not grow and the loop might
        // never end. The template's active state is still restored below.
        if (!obj) break;
        obj->transform()->SetParent(manager.transform(), true);
        idle.emplace_back(obj);
    }
    prefab->SetActive(active);
}

void PoolManager::Place(GameObject& obj, engine::Transform* parent, const engine::Vector3& position,
                        const engine::Quaternion& rotation) {
    engine::Transform* t = obj.transform();
    // The parent goes first: the pose is local to it, and the two writes below replace whatever
    // local values the move left.
    t->SetParent(parent, true);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
}

GameObject* PoolManager::Spawn(GameObject* prefab, engine::Transform* parent, const engine::Vector3& position,
                               const engine::Quaternion& rotation) {
    PoolManager& manager = *Instance();
    if (!prefab) {
        engine::Log::Error("Spawn: the template is null");
        return nullptr;
    }
    auto pool = manager.pooledObjects.find(prefab->GetInstanceID());
    if (pool == manager.pooledObjects.end()) {
        // This copy is not recorded in spawnedObjects, so a later Recycle destroys it instead of
        // queuing it.
        GameObject* copy = engine::Instantiate(*prefab);
        if (copy) Place(*copy, parent, position, rotation);
        return copy;
    }
    IdleList& idle = pool->second;
    GameObject* obj = nullptr;
    // References to objects destroyed while idle are dropped on the way. With a queue of dead, A,
    // B, the dead one is discarded, A is used and B stays.
    while (!obj && !idle.empty()) {
        obj = idle.front().get();
        idle.pop_front();
    }
    if (obj) {
        // Placed before activation, so hooks that run on activation see the new parent and pose.
        Place(*obj, parent, position, rotation);
        obj->SetActive(true);
    } else {
        obj = engine::Instantiate(*prefab);
        if (!obj) return nullptr;
        Place(*obj, parent, position, rotation);
    }
    manager.spawnedObjects.Add(*obj, prefab->GetInstanceID());
    return obj;
}

void PoolManager::Recycle(GameObject* obj) {
    PoolManager& manager = *Instance();
    if (!obj) {
        engine::Log::Error("NullReference key on Recycle");
        return;
    }
    const SpawnedObjects::Entry* entry = manager.spawnedObjects.Find(obj->GetInstanceID());
    if (!entry) {
        engine::Destroy(obj);
        return;
    }
    engine::Log::Info("Recyvle");
    // The queue already exists here: only Spawn adds records, only for pooled templates, and
    // queues are never erased. This must precede Remove, which frees the record that entry points
    // to.
    manager.pooledObjects[entry->templateId].emplace_back(obj);
    manager.spawnedObjects.Remove(obj->GetInstanceID());
    obj->transform()->SetParent(manager.transform(), true);
    obj->SetActive(false);
}

void PoolManager::RecycleMatching(const std::uint64_t* templateId) {
    const PoolManager& manager = *Instance();
    // Taken out while in use, so a recycle that recycles again gets a list of its own.
    RefList<GameObject> list = std::move(tempList);
    list.clear();
    // Matches are collected first because Recycle erases from the list walked here. For records of
    // templates 7, 9, 7 and id 7, the first and third are collected.
    for (const SpawnedObjects::Entry& entry : manager.spawnedObjects) {
        if (!templateId || entry.templateId == *templateId) list.push_back(entry.instance);
    }
    for (const Ref<GameObject>& obj : list) Recycle(obj.get());
    list.clear();
    // Handing the emptied list back keeps its capacity for the next call.
    tempList = std::move(list);
}

void PoolManager::RecycleAll(GameObject* prefab) {
    // A null template recycles nothing; recycling everything is left to the overload without
    // arguments.
    if (!prefab) return;
    const std::uint64_t id = prefab->GetInstanceID();
    RecycleMatching(&id);
}

void PoolManager::RecycleAll() { RecycleMatching(nullptr); }

bool PoolManager::IsSpawned(GameObject* obj) {
    const PoolManager& manager = *Instance();
    return obj && manager.spawnedObjects.Find(obj->GetInstanceID()) != nullptr;
}

int PoolManager::CountPooled(GameObject* prefab) {
    const PoolManager& manager = *Instance();
    if (!prefab) return 0;
    auto pool = manager.pooledObjects.find(prefab->GetInstanceID());
    // Counts references, so an idle copy destroyed elsewhere is included until Spawn drops it.
    return pool == manager.pooledObjects.end() ? 0 : static_cast<int>(pool->second.size());
}

int PoolManager::CountSpawned(GameObject* prefab) {
    const PoolManager& manager = *Instance();
    if (!prefab) return 0;
    int count = 0;
    // Walks the records of all templates, so the cost grows with everything spawned, not just this
    // template's copies.
    for (const SpawnedObjects::Entry& entry : manager.spawnedObjects) {
        if (entry.templateId == prefab->GetInstanceID()) ++count;
    }
    return count;
}

int PoolManager::CountAllPooled() {
    int count = 0;
    for (const auto& [id, idle] : Instance()->pooledObjects) count += static_cast<int>(idle.size());
    return count;
}

RefList<GameObject>& PoolManager::GetPooled(GameObject* prefab, RefList<GameObject>& list, bool appendList) {
    const PoolManager& manager = *Instance();
    // Cleared before the null check, so a null template yields an empty list unless appending.
    if (!appendList) list.clear();
    if (!prefab) return list;
    auto pool = manager.pooledObjects.find(prefab->GetInstanceID());
    if (pool != manager.pooledObjects.end()) list.insert(list.end(), pool->second.begin(), pool->second.end());
    return list;
}

RefList<GameObject> PoolManager::GetPooled(GameObject* prefab) {
    RefList<GameObject> list;
    GetPooled(prefab, list);
    return list;
}

RefList<GameObject>& PoolManager::GetSpawned(GameObject* prefab, RefList<GameObject>& list, bool appendList) {
    const PoolManager& manager = *Instance();
    if (!appendList) list.clear();
    if (!prefab) return list;
    for (const SpawnedObjects::Entry& entry : manager.spawnedObjects) {
        if (entry.templateId == prefab->GetInstanceID()) list.push_back(entry.instance);
    }
    return list;
}

RefList<GameObject> PoolManager::GetSpawned(GameObject* prefab) {
    RefList<GameObject> list;
    GetSpawned(prefab, list);
    return list;
}

void PoolManager::DestroyPooled(GameObject* prefab) {
    PoolManager& manager = *Instance();
    if (!prefab) return;
    auto pool = manager.pooledObjects.find(prefab->GetInstanceID());
    if (pool == manager.pooledObjects.end()) return;
    for (const Ref<GameObject>& obj : pool->second) engine::Destroy(obj.get());
    pool->second.clear();
}

void PoolManager::DestroyAll(GameObject* prefab) {
    // The order matters: with 2 live and 3 idle copies, recycling first makes 5 idle and the next
    // call destroys all 5. The other way round would leave 2 idle.
    RecycleAll(prefab);
    DestroyPooled(prefab);
}

}  // namespace GameCommon
