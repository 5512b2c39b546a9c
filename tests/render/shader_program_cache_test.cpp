/*
 * Checks a cache of compiled GL programs at two levels. The first tests encode a small file in
 * memory, break its bytes one way at a time and compare the reason Decode gives, where an empty
 * reason means success. The others let a real renderer write the cache into a scratch folder,
 * start it again over a good, damaged or foreign file, and look at the pixels, the log and the
 * file left on disk. The cache's file has to be set before the GL context is made, because the
 * programs are built and kept during that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/shader_program_file.h"
#include "tests/support/scratch_path.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using engine::LogKind;
using engine::ShaderProgramBinary;
using engine::ShaderProgramFile;
using Bytes = std::vector<std::uint8_t>;

// The broken cases below work out their offsets from this driver text and expect two programs, the
// first 3 bytes long. A change here changes the reasons they expect.
ShaderProgramFile TwoPrograms() {
    ShaderProgramFile file;
    file.driver = "Some GL | some renderer | 3.0";
    file.programs.push_back({11, 7, {1, 2, 3}});
    file.programs.push_back({12, 7, {4, 5, 6, 7}});
    return file;
}

// Sets the trailing checksum right again after a test edited the bytes, so
// the checks behind it are reached (FNV-1a 64 over all bytes but the last 8).
Bytes Resealed(Bytes bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    // Compares i + 8 with the size, since size - 8 would wrap round for fewer than 8 bytes.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    // The sum is stored low byte first. The input must hold at least 8 bytes, or these indexes
    // fall outside it.
    for (std::size_t i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(hash >> (8 * i));
    return bytes;
}

TEST(ShaderProgramFile, ProgramsComeBackAsTheyWereKept) {
    ShaderProgramFile file = TwoPrograms();
    file.Put({12, 9, {8}});  // a program linked again replaces the one under its hash
    ShaderProgramFile read;
    ASSERT_EQ(ShaderProgramFile::Decode(file.Encode(), read), "");
    EXPECT_EQ(read.driver, file.driver);
    ASSERT_EQ(read.programs.size(), 2u);
    ASSERT_NE(read.Find(12), nullptr);
    EXPECT_EQ(read.Find(12)->format, 9u);
    EXPECT_EQ(read.Find(12)->bytes, Bytes{8});
    EXPECT_EQ(read.Find(11)->bytes, (Bytes{1, 2, 3}));
    EXPECT_EQ(read.Find(13), nullptr);
    // Both pairs join to "abc", so the hash has to depend on where the first source ends.
    EXPECT_NE(engine::ShaderSourceHash("a", "bc"), engine::ShaderSourceHash("ab", "c"));
}

struct BrokenFile {
    std::string label;
    Bytes bytes;
    std::string reason;
};

// GoogleTest finds this through the parameter's type and names a failing case by its label instead
// of dumping the struct's raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.label; }

class BrokenShaderProgramFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenShaderProgramFile, IsRefusedWithItsReasonAndNothingRead) {
    // Starts filled, so the checks below also show that a refused file clears what the target held
    // before.
    ShaderProgramFile read = TwoPrograms();
    EXPECT_EQ(ShaderProgramFile::Decode(GetParam().bytes, read), GetParam().reason);
    EXPECT_TRUE(read.programs.empty());
    EXPECT_TRUE(read.driver.empty());
}

std::vector<BrokenFile> BrokenFiles() {
    const Bytes good = TwoPrograms().Encode();
    // Offsets into `good`: magic 8, layout 4, driver length 4 and its text, count 4.
    const std::size_t count = 8 + 4 + 4 + TwoPrograms().driver.size();
    // Skips the count (4), the first program's hash (8) and its format (4). The driver text has 29
    // characters, so count is 45 and this is 61.
    const std::size_t firstLength = count + 4 + 8 + 4;
    Bytes changed = good, manyPrograms = good, longProgram = good, trailing = good, layout = good;
    // Flips one bit and keeps the old checksum, which then no longer fits.
    changed[good.size() / 2] ^= 0x40;
    // The count's low byte comes first, so 2 becomes 255: two programs can be read and the third
    // runs out of bytes.
    manyPrograms[count] = 0xFF;
    // The second byte of the length: 3 becomes 0x1003, or 4099 bytes.
    longProgram[firstLength + 1] = 0x10;
    // Goes in front of the 8 checksum bytes, because Resealed writes the new sum over the last 8.
    trailing.insert(trailing.end() - 8, 0);
    layout[8] = 2;
    const std::string png = "\x89PNG\r\n\x1a\n and more of a picture";
    return {
        {"empty", {}, "not a shader program cache"},
        {"a picture", Bytes(png.begin(), png.end()), "not a shader program cache"},
        {"cut short", Bytes(good.begin(), good.end() - 3), "its checksum does not match (damaged or cut short)"},
        {"one byte changed", changed, "its checksum does not match (damaged or cut short)"},
        {"a newer layout", Resealed(layout), "it has an unknown layout"},
        {"more programs than the file holds", Resealed(manyPrograms), "it ends inside program 3 of 255"},
        {"a program longer than the file", Resealed(longProgram), "it ends inside program 1 of 2"},
        {"bytes after the last program", Resealed(trailing), "it has bytes after its last program"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenShaderProgramFile, testing::ValuesIn(BrokenFiles()),
                         [](const auto& param) {
                             std::string name;
                             // A GoogleTest name may hold only letters, digits and underscores, so
                             // "cut short" becomes "cut_short"; labels must still differ after
                             // that. The cast is needed because isalnum is undefined for a
                             // negative char.
                             for (char c : param.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The renderer's programs built through the cache into a scratch file, with
// a red box in front of the camera to show they draw. Skipped where no GL
// context can be made.
class ShaderProgramCacheTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        engine::RenderSettings::Reset();
        dir_ = testing_support::ScratchPath("varnok-program-cache");
        // A cache left by an interrupted run would otherwise be read, and this would not be a
        // first start.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "shader_programs.bin";
        engine::ShaderProgramCache::SetFile(file_.string());
        engine::GameObject* eye = world.CreateGameObject("camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        // Blue, so with no box drawn the centre has no red and full blue, and both checks in
        // ExpectRedBoxDrawn fail.
        camera->backgroundColor = {0, 0, 1, 1};
        engine::GameObject* box = world.CreateGameObject("box");
        box->transform()->SetPosition(engine::Vector3(0, 0, 5));
        auto* r = box->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Meshes::Get("cube");
        r->SetMaterial(std::make_shared<engine::Material>("Red", engine::Color{1, 0, 0, 1}, engine::MaterialShader::Unlit));
        render_ = &world.GetSystem<engine::RenderSystem>();
        // TearDown still runs after a skip here, so the folder is removed in that case too.
        if (!render_->CreateOffscreen(64, 64)) GTEST_SKIP() << "no GL context can be made here";
    }
    void TearDown() override {
        // The setting is not part of this fixture's world, so it is changed before the folder it
        // points into goes away.
        engine::ShaderProgramCache::SetFile("");
        fs::remove_all(dir_);
    }

    // A later start of the game: the cache read anew, a new context.
    void StartAgain() {
        engine::ShaderProgramCache::SetFile(file_.string());
        // A failed ASSERT leaves only this helper; the test that called it goes on, marked as
        // failed.
        ASSERT_TRUE(render_->CreateOffscreen(64, 64));
    }
    void ExpectRedBoxDrawn() {
        Step();
        const auto pixels = render_->ReadPixels();
        // Row 32, column 32 of a 64 by 64 picture with 4 bytes a pixel: byte 8320 is red and 8322
        // is blue.
        const std::size_t centre = (32 * 64 + 32) * 4;
        EXPECT_GT(pixels[centre], 200);
        EXPECT_LT(pixels[centre + 2], 50);
    }
    Bytes FileBytes() const {
        // A file that can't be opened reads as no bytes, which Decode refuses, so Kept then fails
        // the test.
        std::ifstream in(file_, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteFile(const Bytes& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the next start reads it.
        std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    ShaderProgramFile Kept() const {
        ShaderProgramFile kept;
        EXPECT_EQ(ShaderProgramFile::Decode(FileBytes(), kept), "");
        return kept;
    }
    // Counts errors as well as warnings, over the whole log so far. A test with several starts has
    // to compare before and after.
    int Warnings() const {
        int n = 0;
        for (const auto& line : log().lines) n += line.kind != LogKind::Info;
        return n;
    }

    fs::path dir_;
    fs::path file_;
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(ShaderProgramCacheTest, FirstStartKeepsTheProgramsAndTheNextOneDrawsWithThem) {
    const ShaderProgramFile first = Kept();
    if (first.programs.empty()) GTEST_SKIP() << "this GL driver gives out no program binaries";
    EXPECT_EQ(first.programs.size(), 2u);  // surfaces and the sky
    EXPECT_NE(first.driver.find("|"), std::string::npos);
    ExpectRedBoxDrawn();

    const Bytes before = FileBytes();
    StartAgain();
    ExpectRedBoxDrawn();
    EXPECT_EQ(FileBytes(), before) << "nothing compiled, nothing written";
    EXPECT_EQ(Warnings(), 0);

    // A kept binary the driver's own checks refuse: compiled afresh, replaced, still drawn.
    ShaderProgramFile damaged = first;
    // Encode puts a fitting checksum over the damaged bytes, so the file itself is accepted and
    // the damage gets as far as the driver.
    for (ShaderProgramBinary& p : damaged.programs) p.bytes[p.bytes.size() / 2] ^= 0x5A;
    WriteFile(damaged.Encode());
    StartAgain();
    ExpectRedBoxDrawn();
    EXPECT_EQ(LogCount(LogKind::Warning, "Shader program cache: the driver refused the kept program of Renderer; "
                                         "programs it refuses are compiled afresh"),
              1)
        << "both refused, said once";
    // Holds only if the driver gives the same binary each time it compiles the same source.
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ShaderProgramCacheTest, ABadFileCostsOneLineAndAFreshCompile) {
    if (Kept().programs.empty()) GTEST_SKIP() << "this GL driver gives out no program binaries";
    const Bytes good = FileBytes();
    ShaderProgramFile foreign = Kept();
    foreign.driver = "Another vendor | another GPU | 3.2";
    struct Case {
        std::string what;
        Bytes bytes;  // none: a folder stands where the file should be
        LogKind kind;
        std::string line;  // after the file's name
    };
    const Case cases[] = {
        {"cut short", Bytes(good.begin(), good.begin() + 40), LogKind::Warning,
         ": its checksum does not match (damaged or cut short); shaders are compiled afresh"},
        {"another driver's", foreign.Encode(), LogKind::Info,
         " was made by another GL driver (Another vendor | another GPU | 3.2); shaders are compiled afresh"},
        {"a folder", {}, LogKind::Error, " is a folder, not a file; shaders are compiled at every start"},
        {"huge", {0}, LogKind::Warning, " is larger than any this game writes; shaders are compiled afresh"},
    };
    for (const Case& c : cases) {
        // The round before may have left a folder under this name, as "a folder" does for "huge",
        // and a file can't be written over it.
        fs::remove_all(file_);
        if (c.bytes.empty()) {
            fs::create_directories(file_);
        } else {
            WriteFile(c.bytes);
            if (c.what == "huge") fs::resize_file(file_, 1ull << 32);  // sparse: nothing is written
        }
        // The log keeps growing over the cases, so only the difference belongs to this one.
        const int warningsBefore = Warnings();
        StartAgain();
        ExpectRedBoxDrawn();
        EXPECT_EQ(LogCount(c.kind, "Shader program cache " + file_.string() + c.line), 1) << c.what;
        EXPECT_EQ(Warnings() - warningsBefore, c.kind == LogKind::Info ? 0 : 1) << c.what;
        // The folder must be left standing; in the other cases the bad file is replaced by one
        // with both programs and the real driver's name.
        if (c.bytes.empty()) {
            EXPECT_TRUE(fs::is_directory(file_)) << c.what;
        } else {
            EXPECT_EQ(Kept().programs.size(), 2u) << c.what << ": written anew";
            EXPECT_NE(Kept().driver, foreign.driver) << c.what;
        }
    }
}

}  // namespace
