#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "app/varnok/options.h"

namespace varnok {

// The program's version: the git commit it was built from ("-dirty" when
// the tree had changes), or "unknown".
std::string ProgramVersion();

// A hash of everything the game reads from the data folder: every file under
// it but the generators (*.py), by relative path, size and bytes, in path
// order, with FNV-1a's step over 64-bit words. "fnv64:" and 16 hex digits;
// the same folder gives the same text on every host.
std::string DataFolderHash(const std::string& folder);

// Makes a run's start explicit, so a recording can name it: the generator's
// default seed when none was given, and the system's local time now (whole
// seconds) when no clock was; the run's wall clock then counts on from it.
void PinStart(Options& options);

// The first line of a recording, as a JSON object:
//   {"recording": {"version", "seed", "clock", "window": [w, h], "dataHash",
//                  "prefs": {every stored key at the start},
//                  "sdkConfig": {the stand-ins' settings, when the run had a file},
//                  "openedFromNotification": id, when the run was opened from one}}
// Read after the store was opened; `options` pinned by PinStart.
nlohmann::json RecordingHeader(const Options& options, const std::string& dataHash);

}  // namespace varnok
