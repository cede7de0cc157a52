// The popup "Prefabs/UIScreens/PurchaseConfirm": the question, the picture of the locked car
// or stage in a frame, its price (or "txt-get-coin" while the balance is short), the player's
// balance, the buy button "BtnBuy" and the close button "BtnClosePurchase".
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers the purchase popup's template.
void RegisterPurchaseConfirmTemplate(engine::Engine& engine);

}  // namespace content
