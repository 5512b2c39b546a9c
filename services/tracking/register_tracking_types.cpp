/*
 * Makes the tracking enums and components known to the type registry by name. Methods listed here
 * can be looked up by their string, which is how a button can be bound to them from data.
 */
#include "services/tracking/register_tracking_types.h"

#include "engine/serialize/type_builder.h"
#include "services/tracking/crashlytics_init.h"
#include "services/tracking/crashlytics_tester.h"
#include "services/tracking/demo_tracking.h"
#include "services/tracking/firebase_message.h"
#include "services/tracking/name_event.h"

void RegisterTrackingTypes(engine::TypeRegistry& registry) {
    // The strings repeat those in NameEventName but are separate from them, so a new prefix has to
    // be added in both places.
    registry.Enum<NameEvent>("NameEvent")
        .Value("CompleteLevel", NameEvent::CompleteLevel)
        .Value("LossLevel", NameEvent::LossLevel)
        .Value("WatchVideoReward", NameEvent::WatchVideoReward)
        .Value("TypeAds", NameEvent::TypeAds);
    registry.Enum<EventTracking>("EventTracking").Value("ClickButton", EventTracking::ClickButton);
    // Registered by name alone: it has no fields, and its work is done in Start.
    registry.Register<CrashlyticsInit>("CrashlyticsInit");
    registry.Register<DemoTracking>("DemoTracking")
        .Method("OnButtonTracking1", &DemoTracking::OnButtonTracking1)
        .Method("OnButtonTracking2", &DemoTracking::OnButtonTracking2);
    registry.Register<CrashlyticsTester>("CrashlyticsTester").Method("ThrowException", &CrashlyticsTester::ThrowException);
    // Its two handlers take kit event arguments and are not offered by name.
    registry.Register<FirebaseMessage>("FirebaseMessage");
}
