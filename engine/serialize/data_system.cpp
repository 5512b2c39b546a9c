/*
 * Loads templates, data assets and scenes from JSON files under one data folder, and caches the
 * first two by name. Configure must come first, since every load needs the registry. Each load
 * checks the name, reads the document through a ReadContext that points back to this system, and
 * builds from it, so a file can pull in others. The lists of names being loaded catch loops and
 * excessive depth. Find functions return the reason for a failure, while Load functions log it.
 */
#include "engine/serialize/data_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/core/world.h"
#include "engine/serialize/json_file.h"
#include "engine/serialize/object_builder.h"

namespace engine {

namespace {

// With A and B loading and A asked for again, gives "A -> B -> A".
std::string Chain(const std::vector<std::string>& loading, const std::string& again) {
    std::string out;
    for (const std::string& name : loading) out += name + " -> ";
    return out + again;
}

// How a log line names a scene entry: its name, else its template, else its place.
std::string EntryName(const Json& entry, std::size_t index) {
    // An entry that isn't an object compares equal to end() for both keys and falls through to its
    // index.
    for (const char* key : {"name", "template"}) {
        const auto found = entry.is_object() ? entry.find(key) : entry.end();
        if (found != entry.end() && found->is_string()) return "\"" + Excerpt(found->get_ref<const std::string&>()) + "\"";
    }
    return "object " + std::to_string(index);
}

}  // namespace

// Keeps a name usable as a path below its folder. `partStart` is true while the current
// '/'-separated part has no characters yet, so "/a", "a//b" and "a/" fail. A part can't begin with
// a dot, which rules out ".." and hidden files, while "maps/v1.2" passes.
bool IsResourceName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    bool partStart = true;
    for (char c : name) {
        if (c == '/') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-' || c == ' ' || c == '.';
        if (!allowed || (partStart && c == '.')) return false;
        partStart = false;
    }
    return !partStart;
}

void DataSystem::Configure(std::shared_ptr<const TypeRegistry> registry, std::filesystem::path dataDir) {
    registry_ = std::move(registry);
    dataDir_ = std::move(dataDir);
    // Entries built with the former registry or folder must not answer for the new one.
    templates_.clear();
    assets_.clear();
}

std::filesystem::path DataSystem::FileFor(const char* folder, const std::string& name) const {
    // Appended as text, so a name containing a dot keeps it: "v1.2" becomes "v1.2.json".
    return dataDir_ / folder / (name + ".json");
}

