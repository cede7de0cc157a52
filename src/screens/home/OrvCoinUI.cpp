/*
 * Keeps a coin label in step with the balance in OrvGameData. Enabling writes the number at once
 * and then subscribes to coin changes; each change starts a bounce whose callback counts the label
 * on from the number last written.
 */
#include "screens/home/OrvCoinUI.h"

#include <string>

#include "data/OrvGameData.h"
#include "engine/ui/Text.h"
#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/kit/CountUp.h"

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
    const int balance = OrvGameData::Instance()->Coin();
    // The old number is saved before shown_ moves on: with 100 shown and a balance of 150, the
    // count runs from 100 to 150.
    const int before = shown_;
    shown_ = balance;
    if (lblCoin) kit::CountUp::On(lblCoin.get())->Run(before, balance);
}

void OrvCoinUI::RefreshCoin(bool isAnim) {
    if (!isAnim || !lblCoin) {
        shown_ = OrvGameData::Instance()->Coin();
        if (lblCoin) {
            // Equal ends make Run stop a count still under way, which would otherwise write over
            // this number.
            if (auto* count = lblCoin->GetComponent<kit::CountUp>()) count->Run(shown_, shown_);
            lblCoin->text = std::to_string(shown_);
        }
        return;
    }
    OrvAnimationButtonExtension::AnimationBounceShort(lblCoin->gameObject(),
                                                      [self = engine::Weak<OrvCoinUI>(this)] {
                                                          if (self) self->WriteCoin();
                                                      });
}
