#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Placement in the hierarchy. Local values are relative to the parent; world
// values are computed through the parent chain.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = EulerToQuaternion(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    // World scale as the product of local scales (exact without skewed rotations).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
    // Turns about the local axes by Euler degrees.
    void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * EulerToQuaternion(degrees)); }
    // Turns so forward points at the target, keeping up as close to worldUp as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world placement is kept and the local values change.
    // Returns false (and logs) when the new parent is this transform or one of its children.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by slash-separated path of names ("Panel/btnPlay").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class World;

    // Hangs this transform under a parent (or none), local values unchanged.
    void LinkTo(Transform* parent);
    // Leaves the parent, if any, local values unchanged.
    void Unlink();
    void CopyLocalFrom(const Transform& other);
    // Moves under a new parent; with worldPositionStays the local values
    // change so that the world position, rotation and scale stay.
    void MoveUnder(Transform* newParent, bool worldPositionStays);

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