// Shared gate for all three kinds of file; returns nothing when loading may go on. `loading` holds
// the names now being built, outermost first.
std::optional<LoadError> DataSystem::CheckLoadable(const char* folder, const std::string& name,
                                                   const std::vector<std::string>& loading) const {
    // Comes first because callers dereference registry_ as soon as this passes. The name is then
    // checked before FileFor builds a path from it.
    if (!registry_) return LoadError{std::string(folder) + " \"" + name + "\"", "/", "a data folder to be set up"};
    if (!IsResourceName(name)) {
        return LoadError{std::string(folder) + " \"" + name + "\"", "/",
                         "a name of letters, digits, '_', '-', ' ' or '.' in '/'-separated parts"};
    }
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
        return LoadError{FileFor(folder, name).string(), "/",
                         "a file that does not include itself (" + Chain(loading, name) + ")"};
    }
    // Bounds the recursion for long chains that never repeat a name.
    if (loading.size() >= kMaxNesting) {
        return LoadError{FileFor(folder, name).string(), "/",
                         "at most " + std::to_string(kMaxNesting) + " files nested in each other"};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- templates

GameObject* DataSystem::LoadTemplate(const std::string& name) {
    std::string why;
    GameObject* found = FindTemplate(name, why);
    if (!found) Log::Error("Can't load " + why);
    return found;
}

// Builds from text already in memory and doesn't consult the cache, so a successful call replaces
// any template cached under that name.
GameObject* DataSystem::LoadTemplateText(const std::string& name, std::string_view text, const std::string& file) {
    if (auto problem = CheckLoadable("templates", name, loadingTemplates_)) {
        Log::Error(problem->Line());
        return nullptr;
    }
    ReadContext ctx(file, *registry_, this);
    std::optional<Json> document = ParseJson(text, ctx);
    std::string why;
    GameObject* built = document ? BuildTemplate(name, *document, ctx, why) : nullptr;
    // BuildTemplate sets `why` only when the context has no error, so the context is asked first.
    if (!built) Log::Error(ctx.error() ? ctx.error()->Line() : "Can't load " + why);
    return built;
}

GameObject* DataSystem::FindTemplate(const std::string& name, std::string& why) {
    auto cached = templates_.find(name);
    if (cached != templates_.end()) {
        // The cached reference goes null when its object is gone. The stale entry is then dropped
        // and the file read again.
        if (GameObject* t = cached->second.get()) return t;
        templates_.erase(cached);
    }
    // A template enters the cache only once complete, so one that includes itself misses the cache
    // above and is caught here.
    if (auto problem = CheckLoadable("templates", name, loadingTemplates_)) {
        why = problem->Where();
        return nullptr;
    }
    const std::filesystem::path file = FileFor("templates", name);
    ReadContext ctx(file.string(), *registry_, this);
    std::optional<Json> document = ReadJsonFile(file, ctx);
    GameObject* built = document ? BuildTemplate(name, *document, ctx, why) : nullptr;
    if (!built && ctx.error()) why = ctx.error()->Where();
    return built;
}

GameObject* DataSystem::BuildTemplate(const std::string& name, const Json& document, ReadContext& ctx,
                                      std::string& why) {
    // Must be in place while the builder runs, because nested templates come back through
    // FindTemplate and compare against this list.
    loadingTemplates_.push_back(name);
    GameObject* root = nullptr;
    {
        ObjectBuilder builder(world_, ctx);
        // The document is treated as a single object entry, and the root is taken only if both
        // adding and finishing succeed.
        if (builder.AddEntry(document) && builder.Finish()) root = builder.TakeTemplate();
    }
    loadingTemplates_.pop_back();
    if (!root) {
        if (!ctx.error()) why = ctx.file() + " at /: expected one root object";
        return nullptr;
    }
    // Stored only after a full build, so a failed reload leaves an earlier template in place.
    templates_[name] = Ref<GameObject>(root);
    world_.RegisterTemplate(name, root);
    return root;
}

// ---------------------------------------------------------------- data assets

std::shared_ptr<const void> DataSystem::LoadAsset(const TypeInfo& type, const std::string& name) {
    std::string why;
    std::shared_ptr<const void> found = FindAsset(type, name, why);
    if (!found) Log::Error("Can't load " + why);
    return found;
}

// The cache key is the name alone, so one asset name serves one type. Asking for it again as
// another type is an error, not a second load.
std::shared_ptr<const void> DataSystem::FindAsset(const TypeInfo& type, const std::string& name, std::string& why) {
    auto cached = assets_.find(name);
    if (cached != assets_.end()) {
        if (cached->second.type == type.type) return cached->second.value;
        why = FileFor("assets", name).string() + " at /type: expected a " + type.name + " asset, not the " +
              cached->second.typeName + " it was loaded as";
        return nullptr;
    }
    if (auto problem = CheckLoadable("assets", name, loadingAssets_)) {
        why = problem->Where();
        return nullptr;
    }
    loadingAssets_.push_back(name);
    std::shared_ptr<const void> built = BuildAsset(type, name, why);
    loadingAssets_.pop_back();
    // A failed build isn't remembered, so the next request reads the file again.
    if (built) assets_.insert_or_assign(name, CachedAsset{type.type, type.name, built});
    return built;
}

std::shared_ptr<const void> DataSystem::BuildAsset(const TypeInfo& type, const std::string& name, std::string& why) {
    const std::filesystem::path file = FileFor("assets", name);
    ReadContext ctx(file.string(), *registry_, this);
    // Dereferences ctx.error(), so it may be called only after something has failed on this
    // context.
    auto fail = [&]() -> std::shared_ptr<const void> {
        why = ctx.error()->Where();
        return nullptr;
    };
    // Without a make function there is no way to create the value, so this is settled before the
    // file is read.
    if (type.isComponent || !type.make) {
        ctx.Fail("a data struct type to load it as, not the component " + type.name);
        return fail();
    }
    std::optional<Json> document = ReadJsonFile(file, ctx);
    if (!document) return fail();
    constexpr const char* kForm = "a data asset {\"type\": \"Name\", \"fields\": {...}}";
    // Only "type" is required. An asset without "fields" keeps the values make() gave it.
    if (!document->is_object() || !document->contains("type")) {
        ctx.Fail(kForm);
        return fail();
    }
    std::shared_ptr<void> value = type.make();
    for (const auto& [key, field] : document->items()) {
        auto step = ctx.At(key);
        if (key == "type") {
            if (!field.is_string() || field.get_ref<const std::string&>() != type.name) {
                ctx.Fail("\"" + type.name + "\", the type this asset is loaded as");
                return fail();
            }
        } else if (key == "fields") {
            if (!codec_detail::ReadFields(field, type, value.get(), ctx)) return fail();
        } else {
            ctx.Fail(kForm);
            return fail();
        }
    }
    return value;
}

// ---------------------------------------------------------------- scenes

bool DataSystem::BuildScene(const std::string& name) {
    // Passes an empty list, as scenes don't take part in the nesting check.
    if (auto problem = CheckLoadable("scenes", name, {})) {
        Log::Error(problem->Line());
        return false;
    }
    const std::filesystem::path file = FileFor("scenes", name);
    ReadContext ctx(file.string(), *registry_, this);
    std::optional<Json> document = ReadJsonFile(file, ctx);
    if (!document) {
        Log::Error(ctx.error()->Line());
        return false;
    }
    return BuildSceneJson(*document, file.string());
}

// Faults in the scene's outer shape reject the whole scene, while a fault within one entry costs
// only that entry. An object without "objects" is accepted and builds from no entries.
bool DataSystem::BuildSceneJson(const Json& document, const std::string& file) {
    // Repeated here because this can be called without going through BuildScene.
    if (!registry_) {
        Log::Error("Can't load " + file + " at /: expected a data folder to be set up");
        return false;
    }
    ReadContext ctx(file, *registry_, this);
    ObjectBuilder builder(world_, ctx);
    bool ok = true;
    if (!document.is_object()) {
        ok = ctx.Fail("a scene {\"objects\": [...]}, not " + DescribeJsonType(document));
    }
    // `ok` is tested before anything else, since it.key() is valid only when the document is an
    // object.
    for (auto it = document.begin(); ok && it != document.end(); ++it) {
        auto step = ctx.At(it.key());
        if (it.key() != "objects") {
            ok = ctx.Fail("only \"objects\" in a scene");
        } else if (!it.value().is_array()) {
            ok = ctx.Fail("a list of object entries, not " + DescribeJsonType(it.value()));
        }
    }
    if (ok && document.contains("objects")) {
        const Json& entries = document["objects"];
        auto step = ctx.At("objects");
        // A broken object is left out with one line; the scene is made of the sound ones.
        builder.AddEntriesLeavingOut(entries, [&](std::size_t i, const LoadError& why) {
            Log::Error(why.Line() + "; the scene goes on without " + EntryName(entries[i], i));
        });
    }
    if (!ok) {
        Log::Error(ctx.error()->Line());
        return false;
    }
    // Reached only once the outer shape is accepted, so a rejected scene never gets this far.
    builder.InstantiateIntoScene();
    return true;
}

// ---------------------------------------------------------------- dumping, copying

WriteContext DataSystem::MakeWriteContext() const {
    // Needs Configure to have run, as the registry is dereferenced. The namers capture `this`, so
    // the context must not outlive the system.
    WriteContext ctx(*registry_);
    ctx.SetTemplateNamer([this](const GameObject& object) {
        for (const auto& [name, ref] : templates_) {
            // Names are found by comparing addresses, so only a cached template's root has one; a
            // child object gives an empty string.
            if (ref.get() == &object) return name;
        }
        return std::string();
    });
    ctx.SetAssetNamer([this](const void* asset) {
        for (const auto& [name, cached] : assets_) {
            if (cached.value.get() == asset) return name;
        }
        return std::string();
    });
    return ctx;
}

// Walks only the copied components and leaves the originals alone. Does nothing before Configure.
void DataSystem::OnHierarchyCloned(const CloneMap& map, const std::vector<Component*>& copies) {
    if (!registry_) return;
    for (Component* c : copies) RemapReflectedReferences(*registry_, *c, map);
}

void InstallData(World& world, std::shared_ptr<const TypeRegistry> registry, std::filesystem::path dataDir) {
    DataSystem& data = world.GetSystem<DataSystem>();
    data.Configure(std::move(registry), std::move(dataDir));
    // The loader keeps a reference to the system, which therefore has to live as long as the world
    // may call it.
    world.SetTemplateLoader([&data](World&, const std::string& name) { return data.LoadTemplate(name); });
}

void RegisterSceneFile(World& world, int index, const std::string& name) {
    // The name is copied into the callback, and the file is read each time the callback runs, not
    // when the scene is registered.
    world.RegisterScene(index, {name, [name](World& w) { w.GetSystem<DataSystem>().BuildScene(name); }});
}

}  // namespace engine
