#include <filesystem>

#include "LocalizationFixture.h"
#include "platform/log.h"
#include "support/HostileFiles.h"

using testing_support::LocalizationFixture;
using testing_support::Resources;
using testing_support::ScopedEnv;

namespace {

using testing_support::ChildEnd;
using testing_support::HostileCases;
using testing_support::MakeHostile;
using testing_support::NameOf;
using testing_support::PeakMegabytes;
using testing_support::RunInChild;

TEST(SystemLanguage, LocaleToNameToCode) {
    struct Case {
        const char* locale;
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "French", "FR"},
        {"pt-BR", "Portuguese", "PT"},
        {"de:en", "German", "DE"},
        {"ja_JP", "Japanese", "JA"},
        {"sv_SE.UTF-8", "Swedish", "SV"},
        {"tr", "Turkish", "TR"},
        {"zh_CN.UTF-8", "Chinese", "EN"},
        {"C", "Unknown", "EN"},
        {"", "Unknown", "EN"},
        {"nl_NL@euro", "Dutch", "EN"},
    };
    for (const Case& c : cases) {
        const std::string name = platform::Device::LanguageNameForCode(c.locale);
        EXPECT_EQ(name, c.name) << c.locale;
        EXPECT_EQ(LocalizationManager::LanguageCodeForName(name), c.code) << c.locale;
    }
}

TEST(SystemLanguage, FirstWordOfTheTableInTheNameWins) {
    EXPECT_EQ(LocalizationManager::LanguageCodeForName("Swiss German"), "DE");
    EXPECT_EQ(LocalizationManager::LanguageCodeForName("French (English keyboard)"), "EN");
    EXPECT_EQ(LocalizationManager::LanguageCodeForName("french"), "EN") << "words match exactly";
}

TEST(SystemLanguage, LocaleVariablesCountInThePosixOrder) {
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* name;
    };
    const Case cases[] = {
        {"", "ja_JP.UTF-8", "", "de_DE.UTF-8", "Japanese"},  // LC_ALL before LANG
        {"", "", "sv_SE.UTF-8", "de_DE.UTF-8", "Swedish"},   // LC_MESSAGES before LANG
        {"tr:en", "ja_JP.UTF-8", "", "", "Turkish"},         // LANGUAGE first of all
        {"fr", "C", "", "de_DE.UTF-8", "Unknown"},           // the C locale turns LANGUAGE off
        {"ru_RU", "", "", "", "Russian"},
        {"", "", "", "it_IT.UTF-8", "Italian"},
    };
    for (const Case& c : cases) {
        ScopedEnv language("LANGUAGE", c.language);
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(platform::Device::SystemLanguageName(), c.name)
            << c.language << "|" << c.all << "|" << c.messages << "|" << c.lang;
    }
    platform::SystemLanguageOverride forced("Korean");
    EXPECT_EQ(LocalizationManager::GetSystemLanguageCode(), "KO");
}

TEST_F(LocalizationFixture, FreshInstallFollowsTheSystemLanguageAndStoresNothing) {
    struct Case {
        const char* systemLanguage;
        const char* code;
        const char* resume;  // the shipped text of "txt-resume"
    };
    const Case cases[] = {
        {"French", "FR", "REPRENDRE"}, {"Chinese", "EN", "RESUME"}, {"Japanese", "JA", "再開"},
        {"Russian", "RU", "ДАЛЬШЕ"},   {"Dutch", "EN", "RESUME"},  // a language the game does not
                                                                   // offer
    };
    for (const Case& c : cases) {
        SystemLanguage(c.systemLanguage);
        ReloadScene();
        EXPECT_EQ(manager().currentLangCode, c.code) << c.systemLanguage;
        EXPECT_EQ(Text("txt-resume"), c.resume) << c.systemLanguage;
    }
    EXPECT_FALSE(platform::Prefs().HasKey("currentLangCode"));
    EXPECT_TRUE(announced.empty()) << "choosing at start announces nothing";
}

TEST_F(LocalizationFixture, SetLanguageStoresAndAnnouncesTheCodeAsAsked) {
    SystemLanguage("French");
    manager().SetLanguage("xx");
    EXPECT_EQ(Text("txt-resume"), "RESUME") << "no file for xx: English stands in";
    EXPECT_EQ(manager().getCurrentLanguageCode(), "xx");
    EXPECT_EQ(platform::Prefs().GetString("currentLangCode"), "xx");
    EXPECT_EQ(announced, std::vector<std::string>{"xx"});

    manager().SetLanguage("DE");
    EXPECT_EQ(Text("txt-resume"), "WEITER");
    ReloadScene();
    EXPECT_EQ(manager().currentLangCode, "DE") << "the stored choice beats the system language";
    EXPECT_EQ(Text("txt-resume"), "WEITER");
    EXPECT_EQ(announced, (std::vector<std::string>{"xx", "DE"}));
}

TEST_F(LocalizationFixture, StoredChoiceOfAnotherTypeReadsAsTheDefaultCode) {
    platform::Prefs().SetInt("currentLangCode", 3);
    SystemLanguage("German");
    EXPECT_EQ(manager().currentLangCode, "en");
    EXPECT_EQ(Text("txt-resume"), "RESUME");
}

