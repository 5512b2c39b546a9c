/*
 * Puts the pool operations in free function templates that hold no state, so null checks, id
 * lookups and the choice between object and component overloads are left to the manager.
 */
#pragma once

#include <utility>

#include "common/pool_manager.h"

// The pool operations called on the template (or instance) itself; each only
// forwards to PoolManager with the same arguments, for a template object or a
// template component alike.
namespace GameCommon::ObjectPoolExtensions {

// The default size exists only here, as the manager's overloads need one. Size 0 still registers
// an empty pool, which is enough for later copies to be reused.
template <class Prefab>
void CreatePool(Prefab* prefab, int initialPoolSize = 0) {
    PoolManager::CreatePool(prefab, initialPoolSize);
}

template <class Prefab, class... Args>
auto Spawn(Prefab* prefab, Args&&... args) -> decltype(PoolManager::Spawn(prefab, std::forward<Args>(args)...)) {
    return PoolManager::Spawn(prefab, std::forward<Args>(args)...);
}

template <class Instance>
void Recycle(Instance* obj) {
    PoolManager::Recycle(obj);
}

template <class Prefab>
void RecycleAll(Prefab* prefab) {
    PoolManager::RecycleAll(prefab);
}

template <class Prefab>
int CountPooled(Prefab* prefab) {
    return PoolManager::CountPooled(prefab);
}

template <class Prefab>
int CountSpawned(Prefab* prefab) {
    return PoolManager::CountSpawned(prefab);
}

// The trailing decltype keeps the manager's reference return: with a list argument the caller gets
// that same list back, where plain auto would copy it. Without one, a new list is returned by
// value.
template <class Prefab, class... Args>
auto GetPooled(Prefab* prefab, Args&&... args)
    -> decltype(PoolManager::GetPooled(prefab, std::forward<Args>(args)...)) {
    return PoolManager::GetPooled(prefab, std::forward<Args>(args)...);
}

template <class Prefab, class... Args>
auto GetSpawned(Prefab* prefab, Args&&... args)
    -> decltype(PoolManager::GetSpawned(prefab, std::forward<Args>(args)...)) {
    return PoolManager::GetSpawned(prefab, std::forward<Args>(args)...);
}

template <class Prefab>
void DestroyPooled(Prefab* prefab) {
    PoolManager::DestroyPooled(prefab);
}

template <class Prefab>
void DestroyAll(Prefab* prefab) {
    PoolManager::DestroyAll(prefab);
}

}  // namespace GameCommon::ObjectPoolExtensions
