// libFuzzer target: arbitrary keys and values (any bytes, any number) stored
// in a preferences store, then dumped as a state dump writes them. The dump
// must always be written and read back as JSON.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "app/varnok/prefs_dump.h"
#include "engine/prefs/prefs_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log;
    auto store = engine::PrefsStore::OpenInMemory();
    // Records: a kind byte, a key up to a NUL, then the value (four bytes, or text up to a NUL).
    std::size_t at = 0;
    auto text = [&]() {
        std::string out;
        while (at < size && data[at] != 0) out += static_cast<char>(data[at++]);
        ++at;
        return out;
    };
    while (at < size) {
        const std::uint8_t kind = data[at++];
        const std::string key = text();
        if (kind % 3 == 2) {
            store->SetString(key, text());
            continue;
        }
        std::uint32_t bits = 0;
        if (at + 4 <= size) std::memcpy(&bits, data + at, 4);
        at += 4;
        if (kind % 3 == 0) {
            store->SetInt(key, static_cast<int>(bits));
        } else {
            float value;
            std::memcpy(&value, &bits, 4);
            store->SetFloat(key, value);
        }
    }
    const std::string dumped = varnok::DumpText(nlohmann::json{{"prefs", varnok::DumpPrefs(store->Entries())}});
    fuzz::Check(!nlohmann::json::parse(dumped, nullptr, false).is_discarded());
    log.Take();
    return 0;
}
