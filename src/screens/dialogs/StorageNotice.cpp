/*
 * Checks the storage state on each pump and shows a dialog the first time a state that needs one
 * is met while a screen is up. TagFor picks the text, a flag for each such state keeps it from
 * repeating, and English wording stands in where the language gives an empty string.
 */
#include "screens/dialogs/StorageNotice.h"

#include "base/LocalizedTexts.h"
#include "engine/core/Engine.h"
#include "platform/device.h"
#include "screens/stack/StackManager.h"

namespace {

const char* FallbackFor(platform::StorageState state) {
    return state == platform::StorageState::Full
               ? "The browser's storage is full: new progress is lost when the tab is closed."
               : "This browser keeps nothing once the tab is closed: your progress lasts only "
                 "until then.";
}

}  // namespace

StorageNotice::StorageNotice(std::function<platform::StorageState()> stateNow)
    : stateNow_(stateNow ? std::move(stateNow) : [] { return platform::Storage::State(); }) {}

const char* StorageNotice::TagFor(platform::StorageState state) {
    switch (state) {
        case platform::StorageState::NotKept:
            return "txt-storage-not-kept";
        case platform::StorageState::Full:
            return "txt-storage-full";
        case platform::StorageState::Kept:
            break;
    }
    return nullptr;
}

void StorageNotice::Pump(engine::Engine& engine) {
    const platform::StorageState state = stateNow_();
    const char* tag = TagFor(state);
    // Kept also lands on toldNotKept_, without effect: its null tag returns before the flag is
    // read or set.
    bool& told = state == platform::StorageState::Full ? toldFull_ : toldNotKept_;
    if (!tag || told) return;
    // In the player's language, over a screen that stays: the loading scene has neither.
    const StackManager* stack = StackManager::InstanceIfAny();
    const auto* texts = engine.FindObjectOfType<LocalizedTexts>();
    if (!texts || !stack || stack->Names().empty()) return;
    // Set only once the message can be shown; the return above leaves it clear, so a later pump
    // tries again.
    told = true;
    std::string message = texts->GetLocalizedTextForTag(tag);
    if (message.empty()) message = FallbackFor(state);
    std::string ok = texts->GetLocalizedTextForTag("txt-ok");
    platform::Device::ShowDialog(message, ok.empty() ? "OK" : ok);
}
