/*
 * Carries out field access and name lookup on the registered type records. A field is reached in
 * two moves: its locator turns the object and the erased member pointer into an address, then the
 * shared codec works on the value there.
 */
#include "engine/serialize/type_info.h"

namespace engine {

bool FieldInfo::Read(void* object, const Json& value, ReadContext& ctx) const {
    return codec->read(locate(object, member), value, ctx);
}

Json FieldInfo::Write(const void* object, const WriteContext& ctx) const {
    // `locate` only works out the field's address; the codec reads it through a const pointer.
    return codec->write(locate(const_cast<void*>(object), member), ctx);
}

void FieldInfo::Remap(void* object, const CloneMap& map, const TypeRegistry& registry) const {
    // Codecs without a remap function hold no references, so their fields are skipped.
    if (codec->remap) codec->remap(locate(object, member), map, registry);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

std::shared_ptr<const MethodInfo> TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods) {
        if (m->name == method) return m;
    }
    return nullptr;
}

void TypeInfo::AddField(std::string field, const FieldCodec& codec, void* (*locate)(void*, ErasedMember),
                        ErasedMember member) {
    // Keeps the codec's address, so the codec must outlive this record.
    fields.push_back(FieldInfo{std::move(field), &codec, locate, member});
}

void TypeInfo::AddMethod(std::string method, ArgKind arg, std::function<void(Component&, const MethodArg&)> call) {
    auto info = std::make_shared<MethodInfo>();
    info->name = std::move(method);
    info->typeName = name;
    info->arg = arg;
    info->call = std::move(call);
    // Drops any method of the same name first, so names stay unique. Whoever still holds the old
    // shared_ptr keeps a working MethodInfo.
    std::erase_if(methods, [&](const auto& m) { return m->name == info->name; });
    methods.push_back(std::move(info));
}

const std::string* EnumInfo::NameOf(long long value) const {
    for (const auto& entry : values) {
        // If two names share a value, the one declared first is returned.
        if (entry.second == value) return &entry.first;
    }
    return nullptr;
}

}  // namespace engine
