// Two checks over every screen of the game: each label takes its text from the language files
// (it changes with the language, or it shows a text the file gives), and each label fits its
// box in each of the eleven languages, with its words whole, set in fonts that have all its
// characters.
#include <string>

#include "ScreenWalk.h"

using testing_support::FileTexts;
using testing_support::kLanguageCodes;
using testing_support::ScreenWalk;
using testing_support::SeenScreens;

namespace {

// True when text has something to translate: numbers, signs and the metre unit do not count.
bool HasWords(const std::string& text) {
    // Keeps the letters and turns what follows the first of them into blanks, dropping anything
    // before it: "1234m" becomes "m", and "Air Time\n+50" becomes "Air Time" with blanks behind.
    std::string rest;
    for (char c : text) {
        // isalpha is undefined for negative values, which a plain char can hold for the bytes of
        // UTF-8 text. Bytes from 0x80 up count as letters, so Japanese or Cyrillic text has words.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalpha(u)) rest += c;
        if (!rest.empty() && !(u >= 0x80 || std::isalpha(u))) rest += ' ';
    }
    // Erases the unit only where it stands alone, one per pass. The loop stops at the first m
    // inside a longer word, which does no harm: that word stays in rest and makes the answer true
    // anyway.
    for (const char* unit : {"m", "M"})
        for (size_t at; (at = rest.find(unit)) != std::string::npos &&
                        (at + 1 == rest.size() || rest[at + 1] == ' ') &&
                        (at == 0 || rest[at - 1] == ' ');)
            rest.erase(at, 1);
    return rest.find_first_not_of(' ') != std::string::npos;
}

TEST_F(ScreenWalk, EveryLabelFollowsTheLanguage) {
    // If the file fails to load this set stays empty, and each tagged label is then reported
    // below.
    const std::set<std::string> englishTags = [] {
        std::set<std::string> tags;
        pugi::xml_document doc;
        doc.load_file((std::string(HD_SOURCE_DIR) + "/assets/lang/strings-en.xml").c_str());
        for (const pugi::xpath_node& hit : doc.select_nodes("//string"))
            tags.insert(hit.node().attribute("name").value());
        return tags;
    }();
    // The texts of the Russian file, to excuse a label that reads the same in both languages
    // because the file itself says so.
    const std::set<std::string> russian = FileTexts("RU");
    const SeenScreens english = Walk("EN");
    const SeenScreens other = Walk("RU");
    int labels = 0;
    for (const auto& [screen, seen] : other) {
        for (const auto& [path, label] : seen) {
            ++labels;
            const std::string where = screen + ": " + path + " '" + label.text + "'";
            if (!label.tag.empty()) {
                EXPECT_TRUE(englishTags.contains(label.tag)) << where << " has a tag no file has";
                EXPECT_FALSE(label.text.empty()) << where << " shows nothing";
            }
            // The tag checks above hold for labels marked untranslated too; only the comparison of
            // the two languages skips them.
            if (label.untranslated || !HasWords(label.text)) continue;
            // A label seen in only one of the two walks has no counterpart to compare with, so it
            // is passed over.
            auto before = english.find(screen);
            if (before == english.end() || !before->second.contains(path)) continue;
            // Unchanged words fail only if no Russian entry equals the whole label text; an entry
            // that is merely part of it does not excuse it.
            const bool unchanged = before->second.at(path).text == label.text;
            EXPECT_FALSE(unchanged && !russian.contains(label.text))
                << where << " shows the same words in English and Russian: give it a tag";
        }
    }
    // With nothing collected the loops above would pass without checking a thing.
    EXPECT_GT(labels, 40) << "the walk reached the screens";
    // Walk stores an empty entry for a screen that did not open, so finding the name is not
    // enough: it must hold labels.
    for (const char* screen :
         {"Loading", "Home", "Home/Records", "Level0", "Level0/Settings", "Level0/SelectLanguage",
          "Level0/Paused", "Level0/GameOver", "Level0/MessageDialog"})
        EXPECT_TRUE(other.contains(screen) && !other.at(screen).empty()) << screen;
}

TEST_F(ScreenWalk, EveryLabelFitsItsBoxInEveryLanguage) {
    // Checked before the eleven walks, because sizes and missing characters found without these
    // fonts would say nothing about the layout.
    ASSERT_TRUE(fonts().hasFont()) << "DejaVu Sans is missing: run scripts/install-deps";
    ASSERT_TRUE(fonts().hasCjkFont()) << "Noto Sans CJK is missing: run scripts/install-deps";
    constexpr float kSlack = 0.5f;  // canvas units: measurements are whole pixels
    for (const char* code : kLanguageCodes) {
        for (const auto& [screen, seen] : Walk(code)) {
            for (const auto& [path, label] : seen) {
                const std::string where =
                    std::string(code) + " " + screen + ": " + path + " '" + label.text + "'";
                // A box 100 wide takes a text of 100.5 but not one of 100.6.
                EXPECT_LE(label.fit.size.x, label.box.x + kSlack) << where << " is too wide";
                EXPECT_LE(label.fit.size.y, label.box.y + kSlack) << where << " is too tall";
                // A text can meet the size limits because it was shortened or split to do so,
                // hence these two checks besides the measurements.
                EXPECT_FALSE(label.fit.abbreviated) << where << " had to be cut short";
                EXPECT_FALSE(label.fit.wordBroken) << where << " breaks a word between letters";
                // The characters are looked up in the text as it was fitted, not in the label's
                // raw text.
                EXPECT_TRUE(label.missing.empty()) << where << " has characters no font draws";
            }
        }
    }
}

TEST(LabelWords, NumbersAndTheMetreAreNotWords) {
    // "Mondbasis" begins with the unit's letter but keeps it, as another letter follows; "12 m"
    // loses its only letter and has no words left.
    const std::pair<const char*, bool> cases[] = {
        {"0M", false},   {"1234m", false},        {"12 m", false},     {"+50", false},
        {"SPEED", true}, {"Air Time\n+50", true}, {"Mondbasis", true}, {"日本語", true},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(HasWords(text), words) << text;
}

}  // namespace
