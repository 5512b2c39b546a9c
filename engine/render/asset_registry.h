#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

// Assets of one kind by name. A name not registered goes to the loader (data
// files); one that cannot be found is reported once and reads as null, and
// whoever draws with it falls back to its default.
template <class T>
class AssetRegistry {
public:
    using Loader = std::function<std::shared_ptr<T>(const std::string& name)>;

    explicit AssetRegistry(std::string kind) : kind_(std::move(kind)) {}

    void Register(const std::string& name, std::shared_ptr<T> asset) { assets_[name] = std::move(asset); }
    void Remove(const std::string& name) { assets_.erase(name); }
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

    std::shared_ptr<T> Find(const std::string& name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : it->second;
    }

    std::shared_ptr<T> Get(const std::string& name) {
        if (name.empty()) return nullptr;
        if (auto found = Find(name)) return found;
        // A name that failed once is not read again: a broken file is reported once.
        if (loader_ && !reported_.contains(name)) {
            if (auto loaded = loader_(name)) {
                Register(name, loaded);
                return loaded;
            }
        }
        if (reported_.insert(name).second) Log::Warning(kind_ + " not found: " + name);
        return nullptr;
    }

    void Clear() {
        assets_.clear();
        reported_.clear();
    }

private:
    std::string kind_;
    std::map<std::string, std::shared_ptr<T>> assets_;
    std::set<std::string> reported_;
    Loader loader_;
};

}  // namespace engine
