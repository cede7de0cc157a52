/*
 * Switches between the home panels and shows the selected car. A tab press changes currentPanel
 * after its bounce, and ShowCurrentPanel then sets panels, tab buttons and covers from that one
 * index. The car picture is filled from the stored selection in Start and follows the selection
 * event while the component is enabled.
 */
#include "screens/home/OrvHomeSelect.h"

#include "base/InputLocks.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/selection/OrvCarSelection.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"

void OrvHomeSelect::Start() {
    currentPanel = 0;
    ShowCurrentPanel();
    OnCarSelect(OrvGameData::Instance()->carSelect());
}

void OrvHomeSelect::OnEnable() {
    OrvCarSelection::onCarSelect.Add(this, &OrvHomeSelect::OnCarSelect);
}

void OrvHomeSelect::OnDisable() {
    OrvCarSelection::onCarSelect.Remove(this, &OrvHomeSelect::OnCarSelect);
}

void OrvHomeSelect::ShowCurrentPanel() {
    for (size_t i = 0; i < panels.size(); ++i) {
        const bool current = static_cast<int>(i) == currentPanel;
        OrvGameExtension::SetActiveOp(panels[i].get(), current);
        // The current tab's button must not be pressable, so interactable equal to current is the
        // wrong state and gets flipped; a right one is left untouched.
        if (i < buttons.size() && buttons[i] && buttons[i]->interactable == current)
            buttons[i]->interactable = !current;
        if (i < covers.size()) OrvGameExtension::SetActiveOp(covers[i].get(), !current);
    }
}

void OrvHomeSelect::OnPanelSelect(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [self = engine::Weak<OrvHomeSelect>(this), button] {
                    if (!self) return;
                    for (size_t i = 0; i < self->buttons.size(); ++i)
                        if (self->buttons[i] && self->buttons[i]->gameObject() == button)
                            self->currentPanel = static_cast<int>(i);
                    self->ShowCurrentPanel();
                });
}

void OrvHomeSelect::OnCarSelect(int id) {
    // An id without a picture keeps the previous one.
    if (imgCarSelected && id >= 0 && id < static_cast<int>(sprCarSelected.size()))
        imgCarSelected->sprite = sprCarSelected[static_cast<size_t>(id)];
}
