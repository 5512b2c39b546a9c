/*
 * Registers NotifyManager with its identifier and the reminder method that takes no arguments; the
 * variant with custom text is called from C++ only.
 */
#include "services/notifications/register_notification_types.h"

#include "engine/serialize/type_builder.h"
#include "services/notifications/notify_manager.h"

void RegisterNotificationTypes(engine::TypeRegistry& registry) {
    registry.Register<NotifyManager>("NotifyManager")
        .Field("identifier", &NotifyManager::identifier)
        .Method("SendNotiRewardAndroid", &NotifyManager::SendNotiRewardAndroid);
}
