// The popup "PurchaseConfirm": offers a locked car or stage for its price in coins. The price
// line follows the balance while the popup is open ("txt-get-coin" while coins are short);
// while they are, a line says how many are missing, the coins-for-a-video offer shows and BUY
// is greyed. Buying checks the balance again, spends the coins, unlocks and selects the entry,
// and closes.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class OrvBaseScrollItem;

enum class PuchaseType { CAR = 0, STAGE = 1 };

class OrvPurchaseConfirmMenu : public engine::Component {
  public:
    /// Picture of the thing to buy.
    engine::Weak<engine::Image> imgCar;
    /// The question.
    engine::Weak<engine::Text> title;
    /// The price, or "txt-get-coin" while the balance is short.
    engine::Weak<engine::Text> lblPrice;
    /// An unlocked-state decoration, hidden when the popup is filled.
    engine::Weak<engine::GameObject> unlock;
    /// How many coins are missing ("txt-coins-short"), shown only while they are.
    engine::Weak<engine::Text> lblShort;
    /// The coins-for-a-video offer, shown only while coins are short (its button shows only
    /// while a video is ready).
    engine::Weak<engine::GameObject> videoOffer;
    /// The buy button, greyed while coins are short.
    engine::Weak<engine::Button> btBuy;
    /// The carousel entry being bought.
    engine::Weak<OrvBaseScrollItem> item;
    /// A car or a stage.
    PuchaseType type = PuchaseType::CAR;

    /// Fills the popup for item.
    void ShowConfirmCar(OrvBaseScrollItem* item, PuchaseType type);
    /// Shows the price, or "txt-get-coin" while the balance is below it.
    void UpdateCoinPrice();
    /// The buy button: after the bounce, buys when the balance allows.
    void OnBuyPress(engine::GameObject* button);
    /// Spends the price, unlocks and selects the entry, logs and closes; does nothing when the
    /// entry is gone, not for sale, already bought or not affordable now.
    void SuccessToBuy();
    /// The close button: after the bounce, closes and logs "BT-Purchase-Close".
    void OnClosePressed(engine::GameObject* button);
    /// Closes the popup (while it is the top screen).
    void Close();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnCoinChange();
    void ShowShortBy(int missing);
    void Buy();
    bool Owned() const;
    static const char* TypeName(PuchaseType type);
    bool bought_ = false;
};
