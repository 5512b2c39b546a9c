/*
 * Checks which paths AppendFile agrees to open and what its writes leave behind, using real files
 * in a scratch folder. Both OutputFileProblem and Open answer with an empty string for a usable
 * path and otherwise with the reason. The fixture builds the folder anew for each test, with a
 * file, a subfolder and a named pipe in it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/append_file.h"
#include "tests/support/scratch_path.h"

namespace {

namespace fs = std::filesystem;
using engine::AppendFile;
using engine::OutputFileProblem;

class AppendFileTest : public ::testing::Test {
protected:
    AppendFileTest() : dir_(testing_support::ScratchPath("varnok_append_file")) {
        // A run that stopped early may have left the folder behind, and mkfifo fails on a name
        // that already exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        ::mkfifo((dir_ / "pipe").c_str(), 0600);
        std::ofstream(dir_ / "old.log") << "kept\n";
    }
    ~AppendFileTest() override { fs::remove_all(dir_); }
    std::string At(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(AppendFileTest, OnlyAFileOrACharacterDeviceInAnExistingFolderIsWritten) {
    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {At("old.log"), ""},
        {At("new.log"), ""},
        {"/dev/null", ""},
        {At("folder"), "is a folder, not a file"},
        // Opened for writing, a pipe with no reader would wait for one forever.
        {At("pipe"), "is a named pipe, not a regular file"},
        {At("missing/new.log"), "is in a folder that does not exist (" + At("missing") + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OutputFileProblem(c.path), c.problem);
        AppendFile file;
        EXPECT_EQ(file.Open(c.path), c.problem);
        EXPECT_EQ(file.IsOpen(), c.problem.empty());
    }
    // Refusing the path must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(At("missing")));
}

TEST_F(AppendFileTest, WritesAppendAndAFailedWriteSaysWhy) {
    {
        // The inner scope closes the file before its text is read back.
        AppendFile file;
        ASSERT_EQ(file.Open(At("old.log")), "");
        std::string why;
        EXPECT_TRUE(file.Write("added\n", why));
    }
    std::stringstream text;
    text << std::ifstream(At("old.log")).rdbuf();
    EXPECT_EQ(text.str(), "kept\nadded\n");

    AppendFile full;
    // On Linux this device opens normally and then fails every write for lack of space.
    ASSERT_EQ(full.Open("/dev/full"), "");
    std::string why;
    EXPECT_FALSE(full.Write("lost\n", why));
    EXPECT_EQ(why, "No space left on device");
}

}  // namespace
