#pragma once

#include <string>

namespace engine {

// A sound by name: "coin" is sounds/coin.wav in the data folder, "ui/tap" is
// sounds/ui/tap.wav. Cheap to copy; the audio system loads the samples the
// first time the clip is played or preloaded and keeps them.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;

    // Why the name cannot name a file under sounds/ (absolute, "..", odd
    // characters), or an empty string when it can.
    std::string NameProblem() const;
    // The file under `dataPath`; only meaningful when NameProblem() is empty.
    std::string FileIn(const std::string& dataPath) const;

private:
    std::string name_;
};

}  // namespace engine
