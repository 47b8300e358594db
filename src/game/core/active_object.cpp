/*
 * Looks up the shared routine host through a cache, which forgets it on destruction.
 */
#include "game/core/active_object.h"

#include "game/core/instance_cache.h"

namespace game {

ActiveObject* ActiveObject::Instance() { return InstanceCache<ActiveObject>::Get(true); }
void ActiveObject::OnDestroy() { InstanceCache<ActiveObject>::Forget(this); }

}  // namespace game
