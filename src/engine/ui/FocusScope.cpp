/*
 * Enabling a scope hands it to the engine's UiModule and disabling takes it back; without a module
 * both do nothing.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"

namespace engine {

FocusScope* FocusScope::Add(GameObject* root, std::initializer_list<Selectable*> first) {
    auto* scope = root->AddComponent<FocusScope>();
    // Order is kept, since earlier entries are preferred.
    for (Selectable* s : first) scope->firstFocus.emplace_back(s);
    return scope;
}

void FocusScope::OnEnable() {
    if (UiModule* ui = UiModule::Of(engine())) ui->AddScope(this);
}

void FocusScope::OnDisable() {
    if (UiModule* ui = UiModule::Of(engine())) ui->RemoveScope(this);
}

}  // namespace engine
