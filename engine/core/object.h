#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// Shared between an object and every reference to it; flips once, when the
// object is destroyed, so references can tell without touching freed memory.
struct LifeToken {
    bool alive = true;
};

// Identity shared by game objects and components: a never-reused id and the
// life token that weak references watch.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    void MarkDestroyed() { token_->alive = false; }

private:
    std::uint64_t id_;
    std::shared_ptr<LifeToken> token_;
};

// Maps originals to their copies while a hierarchy is cloned, so references
// inside the copied hierarchy can be pointed at the copies.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
