#pragma once

#include <memory>

namespace engine {

class UiPass;
class World;

// Draws the world's interface over each rendered frame: installed on the
// render system as its overlay, it lays the canvases out at the frame
// image's size and hands the draw list to the GL pass.
class UiRenderer {
public:
    explicit UiRenderer(World& world);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Puts an overlay on the world's render system when it has none yet.
    static void Install(World& world);

    void Draw(int width, int height);

private:
    World& world_;
    std::unique_ptr<UiPass> pass_;
    bool failed_ = false;
};

}  // namespace engine
