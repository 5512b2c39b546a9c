/*
 * Raises the kit's log level, then records the test error, so the report itself is logged at debug
 * level.
 */
#include "services/tracking/crashlytics_tester.h"

#include "sdk/crash_reporting/crash_reporting.h"
#include "sdk/services_app/services_app.h"

void CrashlyticsTester::ThrowException() {
    sdk::ServicesApp::SetLogLevel(sdk::LogLevel::Debug);
    sdk::CrashReporting::RecordException(kTestMessage);
}
