#include "engine/ui/ui_codecs.h"

#include <string>

#include "engine/render/assets.h"
#include "engine/ui/builtin_sprites.h"

namespace engine {

bool Codec<Vector2>::Read(const Json& j, Vector2& out, ReadContext& ctx) {
    float values[2];
    if (!codec_detail::ReadFloats(j, values, 2, "[x, y]", ctx)) return false;
    out = {values[0], values[1]};
    return true;
}

Json Codec<Vector2>::Write(const Vector2& value, const WriteContext&) {
    return Json::array({codec_detail::WriteFloat(value.x), codec_detail::WriteFloat(value.y)});
}

bool Codec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
    out.reset();
    if (j.is_null()) return true;
    std::string name;
    if (!codec_detail::ReadString(j, name, ctx)) return false;
    if (name.empty()) return true;
    out = FindBuiltinSprite(name);
    if (!out) out = Sprite::FromTexture(Textures::Get(name), name);
    return out ? true : ctx.Fail("a built-in sprite or a texture name, not \"" + name + "\"");
}

Json Codec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& value, const WriteContext&) {
    if (!value || value->name.empty()) return nullptr;
    return value->name;
}

namespace {

// A listener made from data; Remap finds it among the event's listeners.
struct BoundCall {
    std::shared_ptr<const EventBinding> binding;
    void operator()() const { binding->Invoke(); }
};

}  // namespace

bool Codec<UiEvent>::Read(const Json& j, UiEvent& out, ReadContext& ctx) {
    out = UiEvent();
    if (j.is_null()) return true;
    if (!j.is_array()) return ctx.Fail("a list of calls, not " + DescribeJsonType(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The binding's target resolves after the whole file is read, so it
        // needs an address that outlives this call: the listener owns it.
        auto binding = std::make_shared<EventBinding>();
        auto step = ctx.At(i);
        if (!Codec<EventBinding>::Read(j[i], *binding, ctx)) return false;
        out.AddPersistentListener(BoundCall{binding});
    }
    return true;
}

Json Codec<UiEvent>::Write(const UiEvent&, const WriteContext&) { return Json::array(); }

void Codec<UiEvent>::Remap(UiEvent& value, const CloneMap& map, const TypeRegistry& registry) {
    for (auto& listener : value.persistentListeners()) {
        const BoundCall* call = listener.target<BoundCall>();
        if (!call) continue;
        // The original control keeps its own binding; the copy gets a re-pointed one.
        auto copy = std::make_shared<EventBinding>(*call->binding);
        Codec<EventBinding>::Remap(*copy, map, registry);
        listener = BoundCall{std::move(copy)};
    }
}

}  // namespace engine
