#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/render/demo_scene.h"
#include "tests/support/test_world.h"
#include "tests/support/scratch_path.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Vector3;

struct Rgb {
    float r, g, b;
};

// Frames drawn off-screen (through EGL with no display server, see
// gl_driver_leaks.cpp); skipped where no GL context can be made.
class RenderWindowTest : public testing_support::TestWorld {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        engine::RenderSettings::Reset();
        render = &world.GetSystem<engine::RenderSystem>();
        if (!render->CreateOffscreen(kWidth, kHeight)) GTEST_SKIP() << "no GL context can be made here";
    }
    void TearDown() override { engine::RenderSettings::Reset(); }

    // The mean colour of a small square around a point given as fractions of the picture (y down).
    Rgb At(float fx, float fy) {
        const auto pixels = render->ReadPixels();
        const int cx = static_cast<int>(fx * kWidth), cy = static_cast<int>(fy * kHeight);
        Rgb sum{0, 0, 0};
        int n = 0;
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
                sum.r += pixels[i] / 255.0f;
                sum.g += pixels[i + 1] / 255.0f;
                sum.b += pixels[i + 2] / 255.0f;
                ++n;
            }
        }
        return {sum.r / n, sum.g / n, sum.b / n};
    }

    engine::GameObject* Box(const Vector3& position, const std::shared_ptr<Material>& material, float size = 1.0f) {
        engine::GameObject* o = world.CreateGameObject("box");
        o->transform()->SetPosition(position);
        o->transform()->SetLocalScale(Vector3(size));
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Meshes::Get("cube");
        r->SetMaterial(material);
        return o;
    }

    // A camera at the origin looking straight ahead, over a plain background.
    engine::Camera* StraightCamera(Color background) {
        engine::GameObject* o = world.CreateGameObject("camera");
        o->SetTag("MainCamera");
        auto* camera = o->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }

    engine::RenderSystem* render = nullptr;
};

