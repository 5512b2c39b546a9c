/*
 * Holds the published readers in one map by name; the page's call looks up a name and runs its
 * reader then, so the text is as fresh as the call.
 */
#include "engine/platform/page_value.h"

#include <emscripten.h>

#include <unordered_map>
#include <utility>

namespace engine {
namespace {

struct Published {
    unsigned long id;
    std::function<std::string()> read;
};

// A function static, so the map exists even for a PageValue built during static initialization.
std::unordered_map<std::string, Published>& Values() {
    static std::unordered_map<std::string, Published> values;
    return values;
}

unsigned long nextId = 1;

}  // namespace

PageValue::PageValue(std::string name, std::function<std::string()> read) : name_(std::move(name)), id_(nextId++) {
    Values()[name_] = Published{id_, std::move(read)};
}

PageValue::~PageValue() {
    // A later value of the same name stays.
    const auto found = Values().find(name_);
    // Publish "score" as id 1, then as id 2: destroying the first finds id 2 and erases nothing.
    if (found != Values().end() && found->second.id == id_) Values().erase(found);
}

}  // namespace engine

// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* varnok_page_value(const char* name) {
    static std::string text;
    const auto found = engine::Values().find(name ? name : "");
    text = found == engine::Values().end() ? std::string() : found->second.read();
    return text.c_str();
}
