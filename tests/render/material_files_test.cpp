/*
 * Checks how JSON files in a data folder become materials, and what is logged when one can't be
 * used. The fixture points the process-wide data folder at an empty scratch directory and installs
 * the file loader, so a test writes its file first and then asks Materials::Get for the same name.
 * A refused file gives null and one error line with the file, the place inside it and what was
 * expected there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/data_folder.h"
#include "engine/render/assets.h"
#include "engine/render/material_files.h"
#include "tests/support/test_world.h"
#include "tests/support/scratch_path.h"

namespace {

namespace fs = std::filesystem;
using engine::LogKind;
using engine::Materials;

class MaterialFilesTest : public testing_support::TestWorld {
protected:
    // The current folder is saved before SetPath replaces it, because the destructor has to put it
    // back for the tests that follow.
    MaterialFilesTest() : shipped_(engine::DataFolder::Path()) {
        dir_ = testing_support::ScratchPath("varnok-material-files");
        // Files left by a run that never reached its destructor would otherwise be found by Get.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "materials");
        engine::DataFolder::SetPath(dir_.string());
        engine::InstallMaterialFiles();
    }
    ~MaterialFilesTest() override {
        engine::DataFolder::SetPath(shipped_);
        fs::remove_all(dir_);
    }
    // Returns the full path because the error lines quote it. The stream is a temporary, closed at
    // the end of its statement, so the text is on disk before Get reads it.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = dir_ / "materials" / (name + ".json");
        std::ofstream(file) << text;
        return file.string();
    }

    std::string shipped_;
    fs::path dir_;
};

TEST_F(MaterialFilesTest, ABrokenMaterialIsRefusedWholeWithOneLine) {
    struct Case {
        const char* name;
        const char* text;
        // Where in the JSON the fault lies: "/" is the whole document and "/color/2" the third
        // number of the colour.
        const char* path;
        std::string expected;
    };
    // 1e39 is valid JSON but above the largest float, about 3.4e38. The truncated text is 14
    // characters long, so the parser stops at column 15, where the second colour number,
    // "/color/1", should begin.
    const Case cases[] = {
        {"ShaderNumber", R"({"shader": 3})", "/shader", "a string, not a whole number"},
        {"ShaderArray", R"({"shader": ["Lit"]})", "/shader", "a string, not an array of 1"},
        {"ShaderUnknown", R"({"shader": "Toon"})", "/shader", R"("Lit", "Unlit" or "Sky")"},
        {"ColourShort", R"({"color": [1, 0, 0]})", "/color", "a colour [r, g, b, a], not an array of 3"},
        {"ColourHuge", R"({"color": [1, 0, 1e39, 1]})", "/color/2", "a number that fits a float"},
        {"NotAnObject", R"([1])", "/", "a material {\"shader\": ..., \"color\": [r, g, b, a]}, not an array of 1"},
        {"UnknownKey", R"({"colour": [1, 0, 0, 1]})", "/colour", R"(one of "shader", "color", "horizonColor", "texture")"},
        {"Truncated", R"({"color": [1, )", "/color/1",
         "valid JSON (parse error at line 1, column 15: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, c.text);
        EXPECT_EQ(Materials::Get(c.name), nullptr);
        EXPECT_EQ(LogCount(LogKind::Error, "Can't load " + file + " at " + c.path + ": expected " + c.expected), 1);
        // Read once: asking again says nothing new.
        EXPECT_EQ(Materials::Get(c.name), nullptr);
    }
    // Counts error lines of any wording, so a second message that the exact match above would miss
    // still fails the test.
    EXPECT_EQ(static_cast<int>(std::ranges::count_if(log().lines, [](const auto& l) { return l.kind == LogKind::Error; })),
              static_cast<int>(std::size(cases)));
}

TEST_F(MaterialFilesTest, AFolderWhereTheFileShouldBeIsOneLine) {
    fs::create_directories(dir_ / "materials" / "Folder.json");
    EXPECT_EQ(Materials::Get("Folder"), nullptr);
    EXPECT_TRUE(Logged(LogKind::Error, "Can't load " + (dir_ / "materials" / "Folder.json").string() +
                                           " at /: expected a file, not a directory"));
}

TEST_F(MaterialFilesTest, ASoundMaterialLoads) {
    Write("Glow", R"({"shader": "Unlit", "color": [1, 0.5, 0, 1]})");
    const auto material = Materials::Get("Glow");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, engine::MaterialShader::Unlit);
    EXPECT_FLOAT_EQ(material->color.g, 0.5f);
}

}  // namespace
