/*
 * Forwards events to the analytics kit, one call per method and with no state of its own. Custom
 * events go through LogEventTracking; the others send names the kit defines.
 */
#include "services/tracking/tracking_event.h"

#include "sdk/analytics/analytics.h"

using sdk::Analytics;

// The name is passed on unchanged, with no check of length or characters, so callers must build
// one the service accepts.
void TrackingEvent::LogEventTracking(const std::string& keyTracking) { Analytics::LogEvent(keyTracking); }

// From here on the names come from the kit's constants, which keeps their spelling in line with
// the service's standard events.
void TrackingEvent::LogSignUp() { Analytics::LogEvent(Analytics::kEventSignUp); }
void TrackingEvent::LogLogin() { Analytics::LogEvent(Analytics::kEventLogin); }
void TrackingEvent::LogShare() { Analytics::LogEvent(Analytics::kEventShare); }
void TrackingEvent::LogTutorialBegin() { Analytics::LogEvent(Analytics::kEventTutorialBegin); }
void TrackingEvent::LogTutorialComplete() { Analytics::LogEvent(Analytics::kEventTutorialComplete); }
void TrackingEvent::LogEventJoinGroup() { Analytics::LogEvent(Analytics::kEventJoinGroup); }
void TrackingEvent::LogSearch() { Analytics::LogEvent(Analytics::kEventSearch); }
void TrackingEvent::LogSelectContent() { Analytics::LogEvent(Analytics::kEventSelectContent); }
void TrackingEvent::LogSpendVirtualCurrency() { Analytics::LogEvent(Analytics::kEventSpendVirtualCurrency); }