TEST_F(LocalizationFixture, LookUpRules) {
    WriteLanguageFile("strings-en", Resources(R"(
  <string text="an entry without a name"/>
  <group>
    <string name="dup" text="nested, but first in the file"/>
    <string name="deep" text="found below a group"/>
  </group>
  <string name="dup" text="second"/>
  <string name="no-text"/>
  <string name=" padded " text="padded tag"/>
  <other name="other" text="not a string element"/>
  <string name="escaped" text="say &quot;hi&quot;&#10;bye &amp; go"/>
  <string name="" text="empty name"/>)"));
    struct Case {
        const char* tag;
        const char* text;
    };
    const Case cases[] = {
        {"dup", "nested, but first in the file"},
        {"deep", "found below a group"},
        {"no-text", ""},
        {"missing", ""},
        {"Dup", ""},
        {" padded ", "padded tag"},
        {"padded", ""},
        {"other", ""},
        {"escaped", "say \"hi\"\nbye & go"},
        {"", "empty name"},  // the entry without a name, earlier in the file, never matches
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.tag), c.text) << "tag '" << c.tag << "'";
}

TEST_F(LocalizationFixture, UnusableLanguageFileFallsBackToEnglishWithOneLogLine) {
    struct Case {
        const char* what;
        std::string content;  // empty: a folder stands where the file should be
        bool logged;
    };
    const Case cases[] = {
        {"not well-formed", "<Resources><string name=\"txt-go\" text=\"Allez\">", true},
        {"wrong root", "<Strings><string name=\"txt-go\" text=\"Allez\"/></Strings>", true},
        {"not XML at all", "\x89PNG\r\n\x1a\n", true},
        {"not a file", "", false},
    };
    for (const Case& c : cases) {
        const auto lang = OwnAssets();
        std::filesystem::remove_all(lang);
        std::filesystem::create_directories(lang);
        WriteLanguageFile("strings-en", Resources(R"(<string name="txt-go" text="Go"/>)"));
        if (c.content.empty()) {
            std::filesystem::create_directories(lang / "strings-fr.xml");
        } else {
            WriteLanguageFile("strings-fr", c.content);
        }
        SystemLanguage("French");
        platform::LogCapture log;
        ReloadScene();
        EXPECT_EQ(manager().currentLangCode, "FR") << c.what;
        EXPECT_EQ(Text("txt-go"), "Go") << c.what;
        EXPECT_EQ(log.Count("Localization: strings-fr"), c.logged ? 1 : 0) << c.what;
        EXPECT_EQ(log.Count("Localization:"), c.logged ? 1 : 0) << c.what;
    }
}

// A FIFO or a device under a language file's name must not hold the start, nor a huge file
// take its memory: English answers instead.
TEST_F(LocalizationFixture, ALanguageFileThatIsNoFileFallsBackAtOnce) {
    for (const auto& hostile : HostileCases()) {
        WriteLanguageFile("strings-en", Resources(R"(<string name="txt-go" text="Go"/>)"));
        MakeHostile((OwnAssets() / "strings-fr.xml").string(), hostile.kind);
        SystemLanguage("French");
        const ChildEnd end = RunInChild([&] {
            const long before = PeakMegabytes();
            ReloadScene();
            return Text("txt-go") == "Go" && PeakMegabytes() - before < 32;
        });
        EXPECT_EQ(end, ChildEnd::Returned) << hostile.name << ": " << NameOf(end);
    }
}

TEST_F(LocalizationFixture, WithoutAUsableEnglishFileTextsAreEmpty) {
    WriteLanguageFile("strings-fr", "<Resources>");
    WriteLanguageFile("strings-en", "<Resources><string name=\"txt-go\" text=\"Go\"></Resources>");
    SystemLanguage("French");
    platform::LogCapture log;
    EXPECT_EQ(Text("txt-go"), "");
    EXPECT_FALSE(manager().xEleRoot);
    EXPECT_EQ(log.Count("Localization: strings-fr"), 1);
    EXPECT_EQ(log.Count("Localization: strings-en"), 1);

    std::filesystem::remove(OwnAssets() / "strings-en.xml");
    manager().SetLanguage("en");
    EXPECT_EQ(Text("txt-go"), "");
    EXPECT_EQ(platform::Prefs().GetString("currentLangCode"), "en") << "the choice is still kept";
}

TEST_F(LocalizationFixture, ParsedFilesAreSharedAcrossScenesUntilTheFileChanges) {
    WriteLanguageFile("strings-en", Resources(R"(<string name="txt-go" text="Go"/>)"));
    const pugi::xml_document* first = manager().xDocLocalizedText.get();
    ReloadScene();
    EXPECT_EQ(manager().xDocLocalizedText.get(), first) << "a scene load reuses the parsed file";

    WriteLanguageFile("strings-en", Resources(R"(<string name="txt-go" text="Go on"/>)"));
    ReloadScene();
    EXPECT_EQ(Text("txt-go"), "Go on") << "a changed file is read again";
}

TEST_F(LocalizationFixture, CodesThatAreNotPlainNamesNameNoFile) {
    WriteLanguageFile("strings-en", Resources(R"(<string name="txt-go" text="Go"/>)"));
    WriteLanguageFile("strings-de", Resources(R"(<string name="txt-go" text="Los"/>)"));
    manager().SetLanguage("../lang/strings-de");
    EXPECT_EQ(Text("txt-go"), "Go");
    manager().SetLanguage("De");
    EXPECT_EQ(Text("txt-go"), "Los") << "the code is used in lower case";
}

}  // namespace
