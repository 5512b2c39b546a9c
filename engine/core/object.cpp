#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), token_(std::make_shared<LifeToken>()) {}

// A copy is a new object: it gets its own id and its own life.
Object::Object(const Object&) : Object() {}

Object::~Object() { token_->alive = false; }

}  // namespace engine
