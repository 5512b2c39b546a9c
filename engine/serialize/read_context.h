#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/serialize/json.h"
#include "engine/serialize/load_error.h"

namespace engine {

class GameObject;
class TypeRegistry;
struct TypeInfo;

// Where fields find the resources they name: templates and data assets.
class ResourceResolver {
public:
    virtual ~ResourceResolver() = default;
    // The template, or null with `why` saying what went wrong.
    virtual GameObject* FindTemplate(const std::string& name, std::string& why) = 0;
    virtual std::shared_ptr<const void> FindAsset(const TypeInfo& type, const std::string& name, std::string& why) = 0;
};

// State of reading one file: the JSON path being read, the first error, the
// registry, the resources, and references to objects of the same file, which
// are bound once the whole file has been built.
class ReadContext {
public:
    ReadContext(std::string file, const TypeRegistry& registry, ResourceResolver* resources);

    const TypeRegistry& registry() const { return registry_; }
    const std::string& file() const { return file_; }

    // Keeps a key or index on the path while it lives.
    class Step {
    public:
        Step(ReadContext& ctx, std::string_view key);
        Step(ReadContext& ctx, std::size_t index);
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step();

    private:
        ReadContext& ctx_;
        std::size_t length_;
    };
    Step At(std::string_view key) { return Step(*this, key); }
    Step At(std::size_t index) { return Step(*this, index); }
    // The current JSON pointer ("/" at the top).
    std::string Path() const { return path_.empty() ? "/" : path_; }

    // Records what was expected at the current path (the first error wins)
    // and returns false, so readers can `return ctx.Fail(...)`.
    bool Fail(std::string expected);
    // The same at a JSON pointer of its own (a fault the parser found).
    bool FailAt(std::string path, std::string expected);
    bool failed() const { return error_.has_value(); }
    const std::optional<LoadError>& error() const { return error_; }

    GameObject* FindTemplate(const std::string& name);
    // A template a field names: one that cannot be loaded is its own file's
    // fault, so it is logged and the field stays empty, and this file goes on.
    GameObject* FindFieldTemplate(const std::string& name);
    // A data asset a field names, by the same rule: one that cannot be loaded
    // is logged and the field stays empty, so a broken map or tuning file
    // does not take the template or scene that lists it down with it.
    std::shared_ptr<const void> FindFieldAsset(const TypeInfo& type, const std::string& name);

    // A reference to an object of this file: `bind` gets the object found at
    // `objectPath` once the file is built; it returns false after Fail.
    using Binder = std::function<bool(GameObject& target, ReadContext& ctx)>;
    void DeferReference(std::string objectPath, Binder bind);
    // How this file finds its objects by path; without it, references to
    // objects are rejected (data assets have no objects).
    using ObjectFinder = std::function<GameObject*(const std::string& path)>;
    void SetObjectFinder(ObjectFinder finder) { finder_ = std::move(finder); }
    bool BindReferences();

    // For files read entry by entry (scenes), where a broken entry is left
    // out and the rest goes on. References deferred from now on belong to
    // `entry`.
    void SetEntry(int entry) { entry_ = entry; }
    // Forgets the error and the references deferred since `deferredCount`
    // (taken with deferredCount() before the entry was read).
    std::size_t deferredCount() const { return deferred_.size(); }
    void DropEntry(std::size_t deferredCount);
    // Binds like BindReferences, but a reference that cannot be bound calls
    // `leaveOut` with its entry and the error, then the other references of
    // that entry are skipped and binding goes on.
    void BindReferencesLeavingOut(const std::function<void(int entry, const LoadError& error)>& leaveOut);

private:
    struct Deferred {
        std::string jsonPath;
        std::string objectPath;
        Binder bind;
        int entry = 0;
    };

    bool BindOne(Deferred& d);
    void LogFieldGoesOnWithout(const std::string& why) const;

    std::string file_;
    const TypeRegistry& registry_;
    ResourceResolver* resources_;
    std::string path_;
    std::optional<LoadError> error_;
    std::vector<Deferred> deferred_;
    ObjectFinder finder_;
    int entry_ = 0;
};

// The JSON pointer form of one key ("~" and "/" escaped).
std::string EscapePointerToken(std::string_view key);
// "a string", "an array", ... for messages about what a file holds instead.
std::string DescribeJsonType(const Json& json);

}  // namespace engine
