#include "LocalizationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationExtention.h"
#include "screens/localization/LocalizedText.h"

using testing_support::LocalizationFixture;
using testing_support::Resources;

namespace {

class LocalizedTextTest : public LocalizationFixture {
  protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteLanguageFile("strings-en", Resources(R"(
  <string name="txt-go" text="Go"/>
  <string name="txt-stop" text="Stop"/>
  <string name="share" text="Play [game]: [link] - [link]"/>)"));
        WriteLanguageFile("strings-fr", Resources(R"(
  <string name="txt-go" text="Allez"/>
  <string name="txt-stop" text="Stop"/>
  <string name="share" text="Jouez à [game] : [link]"/>)"));
    }

    /// A label showing "Template" with a LocalizedText for tag, built the way templates are.
    engine::Text* Label(const std::string& tag) {
        engine.BeginBuild();
        engine::GameObject* object = engine.CreateObject("lblCaption");
        object->AddComponent<LocalizedText>()->txtTag = tag;
        engine::Text* text = object->AddComponent<engine::Text>();
        text->text = "Template";
        engine.EndBuild();
        return text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

TEST_F(LocalizedTextTest, ShowsItsTagAndFollowsEveryLanguageChange) {
    engine::Text* label = Label("txt-go");
    EXPECT_EQ(label->text, "Go") << "refreshed when enabled";
    manager().SetLanguage("fr");
    EXPECT_EQ(label->text, "Allez");

    label->gameObject()->SetActive(false);
    manager().SetLanguage("en");
    EXPECT_EQ(label->text, "Allez") << "a disabled label is not subscribed";
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "Go") << "refreshed when enabled again";
}

TEST_F(LocalizedTextTest, RefreshesOnceMoreShortlyAfterBeingEnabled) {
    engine::Text* label = Label("txt-go");
    label->text = "written over by a screen's set-up";
    Frames(2);
    EXPECT_EQ(label->text, "Go");
    label->text = "written later";
    Frames(10);
    EXPECT_EQ(label->text, "written later") << "only one delayed refresh";
}

TEST_F(LocalizedTextTest, BlankTagKeepsTheTemplateTextAndAMissingTagEmptiesIt) {
    engine::Text* blank = Label(" \t ");
    engine::Text* missing = Label("txt-missing");
    manager().SetLanguage("fr");
    Frames(2);
    EXPECT_EQ(blank->text, "Template");
    EXPECT_EQ(missing->text, "");
}

TEST_F(LocalizedTextTest, ExtentionLooksUpReplacesAndRetags) {
    engine::Text* label = Label("txt-go");
    LocalizationExtention::SetLocalizedTextForTag(
        label, "share", {{"[link]", "https://x/?q=[link]"}, {"[game]", "Hill Dash"}, {"", "?"}});
    EXPECT_EQ(label->text, "Play Hill Dash: https://x/?q=[link] - https://x/?q=[link]")
        << "each placeholder replaced everywhere, in list order, replacements left as they are";

    LocalizationExtention::SetTag(label, "txt-stop");
    EXPECT_EQ(label->text, "Stop");
    manager().SetLanguage("fr");
    EXPECT_EQ(label->text, "Stop") << "the new tag is the one that follows the language";
    LocalizationExtention::SetTag(label->gameObject(), "txt-go");
    EXPECT_EQ(label->text, "Allez");

    engine::GameObject* plain = engine.CreateObject("lblPlain");
    engine::Text* text = plain->AddComponent<engine::Text>();
    LocalizationExtention::SetTag(text, "txt-go");
    EXPECT_EQ(text->text, "") << "SetTag does nothing without a LocalizedText";
    LocalizationExtention::SetLocalizedTextForTag(plain, "txt-go");
    EXPECT_EQ(text->text, "Allez");
    LocalizationExtention::SetText(plain, "42m");
    EXPECT_EQ(text->text, "42m");

    engine::GameObject* bare = engine.CreateObject("NoText");
    LocalizationExtention::SetLocalizedTextForTag(bare, "txt-go");
    LocalizationExtention::SetText(bare, "x");
    LocalizationExtention::SetTag(bare, "txt-go");
    EXPECT_EQ(bare->GetComponent<engine::Text>(), nullptr);
}

}  // namespace
