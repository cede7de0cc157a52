// The screen template "Prefabs/UIScreens/Controls": a popup with the table of the race's
// actions, their two keys and their controller button ("BtnGasKey1", "BtnGasKey2",
// "BtnGasPad", ... "BtnPausePad"), a message line ("lblControlsMessage"), the reset button
// ("BtnResetControls") and the close button ("BtnCloseControls").
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers the controls screen template.
void RegisterControlsTemplate(engine::Engine& engine);

}  // namespace content
