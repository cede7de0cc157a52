// The garage at 16:9, 4:3 and 21:9 in every language: the main blocks of the screen never
// overlap and stay on screen, and every label's text fits its box. Drawn over the null back
// end, so the pictures are painted and the canvas scaler sees the window's size.
#include <algorithm>
#include <array>
#include <memory>

#include "base/AppleAccount.h"
#include "content/home/HomeFixture.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/OrvHomeSelect.h"
#include "screens/localization/LocalizationManager.h"
#include "support/ScreenBox.h"

namespace home_test {
namespace {

using Box = testing_support::ScreenBox;

Box ScreenBox(const engine::GameObject* object) {
    return Box::Of(object);
}

// Sign in with Apple as the desktop's simulated platform offers it, so its button is laid out too.
struct AppleOffered : AppleAccount {
    bool IsCurrentPlatformSupported() const override { return true; }
    bool IsUserSiginin() const override { return false; }
    void ClickToSignin(SigninCallback callback) override { callback(std::nullopt); }
    std::string UserId() const override { return ""; }
    std::string UserEmail() const override { return ""; }
    void UserEmail(const std::string&) override {}
    std::string NickName() const override { return ""; }
    void NickName(const std::string&) override {}
    void ClearUserId() override {}
    void Update() override {}
};

class LayoutTest : public HomeFixture, public ::testing::WithParamInterface<engine::Vec2> {
  protected:
    void SetUp() override {
        HomeFixture::SetUp();
        static AppleOffered apple;  // outlives the engine, which keeps pointing at it
        OrvGameSystem::Instance()->appleSigninService = &apple;
    }

    engine::Renderer* renderer =
        engine.AddModule<engine::Renderer>(std::make_unique<engine::NullRenderBackend>(
            static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)));

    void ExpectOnScreen(const std::string& name) {
        engine::GameObject* e = Element(name);
        ASSERT_NE(e, nullptr) << name;
        const Box b = ScreenBox(e);
        EXPECT_GE(b.left, -0.5f) << name;
        EXPECT_GE(b.top, -0.5f) << name;
        EXPECT_LE(b.right, GetParam().x + 0.5f) << name;
        EXPECT_LE(b.bottom, GetParam().y + 0.5f) << name;
    }
    void ExpectApart(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            if (!Element(name)) return;  // reported by ExpectOnScreen
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(ScreenBox(Element(names[i])).Overlaps(ScreenBox(Element(names[j]))))
                    << names[i] << " overlaps " << names[j];
    }
    // Every label on the screen that shows text holds it on one line within its width, or
    // wrapped within its height.
    void ExpectLabelsFit(const std::string& language) {
        for (engine::Text* label : Element("Canvas")->GetComponentsInChildren<engine::Text>()) {
            const std::string& name = label->gameObject()->name;
            if (label->text.empty() || name.find("Outline") != std::string::npos ||
                name.ends_with("Shadow"))
                continue;
            const engine::Vec2 box = label->GetComponent<engine::RectTransform>()->size();
            const engine::Vec2 need = label->PreferredSize();
            const bool fits =
                label->horizontalOverflow == engine::Text::HorizontalOverflow::Overflow
                    ? need.x <= box.x + 1
                    : need.y <= box.y + 1;
            EXPECT_TRUE(fits) << language << ": " << label->gameObject()->Path() << " '"
                              << label->text << "' needs " << need.x << " x " << need.y << " in "
                              << box.x << " x " << box.y;
        }
    }
};

TEST_P(LayoutTest, BlocksStayApartAndOnScreenAndLabelsFitInEveryLanguage) {
    OpenHome();
    for (const char* language :
         {"en", "de", "es", "fr", "it", "ja", "ko", "pt", "ru", "sv", "tr"}) {
        // The language changes under the open garage, as from the settings screen.
        LocalizationManager::Instance()->SetLanguage(language);
        Frames(2);
        const std::vector<std::string> blocks = {
            "CoinPanel", "Title",   "BtnFacebook", "BtnApple",  "BtnSettings",   "TabCars",
            "TabStages", "TabTune", "PanelFrame",  "Turntable", "SelectionInfo", "BtnStart"};
        for (const std::string& block : blocks) ExpectOnScreen(block);
        ExpectApart(blocks);
        ExpectLabelsFit(language);
        for (const char* tab : {"TabStages", "TabTune"}) {
            Press(tab);
            ExpectLabelsFit(std::string(language) + " " + tab);
        }
        Press("TabCars");
        Tap("CarItem1");  // the purchase popup
        Frames(30);
        ExpectOnScreen("PurchaseConfirm/Panel");
        ExpectLabelsFit(std::string(language) + " popup");
        Press("BtnClosePurchase");
    }
}

TEST_P(LayoutTest, ALockedStageShowsItsLengthBesideItsPriceAndLock) {
    OpenHome();
    Press("TabStages");
    for (const char* card : {"StageItem1", "StageItem2", "StageItem3"}) {
        engine::GameObject* note = Element(std::string(card) + "/Note");
        ASSERT_NE(note, nullptr) << card;
        const Box length = ScreenBox(note);
        for (const char* part : {"coverLock/PricePill", "coverLock/Padlock"})
            EXPECT_FALSE(length.Overlaps(ScreenBox(Element(std::string(card) + "/" + part))))
                << card << ": " << part;
    }
}

TEST_P(LayoutTest, TheQuitDialogsPanelIsOpaque) {
    OpenHome();
    input->InjectKeyPress(engine::Key::Escape);  // the back key on the garage
    Frames(30);
    auto* panel = Get<engine::Image>("Quit-Confirm-Game/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->color.a, 1) << "the garage does not show through it";
}

TEST_P(LayoutTest, TheSelectedCarsPictureFollowsTheSelection) {
    data().UnlockCar(1);
    OpenHome();
    auto* select = Get<OrvHomeSelect>("Middle");
    auto* picture = Get<engine::Image>("imgCarSelected");
    EXPECT_FALSE(picture->sprite.valid()) << "the first frame paints no picture";
    Frames(3);  // the selected car's card, then its large picture
    ASSERT_TRUE(picture->sprite.valid());
    EXPECT_EQ(picture->sprite.texture, select->sprCarSelected[0].texture);
    Press("CarItem1");
    EXPECT_EQ(picture->sprite.texture, select->sprCarSelected[1].texture);
    EXPECT_NE(select->sprCarSelected[0].texture, select->sprCarSelected[1].texture);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutTest,
                         ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{1024, 768},
                                           engine::Vec2{1680, 720}));

}  // namespace
}  // namespace home_test