TEST_F(RenderWindowTest, SkyGradientLitModelAndScreenshot) {
    const auto palette = render_demo::Palette::Bright();
    render_demo::UseDaylight(palette);
    render_demo::MakeCamera(world, Vector3(0, 6.43f, -11));
    render_demo::MakeTrack(world, palette, 200);
    auto red = std::make_shared<Material>("Red", Color{0.9f, 0.1f, 0.1f, 1});
    engine::GameObject* box = Box(Vector3(0, 1.5f, 0), red, 3.0f);
    box->transform()->SetEulerAngles(Vector3(0, 45, 0));
    Step(2);  // the second frame starts from the state the first one left

    // The sky runs from its zenith colour at the top towards the horizon colour.
    const Rgb top = At(0.5f, 0.01f);
    EXPECT_GT(top.b, top.r + 0.3f);
    const Rgb nearHorizon = At(0.5f, 0.12f);
    EXPECT_GT(nearHorizon.r, top.r + 0.1f);

    // The box is red, and its two visible sides are lit differently (flat faces).
    const Rgb left = At(0.43f, 0.52f), right = At(0.57f, 0.52f);
    for (const Rgb& side : {left, right}) {
        EXPECT_GT(side.r, 0.3f);
        EXPECT_LT(side.g, 0.2f);
    }
    EXPECT_GT(std::abs(left.r - right.r), 0.05f);

    const std::string path = testing_support::ScratchPath("render_scene").string() + ".png";
    ASSERT_TRUE(render->SaveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_NEAR(png[(2 * kWidth + kWidth / 2) * 3 + 2] / 255.0f, top.b, 0.05f);
    stbi_image_free(png);
}

TEST_F(RenderWindowTest, FogTintsDistantSurfacesTowardsItsColour) {
    StraightCamera({0, 0, 0, 1});
    auto white = std::make_shared<Material>("White", Color{1, 1, 1, 1}, engine::MaterialShader::Unlit);
    Box(Vector3(0, 0, 60), white, 20.0f);  // front face 50 ahead: exp(-(0.01 * 50)^2) = 0.78 clear
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = {1.0f, 0.0f, 1.0f, 1};

    struct Case {
        bool fog;
        float density;
        Rgb expected;
    };
    for (const Case& c : {Case{false, 0.0f, {1, 1, 1}}, Case{true, 0.01f, {1, 0.78f, 1}}, Case{true, 0.2f, {1, 0, 1}}}) {
        settings.fog = c.fog;
        settings.fogDensity = c.density;
        Step();
        const Rgb seen = At(0.5f, 0.5f);
        EXPECT_NEAR(seen.r, c.expected.r, 0.08f) << "fog " << c.fog << " density " << c.density;
        EXPECT_NEAR(seen.g, c.expected.g, 0.08f) << "fog " << c.fog << " density " << c.density;
        EXPECT_NEAR(seen.b, c.expected.b, 0.08f) << "fog " << c.fog << " density " << c.density;
    }
}

TEST_F(RenderWindowTest, CrowdOfHundredsCostsOneDrawPerMesh) {
    const auto palette = render_demo::Palette::Bright();
    render_demo::UseDaylight(palette);
    render_demo::MakeCamera(world, Vector3(0, 6.43f, -11));
    for (int i = 0; i < 300; ++i) {
        render_demo::MakeFigure(world, palette, Vector3(static_cast<float>(i % 15) - 7.0f, 0, static_cast<float>(i / 15)));
    }
    Step();
    // Sky, bodies, heads, and the arms and legs (cubes in two colours): one
    // draw each for all 300 figures.
    EXPECT_EQ(render->drawCalls(), 4);
    const Rgb crowd = At(0.5f, 0.6f);
    EXPECT_GT(crowd.b, crowd.r);  // blue bodies, not sky-less black or background
}

TEST_F(RenderWindowTest, SeeThroughSurfacesBlendOverWhatIsBehind) {
    StraightCamera({1, 1, 1, 1});
    engine::GameObject* sprite = world.CreateGameObject("sprite");
    sprite->transform()->SetPosition(Vector3(-1, 0, 5));
    auto* s = sprite->AddComponent<engine::SpriteRenderer>();
    s->SetColor({1, 0, 0, 0.5f});
    auto glass = std::make_shared<Material>("Glass", Color{0, 0, 1, 0.5f}, engine::MaterialShader::Unlit);
    Box(Vector3(1, 0, 5), glass);
    Step();
    const Rgb pink = At(0.5f - 0.19f, 0.5f), lightBlue = At(0.5f + 0.19f, 0.5f);
    EXPECT_NEAR(pink.r, 1.0f, 0.05f);
    EXPECT_NEAR(pink.g, 0.5f, 0.08f);
    EXPECT_NEAR(lightBlue.b, 1.0f, 0.05f);
    EXPECT_NEAR(lightBlue.r, 0.5f, 0.08f);

    s->SetEnabled(false);
    Step();
    const Rgb gone = At(0.5f - 0.19f, 0.5f);
    EXPECT_GT(gone.g, 0.95f);
}

TEST_F(RenderWindowTest, TexturesSeenSmallShowTheirAverageColour) {
    StraightCamera({0, 0, 0, 1});
    // One-texel black and white squares: seen from afar, only a complete
    // chain of smaller levels gives an even grey (an incomplete one reads
    // as black, none at all as scattered black and white).
    std::vector<std::uint8_t> checks;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checks.insert(checks.end(), {v, v, v, 255});
        }
    }
    engine::GameObject* far = world.CreateGameObject("far");
    far->transform()->SetPosition(Vector3(0, 0, 40));
    auto* s = far->AddComponent<engine::SpriteRenderer>();
    s->sprite = std::make_shared<engine::Texture>("checks", 64, 64, checks);
    s->size = {1.5f, 1.5f};
    s->SetColor({1, 1, 1, 1});
    Step();
    const auto pixels = render->ReadPixels();
    for (int y = kHeight / 2 - 2; y <= kHeight / 2 + 2; ++y) {
        for (int x = kWidth / 2 - 2; x <= kWidth / 2 + 2; ++x) {
            const int grey = pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
            EXPECT_NEAR(grey, 128, 20) << "at " << x << ", " << y;
        }
    }
}

}  // namespace
