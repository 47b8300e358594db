/*
 * Assembles the rail network's scene objects under one parent and returns the two entry points,
 * the rail builder and the mask creator. Objects meant for copying are created inactive and handed
 * to the component that copies them, while empty parent objects are set aside for the copies. The
 * rail line template is not part of the returned struct: it is reached through the
 * RailLineReference component.
 */
#include "game/network/rail_network_builder.h"

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/network/mask.h"
#include "game/network/mask_creator.h"
#include "game/network/masking_enumerator.h"
#include "game/network/masks_pool.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_line.h"

namespace game {

namespace {
// The object is switched off before the caller adds a component, so a template's component is
// never attached to an active object.
engine::GameObject* Hidden(const char* name, engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetActive(false);
    return o;
}
}  // namespace

RailNetwork BuildRailNetwork(engine::GameObject* parent) {
    RailNetwork network;

    engine::GameObject* builderObject = engine::GameObject::Create("RailBuilder", parent);
    RailBuilder* builder = builderObject->AddComponent<RailBuilder>();
    builder->railsParent = engine::GameObject::Create("Rails", builderObject);
    builder->railTemplate = Hidden("RailTemplate", builderObject)->AddComponent<Rail>();
    network.builder = builder;

    engine::GameObject* referenceObject = engine::GameObject::Create("RailLineReference", parent);
    auto* reference = referenceObject->AddComponent<RailLineReference>();
    reference->railLine = RailLine::CreateTemplate(referenceObject);

    engine::GameObject* creatorObject = engine::GameObject::Create("MaskCreator", parent);
    auto* creator = creatorObject->AddComponent<MaskCreator>();
    creator->enumeratorsParent = engine::GameObject::Create("MaskingEnumerators", creatorObject);
    creator->maskingTemplate = Hidden("MaskingEnumeratorTemplate", creatorObject)->AddComponent<MaskingEnumerator>();
    // Created after the rails, because objects later in the tree are drawn on top at equal sorting
    // order.
    engine::GameObject* poolObject = engine::GameObject::Create("MasksPool", creatorObject);
    auto* pool = poolObject->AddComponent<MasksPool>();
    engine::GameObject* stamp = Hidden("MaskTemplate", poolObject);
    auto* mask = stamp->AddComponent<Mask>();
    mask->spriteRenderer = stamp->AddComponent<engine::SpriteRenderer>();
    // Set on the template so that a stamp shows only where a mask covers it; without it a stamp
    // would spill past the line being revealed.
    mask->spriteRenderer->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    pool->maskTemplate = mask;
    creator->pool = pool;
    network.maskCreator = creator;
    return network;
}

}  // namespace game
