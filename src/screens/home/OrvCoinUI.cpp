#include "screens/home/OrvCoinUI.h"

#include <string>

#include "data/OrvGameData.h"
#include "engine/ui/Text.h"
#include "screens/animations/OrvAnimationButtonExtension.h"

void OrvCoinUI::OnEnable() {
    RefreshCoin(false);
    OrvGameData::onCoinChange.Add(this, &OrvCoinUI::OnCoinChange);
}

void OrvCoinUI::OnDisable() {
    OrvGameData::onCoinChange.Remove(this, &OrvCoinUI::OnCoinChange);
}

void OrvCoinUI::OnCoinChange() {
    RefreshCoin(true);
}

void OrvCoinUI::WriteCoin() {
    if (lblCoin) lblCoin->text = std::to_string(OrvGameData::Instance()->Coin());
}

void OrvCoinUI::RefreshCoin(bool isAnim) {
    if (!isAnim || !lblCoin) {
        WriteCoin();
        return;
    }
    OrvAnimationButtonExtension::AnimationBounceShort(lblCoin->gameObject(),
                                                      [self = engine::Weak<OrvCoinUI>(this)] {
                                                          if (self) self->WriteCoin();
                                                      });
}
