#include <optional>
#include <string>

#include "app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerGestures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace app {

namespace {

// The screen centre of the topmost active element called name, if there is one.
std::optional<engine::Vec2> ElementCenter(engine::UiModule& ui, const std::string& name) {
    engine::GameObject* element = ui.FindElement(name);
    if (!element) return std::nullopt;
    return element->GetComponent<engine::RectTransform>()->ScreenCenter();
}

}  // namespace

void InstallUi(engine::Engine& engine, const Options&, RunnerHooks& hooks) {
    auto* ui = engine.AddModule<engine::UiModule>();
    engine.AddModule<engine::Tween>(engine);
    auto* gestures = engine.AddModule<engine::PointerGestures>(engine);

    hooks.tap = [ui, gestures](const std::string& name) {
        const auto center = ElementCenter(*ui, name);
        return center && gestures->Tap(*center);
    };
    // Typing goes the way a player's does: the field takes the focus, and the text arrives as
    // typed text in the next frame.
    hooks.type = [ui, &engine](const std::string& name, const std::string& text) {
        engine::GameObject* element = ui->FindElement(name);
        auto* field = element ? element->GetComponent<engine::InputField>() : nullptr;
        engine::Input* input = engine::Input::Of(engine);
        if (!field || !input) return false;
        field->ActivateInputField();
        input->InjectText(text);
        return true;
    };
    hooks.drag = [ui, gestures](const std::string& name, float dx, float dy, float seconds) {
        const auto center = ElementCenter(*ui, name);
        return center && gestures->Drag(*center, {dx, dy}, seconds);
    };
}

}  // namespace app
