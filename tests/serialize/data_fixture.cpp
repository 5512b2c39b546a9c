/*
 * Gives each test a world that loads its data from a scratch folder named after the test, with
 * helpers to write files there and to read back the logged errors.
 */
#include "tests/serialize/data_fixture.h"

#include <fstream>

#include "tests/serialize/probe_types.h"
#include "tests/support/scratch_path.h"

namespace serialize_test {

DataTest::DataTest() : registry(std::make_shared<engine::TypeRegistry>()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = testing_support::ScratchPath("varnok-serialize-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RegisterProbeTypes(*registry);
    engine::InstallData(world, registry, dir);
    // The list is not tied to one world, so names from an earlier test would still be in it.
    Probe::Awakened().clear();
}

DataTest::~DataTest() {
    std::error_code ignored;
    // With an error code this reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(dir, ignored);
}

void DataTest::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = dir / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> DataTest::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : log().lines) {
        if (line.kind == engine::LogKind::Error) out.push_back(line.text);
    }
    return out;
}

}  // namespace serialize_test
