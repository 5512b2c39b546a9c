#pragma once

namespace engine {

// The order the world's systems run in, within every phase of a frame and
// for every notification of world_system.h: the one place it is written.
// Each system names its place with `static constexpr SystemOrder kOrder`,
// and the world keeps its systems in this order, whichever is made first.
// A system without a place runs after all of these, in the order made.
enum class SystemOrder : int {
    Input,        // engine/input: turns the touches, mouse and keys that came in into this frame's
    Ui,           // engine/ui: lays out and hands those touches to the controls, before any Update
    WebRequests,  // engine/net: answers to web requests, on the main thread
    Lifecycle,    // engine/device: application pause, resume and quit
    Data,         // engine/serialize: the data behind scenes and templates
    Physics,      // engine/physics: the simulation, after each round of FixedUpdate
    Tween,        // engine/tween: tweens and delayed calls, after routines and invokes
    Animation,    // engine/anim: animators, after the tweens
    Audio,        // engine/audio: the frame's sounds
    Render,       // engine/render: draws the frame, last
    Unlisted,
};

}  // namespace engine
