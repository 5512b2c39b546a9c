#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace GameCommon {

// Live pooled instances and the template each came from, keyed by instance id
// and walked in the order they were added. An entry whose instance has been
// destroyed stays until it is removed by id.
class SpawnedObjects {
public:
    struct Entry {
        std::uint64_t instanceId;
        engine::Ref<engine::GameObject> instance;
        std::uint64_t templateId;
    };

    void Add(engine::GameObject& instance, std::uint64_t templateId) {
        entries_.push_back({instance.GetInstanceID(), engine::Ref<engine::GameObject>(&instance), templateId});
        index_[instance.GetInstanceID()] = std::prev(entries_.end());
    }

    const Entry* Find(std::uint64_t instanceId) const {
        auto it = index_.find(instanceId);
        return it == index_.end() ? nullptr : &*it->second;
    }

    void Remove(std::uint64_t instanceId) {
        auto it = index_.find(instanceId);
        if (it == index_.end()) return;
        entries_.erase(it->second);
        index_.erase(it);
    }

    std::list<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::list<Entry>::const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::list<Entry> entries_;
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index_;
};

}  // namespace GameCommon
