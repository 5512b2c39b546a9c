/*
 * Ties the probe types to the names that data files use for them, and records what each Probe sees
 * as it wakes. Registration pairs each name with a member pointer, so loading, dumping and calls
 * by name all go through this one table.
 */
#include "tests/serialize/probe_types.h"

#include "engine/core/game_object.h"
#include "engine/serialize/type_builder.h"

namespace serialize_test {

// The list is static and shared by all probes, so it outlives any one world. Entries stay until a
// caller clears them through the returned reference.
std::vector<std::string>& Probe::Awakened() {
    static std::vector<std::string> log;
    return log;
}

// A probe on A whose partner sits on B adds "A partner=B"; one without a partner adds just its
// object's name. Reading the partner here is what reveals whether references were set before
// waking.
void Probe::Awake() {
    Awakened().push_back(gameObject()->name + (partner ? " partner=" + partner->gameObject()->name : ""));
}

void RegisterProbeTypes(engine::TypeRegistry& registry) {
    // Each name is paired with its value, so "Angry" and 2 mean the same when read.
    registry.Enum<Mood>("Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    registry.Register<Waypoint>("Waypoint")
        .Field("at", &Waypoint::at)
        .Field("wait", &Waypoint::wait)
        .Field("marker", &Waypoint::marker);
    registry.Register<Tuning>("Tuning")
        .Field("health", &Tuning::health)
        .Field("title", &Tuning::title)
        .Field("steps", &Tuning::steps)
        .Field("mood", &Tuning::mood)
        .Field("prefab", &Tuning::prefab)
        .Field("fallback", &Tuning::fallback);
    // Members not listed have no name in the data: pings is left out, so it is neither loaded nor
    // dumped. Only the methods listed at the end can be called by name.
    registry.Register<Probe>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("mood", &Probe::mood)
        .Field("numbers", &Probe::numbers)
        .Field("switches", &Probe::switches)
        .Field("points", &Probe::points)
        .Field("moods", &Probe::moods)
        .Field("target", &Probe::target)
        .Field("anchor", &Probe::anchor)
        .Field("partner", &Probe::partner)
        .Field("targets", &Probe::targets)
        .Field("prefab", &Probe::prefab)
        .Field("tuning", &Probe::tuning)
        .Field("material", &Probe::material)
        .Field("mesh", &Probe::mesh)
        .Field("sprite", &Probe::sprite)
        .Field("texture", &Probe::texture)
        .Field("clip", &Probe::clip)
        .Field("controller", &Probe::controller)
        .Field("waypoints", &Probe::waypoints)
        .Field("onClick", &Probe::onClick)
        .Method("Ping", &Probe::Ping)
        .Method("SetCount", &Probe::SetCount)
        .Method("SetSpeed", &Probe::SetSpeed)
        .Method("SetLabel", &Probe::SetLabel)
        .Method("SetFlag", &Probe::SetFlag);
    registry.Register<Marker>("Marker").Field("id", &Marker::id);
}

}  // namespace serialize_test
