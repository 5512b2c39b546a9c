/*
 * Opens a per-process analytics file for one test and reads it back as JSON lines or bare names.
 * Reading happens while the file is still open, so an event must reach the disk as soon as it is
 * logged.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "sdk/analytics/analytics.h"

namespace tracking_testing {

// A fresh analytics file for one test, open for the whole of it.
class EventFile {
public:
    explicit EventFile(const std::string& name)
        : path_((std::filesystem::temp_directory_path() /
                 ("varnok_" + name + "_" + std::to_string(::getpid()) + ".jsonl"))
                    .string()) {
        // Opening appends, so leftovers from an earlier process with the same id must go first.
        std::filesystem::remove(path_);
        sdk::Analytics::Open(path_);
    }
    ~EventFile() {
        sdk::Analytics::Close();
        std::filesystem::remove(path_);
    }

    const std::string& path() const { return path_; }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path_);
        // A malformed line throws here and fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& line : Lines()) names.push_back(line.at("name").get<std::string>());
        return names;
    }

private:
    std::string path_;
};

}  // namespace tracking_testing
