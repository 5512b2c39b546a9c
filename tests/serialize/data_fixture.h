#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "tests/support/test_world.h"

namespace serialize_test {

// A world whose data folder is a fresh temporary folder with the probe types.
class DataTest : public testing_support::TestWorld {
protected:
    DataTest();
    ~DataTest() override;

    // Writes DATA/<relative> (folders made as needed).
    void Write(const std::string& relative, const std::string& text) const;
    engine::DataSystem& data() { return world.GetSystem<engine::DataSystem>(); }
    // The error lines logged so far.
    std::vector<std::string> Errors() const;

    std::shared_ptr<engine::TypeRegistry> registry;
    std::filesystem::path dir;
};

}  // namespace serialize_test
