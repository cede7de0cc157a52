/*
 * Shows the finish panel each time a "Player" collider enters, remembering no earlier entry.
 */
#include "race/FinishTrigger.h"

#include "engine/physics/Collider3D.h"
#include "screens/stack/OrvGameExtension.h"

void FinishTrigger::OnTriggerEnter(engine::Collider3D& other) {
    if (other.tag() != "Player") return;
    OrvGameExtension::SetActiveOp(finishMenu.get(), true);
}
