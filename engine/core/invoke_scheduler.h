#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;

// Operations scheduled by name on a component, counted in scaled time.
class InvokeScheduler {
public:
    void Add(Component& owner, const std::string& name, double due, float repeatRate, std::function<void()> fn);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    // Fires everything due by `now`, earliest first.
    void Tick(double now);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t sequence;
        Ref<Component> owner;
        std::string name;
        double due;
        float repeatRate;  // below 0: fire once
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
