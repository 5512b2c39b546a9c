/*
 * Sends a fixed analytics event for each test button, after a log line that shows the click
 * arrived.
 */
#include "services/tracking/demo_tracking.h"

#include "engine/core/log.h"
#include "services/tracking/tracking_event.h"

void DemoTracking::OnButtonTracking1() {
    engine::Log::Info("Tracking 1");
    TrackingEvent::LogEventTracking("ClickButton1");
}

void DemoTracking::OnButtonTracking2() {
    engine::Log::Info("Tracking 2");
    TrackingEvent::LogEventTracking("ClickButton2");
}
