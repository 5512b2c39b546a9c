#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class TypeRegistry;

// What dumping needs besides the values: the registry (enum and type names)
// and, when known, the names of templates and data assets, so references to
// them are written by name.
class WriteContext {
public:
    explicit WriteContext(const TypeRegistry& registry) : registry_(registry) {}

    const TypeRegistry& registry() const { return registry_; }

    using TemplateNamer = std::function<std::string(const GameObject&)>;
    using AssetNamer = std::function<std::string(const void*)>;
    void SetTemplateNamer(TemplateNamer namer) { templateNamer_ = std::move(namer); }
    void SetAssetNamer(AssetNamer namer) { assetNamer_ = std::move(namer); }

    // The hierarchy being dumped: references into it are written by path,
    // even when its root is a template.
    void SetDumpRoot(const GameObject* root) { dumpRoot_ = root; }

    // Empty when the object is not a template root known by name, or is
    // part of the hierarchy being dumped.
    std::string TemplateName(const GameObject& object) const;
    std::string AssetName(const void* asset) const;

private:
    const TypeRegistry& registry_;
    TemplateNamer templateNamer_;
    AssetNamer assetNamer_;
    const GameObject* dumpRoot_ = nullptr;
};

// "Root/Child/Grandchild": the names from the root down to the object.
std::string ObjectPath(const GameObject& object);

}  // namespace engine
