/*
 * Turns the interface's draw list into commands for the GL pass, called through the render
 * system's overlay hook. The pass is created on the first draw instead of in the constructor, and
 * again when the one held was made for another context.
 */
#include "engine/ui/ui_renderer.h"

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/ui_system.h"

namespace engine {

static_assert(sizeof(UiVertex) == UiPass::kFloatsPerVertex * sizeof(float), "vertices go to the GPU as they are");

UiRenderer::UiRenderer(World& world) : world_(world) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Install(World& world) {
    auto* render = world.FindSystem<RenderSystem>();
    // An overlay already in place is kept, so calling this repeatedly installs one renderer.
    if (!render || render->overlay) return;
    auto renderer = std::make_shared<UiRenderer>(world);
    render->overlay = [renderer](int width, int height) { renderer->Draw(width, height); };
}

void UiRenderer::Draw(int width, int height) {
    auto* ui = world_.FindSystem<UiSystem>();
    if (!ui) return;
    if (pass_ && !pass_->MadeForCurrentContext()) pass_.reset();
    if (!pass_ && !failed_) {
        pass_ = UiPass::Create();
        // A failed creation is remembered, so it is not tried again on every frame.
        failed_ = pass_ == nullptr;
    }
    const UiDrawList& list = ui->BuildDrawList(width, height);
    if (!pass_) return;
    std::vector<UiPassCommand> commands;
    commands.reserve(list.commands().size());
    for (const UiDrawCommand& c : list.commands()) {
        // Rounds outwards so partly covered pixels stay inside: a clip from 10.4 to 20.2 gives x =
        // 10 and width 21 - 10 = 11.
        const int x = static_cast<int>(std::floor(c.clip.min.x));
        const int y = static_cast<int>(std::floor(c.clip.min.y));
        commands.push_back({c.texture.get(), x, y, static_cast<int>(std::ceil(c.clip.max.x)) - x,
                            static_cast<int>(std::ceil(c.clip.max.y)) - y, c.firstIndex, c.indexCount});
    }
    const auto& vertices = list.vertices();
    pass_->Draw({reinterpret_cast<const float*>(vertices.data()), vertices.size() * UiPass::kFloatsPerVertex},
                list.indices(), commands, width, height);
}

}  // namespace engine
