/*
 * Turns JSON values into C++ ones and back, for plain values, enums and structs described by a
 * TypeRegistry. The readers check the JSON before storing and hand ctx.Fail a phrase that says
 * what was expected. The struct functions look the type up and pass its fields one by one to
 * FieldInfo; ReadFields stops at the first failure, so an object may be left partly filled.
 */
#include "engine/serialize/codec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/std_compat.h"
#include "engine/core/type_name.h"

namespace engine::codec_detail {

namespace {

bool IsNumber(const Json& j) { return j.is_number(); }

}  // namespace

bool ReadBool(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("true or false, not " + DescribeJsonType(j));
    out = j.get<bool>();
    return true;
}

bool ReadInt(const Json& j, int& out, ReadContext& ctx) {
    // A non-negative number parsed from text is held as unsigned, and is_number_integer is true
    // for that too, so the two kinds are split here. 3000000000 fails the range check; 2.0 is held
    // as floating point and is refused as not whole.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const auto v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(v);
            return true;
        }
    } else {
        return ctx.Fail("a whole number, not " + DescribeJsonType(j));
    }
    return ctx.Fail("a whole number that fits an int");
}

bool ReadFloat(const Json& j, float& out, ReadContext& ctx) {
    if (!IsNumber(j)) return ctx.Fail("a number, not " + DescribeJsonType(j));
    const double v = j.get<double>();
    // Checked as a double before narrowing, where 1e39 is still finite; casting it to float would
    // be undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        return ctx.Fail("a number that fits a float");
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadString(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("a string, not " + DescribeJsonType(j));
    out = j.get<std::string>();
    return true;
}

// The caller provides room for count floats. Elements before a bad one are already stored: 1, 2,
// "x" fails with the first two written.
bool ReadFloats(const Json& j, float* out, int count, const char* form, ReadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(count)) {
        return ctx.Fail(std::string(form) + ", not " + DescribeJsonType(j));
    }
    for (int i = 0; i < count; ++i) {
        auto step = ctx.At(static_cast<std::size_t>(i));
        if (!ReadFloat(j[static_cast<std::size_t>(i)], out[i], ctx)) return false;
    }
    return true;
}

Json WriteFloat(float value) {
    // JSON has no form for infinity or NaN; ReadFloat refuses the null written instead.
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    auto [end, ec] = ToChars(buffer, buffer + sizeof buffer, value);
    // Widening 0.1f directly gives 0.10000000149011612. Going through the shortest text gives the
    // double 0.1, which prints short; if the text cannot be made, the plain widening stands.
    double shortest = value;
    if (ec == std::errc()) FromChars(buffer, end, shortest);
    return shortest;
}

bool ReadEnum(const Json& j, const std::type_info& type, long long& out, ReadContext& ctx) {
    const EnumInfo* info = ctx.registry().FindEnum(type);
    if (!info) return ctx.Fail("a registered enum type for this field (" + ClassName(type) + ")");
    if (j.is_string()) {
        for (const auto& [name, value] : info->values) {
            if (name == j.get_ref<const std::string&>()) {
                out = value;
                return true;
            }
        }
    } else if (j.is_number_integer()) {
        // An unsigned value above the signed range would wrap: 18446744073709551615 would become
        // -1 and could match a registered -1.
        const bool fits = !j.is_number_unsigned() ||
                          j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
        if (fits && info->NameOf(j.get<long long>())) {
            out = j.get<long long>();
            return true;
        }
    } else {
        return ctx.Fail("a " + info->name + " by name or number, not " + DescribeJsonType(j));
    }
    // Reached by an unknown name or number; other JSON types have returned above.
    std::string names;
    for (const auto& entry : info->values) names += (names.empty() ? "" : ", ") + entry.first;
    return ctx.Fail("a " + info->name + " value (" + names + ")");
}

// A value with no registered name, or of an unregistered type, is written as its number.
Json WriteEnum(const std::type_info& type, long long value, const WriteContext& ctx) {
    const EnumInfo* info = ctx.registry().FindEnum(type);
    const std::string* name = info ? info->NameOf(value) : nullptr;
    if (name) return *name;
    return value;
}

namespace {

// Components count as unregistered here: a field of such a type fails to read, is written as null
// and is not remapped.
const TypeInfo* StructInfo(const TypeRegistry& registry, const std::type_info& type) {
    const TypeInfo* info = registry.Find(type);
    return info && !info->isComponent ? info : nullptr;
}

}  // namespace

bool ReadFields(const Json& j, const TypeInfo& type, void* object, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("an object of " + type.name + " fields, not " + DescribeJsonType(j));
    // Walks the JSON, not the type, so fields the JSON leaves out keep their values, while an
    // unknown key is an error.
    for (const auto& [key, value] : j.items()) {
        auto step = ctx.At(key);
        const FieldInfo* field = type.FindField(key);
        if (!field) return ctx.Fail("a field of " + type.name);
        if (!field->Read(object, value, ctx)) return false;
    }
    return true;
}

Json WriteFields(const TypeInfo& type, const void* object, const WriteContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& field : type.fields) out[field.name] = field.Write(object, ctx);
    return out;
}

void RemapFields(const TypeInfo& type, void* object, const CloneMap& map, const TypeRegistry& registry) {
    for (const FieldInfo& field : type.fields) field.Remap(object, map, registry);
}

bool ReadStruct(const Json& j, const std::type_info& type, void* out, ReadContext& ctx) {
    const TypeInfo* info = StructInfo(ctx.registry(), type);
    if (!info) return ctx.Fail("a registered struct type for this field (" + ClassName(type) + ")");
    return ReadFields(j, *info, out, ctx);
}

Json WriteStruct(const std::type_info& type, const void* value, const WriteContext& ctx) {
    const TypeInfo* info = StructInfo(ctx.registry(), type);
    return info ? WriteFields(*info, value, ctx) : Json(nullptr);
}

// Does nothing for an unregistered type, where ReadStruct fails.
void RemapStruct(const std::type_info& type, void* value, const CloneMap& map, const TypeRegistry& registry) {
    if (const TypeInfo* info = StructInfo(registry, type)) RemapFields(*info, value, map, registry);
}

}  // namespace engine::codec_detail
