#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/serialize/codec.h"
#include "engine/serialize/json.h"
#include "engine/serialize/load_error.h"
#include "engine/serialize/read_context.h"
#include "engine/serialize/type_registry.h"
#include "engine/serialize/write_context.h"

namespace engine {

class World;

// A world's editor data: templates from DATA/templates/NAME.json, data
// assets from DATA/assets/NAME.json and scenes from DATA/scenes/NAME.json,
// each loaded by name and cached. A file that fails to load is rejected whole
// with one error line; the caller gets null and the game goes on.
class DataSystem : public WorldSystem, public ResourceResolver {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Data;

    explicit DataSystem(World& world) : world_(world) {}

    void Configure(std::shared_ptr<const TypeRegistry> registry, std::filesystem::path dataDir);
    const TypeRegistry* registry() const { return registry_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The template named `name`, or null (logged).
    GameObject* LoadTemplate(const std::string& name);
    // A template from JSON text; `name` caches it, `file` names it in errors.
    GameObject* LoadTemplateText(const std::string& name, std::string_view text, const std::string& file);

    // The data asset named `name` as a T, or null (logged).
    template <class T>
    AssetPtr<T> LoadAsset(const std::string& name) {
        const TypeInfo* type = registry_ ? registry_->Find(typeid(T)) : nullptr;
        return std::static_pointer_cast<const T>(type ? LoadAsset(*type, name) : nullptr);
    }
    std::shared_ptr<const void> LoadAsset(const TypeInfo& type, const std::string& name);

    // Creates the objects of DATA/scenes/NAME.json in the active scene; false (logged) if rejected.
    bool BuildScene(const std::string& name);
    bool BuildSceneJson(const Json& document, const std::string& file);

    // A context that writes references to known templates and assets by name.
    WriteContext MakeWriteContext() const;

    GameObject* FindTemplate(const std::string& name, std::string& why) override;
    std::shared_ptr<const void> FindAsset(const TypeInfo& type, const std::string& name, std::string& why) override;
    void OnHierarchyCloned(const CloneMap& map, const std::vector<Component*>& copies) override;

    static constexpr int kMaxNesting = 32;

private:
    struct CachedAsset {
        std::type_index type;
        std::string typeName;
        std::shared_ptr<const void> value;
    };

    std::filesystem::path FileFor(const char* folder, const std::string& name) const;
    std::optional<LoadError> CheckLoadable(const char* folder, const std::string& name,
                                           const std::vector<std::string>& loading) const;
    GameObject* BuildTemplate(const std::string& name, const Json& document, ReadContext& ctx, std::string& why);
    std::shared_ptr<const void> BuildAsset(const TypeInfo& type, const std::string& name, std::string& why);

    World& world_;
    std::shared_ptr<const TypeRegistry> registry_;
    std::filesystem::path dataDir_;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    std::unordered_map<std::string, CachedAsset> assets_;
    std::vector<std::string> loadingTemplates_;
    std::vector<std::string> loadingAssets_;
};

// Makes a world load its templates, assets and scenes from `dataDir` with the
// types of `registry`: engine::Resources::Load and World::LoadTemplate find
// the templates by name.
void InstallData(World& world, std::shared_ptr<const TypeRegistry> registry, std::filesystem::path dataDir);
// Registers DATA/scenes/NAME.json as the scene with this index.
void RegisterSceneFile(World& world, int index, const std::string& name);

// The data asset named `name` from the current world's data.
template <class T>
AssetPtr<T> LoadDataAsset(const std::string& name);

// Whether a resource name is safe to turn into a file path: '/'-separated
// parts of letters, digits, '_', '-', ' ' and '.', none starting with '.'.
bool IsResourceName(const std::string& name);

}  // namespace engine

#include "engine/core/world.h"

namespace engine {

template <class T>
AssetPtr<T> LoadDataAsset(const std::string& name) {
    return World::Current().GetSystem<DataSystem>().LoadAsset<T>(name);
}

}  // namespace engine
