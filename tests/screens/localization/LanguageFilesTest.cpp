// Checks the shipped language files against the English one, which every look-up falls
// back on: same tags, nothing empty, the same placeholders, no tag given twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace {

using Entries = std::map<std::string, std::string>;

// Points into the source tree through a path given at compile time, so the result does not depend
// on the working directory.
const std::filesystem::path kLangDir = std::filesystem::path(HD_SOURCE_DIR) / "assets" / "lang";

// Turns one language file into a map from tag to text. Its checks record a failure but do not stop
// the test, so a caller may get an empty or partial map back. A missing attribute reads as an
// empty string, so an entry without text shows up later as an empty one.
Entries ReadEntries(const std::filesystem::path& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    EXPECT_TRUE(parsed) << file << ": " << parsed.description() << " at byte " << parsed.offset;
    pugi::xml_node root = doc.child("Resources");
    EXPECT_TRUE(root) << file << " has no Resources root";
    Entries entries;
    // The leading dots and slashes find string elements at any depth below the root, not just its
    // direct children.
    for (const pugi::xpath_node& hit : root.select_nodes(".//string")) {
        const std::string name = hit.node().attribute("name").value();
        // emplace keeps the first text for a tag and returns false for a repeat, which is how
        // duplicates are noticed.
        EXPECT_TRUE(entries.emplace(name, hit.node().attribute("text").value()).second)
            << file.filename() << ": " << name << " given twice";
    }
    return entries;
}

// The "[word]" placeholders code replaces ("[link]").
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    // The search goes on one character after the last opening bracket, not after the closing one.
    // In "[[link]" the first try gives "[link", which is refused, and the second finds "[link]".
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        // With no closing bracket after this point, a later opening bracket cannot have one
        // either.
        if (close == std::string::npos) break;
        const std::string word = text.substr(open + 1, close - open - 1);
        // all_of is true for an empty range, so "[]" needs its own test. "[Link]" is refused for
        // its capital.
        if (!word.empty() && std::all_of(word.begin(), word.end(),
                                         [](unsigned char c) { return c >= 'a' && c <= 'z'; })) {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    // Being a set, the result ignores order and repeats: a translation may move "[link]" or use it
    // twice.
    return found;
}

TEST(LanguageFiles, EveryShippedFileCarriesEveryEnglishTag) {
    const Entries english = ReadEntries(kLangDir / "strings-en.xml");
    // Stops here because an empty English map would give the tag loop below nothing to compare.
    ASSERT_FALSE(english.empty());
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLangDir)) {
        const std::filesystem::path file = entry.path();
        if (file.extension() != ".xml" || file.filename() == "strings-en.xml") continue;
        ++others;
        const Entries translated = ReadEntries(file);
        for (const auto& [tag, text] : english) {
            auto it = translated.find(tag);
            if (it == translated.end()) {
                // Moves on to the next tag, so one run lists all the missing ones and the end
                // iterator is not dereferenced below.
                ADD_FAILURE() << file.filename() << " lacks " << tag;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << file.filename() << ": " << tag << " is empty";
            EXPECT_EQ(Placeholders(it->second), Placeholders(text))
                << file.filename() << ": " << tag << " changes its placeholders";
        }
        // The other direction: catches a tag that is left over or misspelt in a translation.
        for (const auto& [tag, text] : translated) {
            EXPECT_TRUE(english.count(tag)) << file.filename() << ": " << tag << " is not English";
        }
    }
    // Together with the ten names below, this count fixes the exact set: an extra file fails here
    // and a renamed one fails there.
    EXPECT_EQ(others, 10) << "the ten languages beside English the game offers";
    for (const char* code : {"fr", "de", "it", "ja", "ko", "pt", "ru", "es", "sv", "tr"})
        EXPECT_TRUE(std::filesystem::exists(kLangDir / ("strings-" + std::string(code) + ".xml")))
            << code;
}

TEST(LanguageFiles, EnglishHasTheTextsTheGameAsksFor) {
    const Entries english = ReadEntries(kLangDir / "strings-en.xml");
    for (const char* tag : {"txt-air",
                            "txt-flip",
                            "txt-flip-back",
                            "txt-level",
                            "txt-complete",
                            "txt-reach",
                            "txt-bonus",
                            "txt-ok",
                            "txt-no-internet",
                            "txt-no-space",
                            "txtTitle",
                            "txt-tune-amount",
                            "txt-get-coin",
                            "txt-confirm-buy-car",
                            "txt-confirm-buy-stage",
                            "rate_send",
                            "rate_cancel",
                            "rate_feedback_on_game",
                            "rate_sharemail_subject",
                            "rate_shareemail_body",
                            "rate_text_feeling_on_star5",
                            "rate_feedback_descript_on_star4"}) {
        auto it = english.find(tag);
        // Must stop the test, since the next line dereferences the iterator.
        ASSERT_NE(it, english.end()) << tag;
        EXPECT_FALSE(it->second.empty()) << tag;
    }
    // at() would throw for a missing tag, but both tags used here were in the list just checked.
    EXPECT_EQ(english.at("txtTitle"), "Hill Dash");
    EXPECT_EQ(Placeholders(english.at("rate_shareemail_body")), std::set<std::string>{"[link]"});
}

}  // namespace
