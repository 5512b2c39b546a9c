/*
 * Keeps track of where in a JSON file reading has got to, holds the first error found there, and
 * puts off references between objects until the file's objects exist. Steps extend the path while
 * readers go down and cut it back as they leave, and an error copies the path at that moment. An
 * object finder has to be set before a reference is deferred. Deferred references are then bound
 * in the order they were read, either up to the first failure or entry by entry.
 */
#include "engine/serialize/read_context.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

ReadContext::ReadContext(std::string file, const TypeRegistry& registry, ResourceResolver* resources)
    : file_(std::move(file)), registry_(registry), resources_(resources) {}

// Stores the path's length before adding to it, so the destructor can cut back to it. Steps must
// therefore end in the reverse order they began. At "/objects", the key "a/b" gives
// "/objects/a~1b", then "/objects" again.
ReadContext::Step::Step(ReadContext& ctx, std::string_view key) : ctx_(ctx), length_(ctx.path_.size()) {
    ctx_.path_ += '/';
    ctx_.path_ += EscapePointerToken(key);
}

ReadContext::Step::Step(ReadContext& ctx, std::size_t index) : ctx_(ctx), length_(ctx.path_.size()) {
    ctx_.path_ += '/';
    ctx_.path_ += std::to_string(index);
}

ReadContext::Step::~Step() { ctx_.path_.resize(length_); }

bool ReadContext::Fail(std::string expected) {
    if (!error_) error_ = LoadError{file_, Path(), std::move(expected)};
    return false;
}

bool ReadContext::FailAt(std::string path, std::string expected) {
    if (!error_) error_ = LoadError{file_, std::move(path), std::move(expected)};
    return false;
}

GameObject* ReadContext::FindTemplate(const std::string& name) {
    // The reason used when there is no resolver; a resolver gets the same string to put its own
    // reason in.
    std::string why = "no templates can be loaded here";
    GameObject* found = resources_ ? resources_->FindTemplate(name, why) : nullptr;
    if (!found) Fail("template \"" + name + "\" to load, but " + why);
    return found;
}

GameObject* ReadContext::FindFieldTemplate(const std::string& name) {
    std::string why = "no templates can be loaded here";
    GameObject* found = resources_ ? resources_->FindTemplate(name, why) : nullptr;
    // Only logs: error_ stays unset, so the caller can tell this from a failed read.
    if (!found) LogFieldGoesOnWithout(why);
    return found;
}

std::shared_ptr<const void> ReadContext::FindFieldAsset(const TypeInfo& type, const std::string& name) {
    std::string why = "no data assets can be loaded here";
    std::shared_ptr<const void> found = resources_ ? resources_->FindAsset(type, name, why) : nullptr;
    if (!found) LogFieldGoesOnWithout(why);
    return found;
}

void ReadContext::LogFieldGoesOnWithout(const std::string& why) const {
    Log::Error("Can't load " + why + " (" + file_ + " at " + Path() + " goes on without it)");
}

void ReadContext::DeferReference(std::string objectPath, Binder bind) {
    if (!finder_) {
        Fail("no object reference here: data assets have no objects");
        return;
    }
    // The path is saved now because the steps that made it are gone by the time the reference is
    // bound.
    deferred_.push_back({Path(), std::move(objectPath), std::move(bind), entry_});
}

void ReadContext::DropEntry(std::size_t deferredCount) {
    error_.reset();
    // Only shrinks the list. With 3 references before the entry and 5 after it, the last 2 go and
    // those of earlier entries stay.
    if (deferred_.size() > deferredCount) deferred_.resize(deferredCount);
}

bool ReadContext::BindOne(Deferred& d) {
    // Path() shows the empty top path as "/". It is turned back here, or a step taken while
    // binding would give "//key".
    path_ = d.jsonPath == "/" ? std::string() : d.jsonPath;
    GameObject* target = finder_(d.objectPath);
    if (!target) return Fail("an object at \"" + d.objectPath + "\" in this file");
    return d.bind(*target, *this);
}

bool ReadContext::BindReferences() {
    const std::string saved = path_;
    for (Deferred& d : deferred_) {
        // An error left from reading stops this before the first binding; the list is emptied all
        // the same.
        if (failed() || !BindOne(d)) break;
    }
    deferred_.clear();
    path_ = saved;
    return !failed();
}

void ReadContext::BindReferencesLeavingOut(const std::function<void(int entry, const LoadError& error)>& leaveOut) {
    const std::string saved = path_;
    std::vector<int> leftOut;
    for (Deferred& d : deferred_) {
        if (std::find(leftOut.begin(), leftOut.end(), d.entry) != leftOut.end()) continue;
        if (BindOne(d)) continue;
        leftOut.push_back(d.entry);
        // Relies on a binder calling Fail before it returns false, and on no error being recorded
        // beforehand, since Fail would keep the older one.
        leaveOut(d.entry, *error_);
        // Cleared so that the next entry's failure counts as a first error again.
        error_.reset();
    }
    deferred_.clear();
    path_ = saved;
}

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    // One pass over the input, so the "~" of an escape is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string DescribeJsonType(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array of " + std::to_string(json.size());
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number with a fraction";
        case Json::value_t::binary:
        case Json::value_t::discarded: break;
    }
    return "something else";
}

}  // namespace engine
