/*
 * Looks up fields, methods and enum names by linear search, where the first match wins and a miss
 * gives null.
 */
#include "engine/serialize/type_info.h"

namespace engine {

// The pointer goes into fields, so it lasts until that vector changes.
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

const std::string* EnumInfo::NameOf(long long value) const {
    for (const auto& entry : values) {
        if (entry.second == value) return &entry.first;
    }
    return nullptr;
}

}  // namespace engine
