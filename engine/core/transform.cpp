/*
 * Stores placement relative to the parent and derives world values on demand through the parent
 * chain, so moving a parent moves everything below it with no update step. World setters convert
 * their value into the parent's space and store the local result. Links run both ways: parent_ and
 * the parent's children_ must agree, and the order of children_ is the sibling order. SetParent
 * asks the world to reparent, while MoveUnder does the relinking and can preserve world placement.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A scale of 0 flattens its axis and cannot be undone, so the result there is 0 instead of
// infinity.
float SafeInverse(float v) { return std::abs(v) < 1e-12f ? 0.0f : 1.0f / v; }
}  // namespace

// Placement is copied; the hierarchy links are rebuilt by whoever copies.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then move: unrotated, with position x 1 and scale 2, local x 3 becomes 1
    // + 2 * 3 = 7.
    Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes the steps in reverse order, after the ancestors' have been undone: (7 - 1) / 2 = 3.
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return unrotated * Vector3(SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z));
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vector3 up = worldUp;
    // When dir is parallel to up their cross product is zero and cannot be normalised. Looking
    // straight up with the default worldUp therefore uses +z.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // Rotation whose +z is dir and whose +y leans toward up.
    Vector3 right = glm::normalize(glm::cross(up, dir));
    // Already unit length, because dir and right are perpendicular unit vectors.
    Vector3 trueUp = glm::cross(dir, right);
    glm::mat3 basis(right, trueUp, dir);
    SetRotation(glm::quat_cast(basis));
}

// Appends as the last sibling. It does not leave an old parent, so call Unlink first.
void Transform::LinkTo(Transform* parent) {
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
}

void Transform::Unlink() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

// The new parent must not be this transform or one below it, or walks up the parent chain would
// never end.
void Transform::MoveUnder(Transform* newParent, bool worldPositionStays) {
    // World values depend on the old parent chain, so they are read before unlinking.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Unlink();
    LinkTo(newParent);
    if (!worldPositionStays) return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes 3; under a parent scale of 0 the world
    // value is kept undivided.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                          divide(worldScale.z, parentScale.z));
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    return gameObject()->world().Reparent(*this, newParent, worldPositionStays);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // A transform with no parent also reports 0, the same as a first child.
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A, and 9 is
    // clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // Only direct children are searched, and the first match is final: if two share a name,
        // the second is not tried when the rest of the path fails.
        for (Transform* child : current->children_) {
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// Starts at this transform, so it counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace engine
