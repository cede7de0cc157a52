// The language screen over the shipped files: its buttons, the grid's height, the scroll to the
// language in use, and what a press changes. A small screen template stands in for the game's.
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/localization/LanguageButton.h"
#include "screens/localization/LocalizedText.h"
#include "screens/localization/SelectLanguage.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/InputManager.h"

using testing_support::LocalizationFixture;

namespace {

// The order matters: a language's place, counted from 0, decides its grid row and so the scroll
// position the tests expect. Korean is entry 5 and Swedish entry 9. The last field says whether
// the language is offered.
const std::vector<Langauge> kEleven = {
    {"English", "EN", true},   {"Français", "FR", true}, {"Deutsch", "DE", true},
    {"Italiano", "IT", true},  {"日本語", "JA", true},   {"한국어", "KO", true},
    {"Português", "PT", true}, {"Русский", "RU", true},  {"Español", "ES", true},
    {"Svenska", "SV", true},   {"Türkçe", "TR", true},
};

class LanguageScreenTest : public LocalizationFixture {
  protected:
    SelectLanguage* screen = nullptr;
    engine::RectTransform* content = nullptr;

    void SetUp() override {
        LocalizationFixture::SetUp();
        // The check mark sits on a child object of its own, so it can be switched off without
        // hiding the button; Checked reads that child's active state.
        engine.RegisterTemplate("Prefabs/UI/LanguageButton", [](engine::GameObject& root) {
            engine::RectTransform::Of(&root);
            root.AddComponent<engine::Button>();
            auto* button = root.AddComponent<LanguageButton>();
            engine::GameObject* name = root.engine().CreateObject("txtLanguageName", &root);
            button->txtLanguageName = name->AddComponent<engine::Text>();
            engine::GameObject* mark = root.engine().CreateObject("CheckMark", &root);
            button->checkMarkImage = mark->AddComponent<engine::Image>();
        });
    }

    // The screen as the settings screen opens it: 100-unit cells, 20 apart, two columns, in a
    // 300-unit view.
    void Open(std::vector<Langauge> languages) {
        // The list has to be in place before the screen component exists, because the buttons are
        // made from it.
        manager().LanguageList = std::move(languages);
        engine::GameObject* root = engine.CreateObject("SelectLanguage");
        engine::RectTransform::Of(root)->sizeDelta = {600, 300};
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        engine::GameObject* inner = engine.CreateObject("Content", root);
        content = engine::RectTransform::Of(inner);
        // Anchored to the top edge of the view with the pivot at its own top, so the content's y
        // position is the distance scrolled down. The tests read that number.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        auto* grid = inner->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {250, 100};
        grid->spacing = {20, 20};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        scroll->content = content;
        screen = root->AddComponent<SelectLanguage>();
        screen->langaugeSelectionContent = content;
        screen->scroll = scroll;
        screen->grid = grid;
        // The component's fields are filled in after it is added, so a frame is run for the screen
        // to work with them.
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Gives null for a language without a button. Checked follows the result without testing it,
    // so it may only be asked about languages that have one.
    LanguageButton* ButtonFor(const std::string& name) {
        engine::GameObject* object = content->gameObject()->Find("btn-" + name);
        return object ? object->GetComponent<LanguageButton>() : nullptr;
    }
    bool Checked(const std::string& name) {
        return ButtonFor(name)->checkMarkImage->gameObject()->activeSelf();
    }
};

TEST_F(LanguageScreenTest, ElevenLanguagesInTwoColumnsAllFitInTheScrolledContent) {
    SystemLanguage("Swedish");
    // The scene is loaded again after the system language changes, so that the manager used by
    // Open belongs to a scene that started with the new language.
    ReloadScene();
    Open(kEleven);
    EXPECT_EQ(content->gameObject()->children().size(), 11u);
    for (const Langauge& l : kEleven) EXPECT_TRUE(ButtonFor(l.LanguageName)) << l.LanguageName;
    // Six rows of 120: the odd one out in the last row is inside the content too.
    EXPECT_FLOAT_EQ(content->size().y, 720);
    EXPECT_TRUE(Checked("Svenska"));
    EXPECT_FALSE(Checked("English"));
    EXPECT_EQ(ButtonFor("Svenska")->txtLanguageName->color, LanguageButton::kSelectedColor);
    // A row takes 120, the 100-unit cell and its spacing of 20, so row 4 begins at 480. That is
    // more than the content can scroll, and the expected position is the limit.
    Frames(10);
    // Swedish is entry 9: row 4 of the two-column grid, but the view cannot scroll past the
    // content's end (720 - 300).
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 420);
}

TEST_F(LanguageScreenTest, LanguagesNotOfferedGetNoButtonButKeepTheirRow) {
    std::vector<Langauge> languages = kEleven;
    languages[5].isAvailable = false;  // Korean
    SystemLanguage("Japanese");
    ReloadScene();
    Open(languages);
    EXPECT_EQ(content->gameObject()->children().size(), 10u);
    EXPECT_FALSE(ButtonFor("한국어"));
    // The ten buttons alone would need five rows, or 600, so this height can only come from
    // counting all eleven entries.
    EXPECT_FLOAT_EQ(content->size().y, 720) << "counted with every entry of the list";
    Frames(10);
    // Two rows of 120 come to 240, which is below the limit of 420, so nothing is cut off here.
    // Korean comes after Japanese and its absence does not move this row.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 240) << "Japanese, entry 4, is in row 2";
}

TEST_F(LanguageScreenTest, APressSwitchesTheGameAndMovesTheCheckMark) {
    // No reload is needed here, as the fixture already starts with English as the system language.
    Open(kEleven);
    EXPECT_TRUE(Checked("English"));
    // Invokes the click event directly, so neither pointer input nor the button's place on screen
    // plays a part.
    ButtonFor("日本語")->btnLanguage->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(manager().getCurrentLanguageCode(), "JA");
    // The choice must also reach the stored settings, in the same upper-case form that the list
    // uses.
    EXPECT_EQ(platform::Prefs().GetString("currentLangCode"), "JA");
    EXPECT_EQ(manager().GetLocalizedTextForTag("txt-resume"), "再開");
    EXPECT_TRUE(Checked("日本語"));
    EXPECT_FALSE(Checked("English"));
    // The old choice must get its plain white back, not just lose its mark.
    EXPECT_EQ(ButtonFor("English")->txtLanguageName->color, (engine::Color{1, 1, 1, 1}));

    // No entry has this code, so no button may stay marked, not even the one chosen before, and
    // the texts come from English again.
    manager().SetLanguage("xx");
    for (const Langauge& l : kEleven) EXPECT_FALSE(Checked(l.LanguageName)) << l.LanguageName;
    EXPECT_EQ(manager().GetLocalizedTextForTag("txt-resume"), "RESUME");
}

}  // namespace
