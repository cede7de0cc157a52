/*
 * Checks how the player record and the app configuration are written as JSON text and read back. A
 * good text must give a record equal to the expected one, while a bad text gives an empty result
 * and a single log line. The refusal tests therefore create a log capture before the read and
 * count its lines afterwards. The tests share no state apart from the sample record, which is
 * built afresh on each call.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/OrvAppConfigurationData.h"
#include "data/OrvData.h"
#include "platform/log.h"

namespace {

// Gives each member a value other than its default, so a member lost in writing or reading makes
// the comparison fail.
OrvData Sample() {
    OrvData d;
    d.carUnlockedList = std::vector<int>{0, 3};
    d.stageUnlockedList = std::vector<int>{0};
    // 666 is a whole number that must still be written with a point, and 0.1f has no exact binary
    // form, so it shows whether the short text is kept.
    d.maxDistanceDic = OrderedDictionary<float>{{"MAX_0_0", 666}, {"MAX_3_0", 0.1f}};
    d.levelInStageDic = OrderedDictionary<int>{{"LEVEL_STAGE_0", 2}};
    d.tuneCarDic = OrderedDictionary<int>{{"engine3", 1}};
    d.gamePlayCounter = 12;
    d.coins = 500;
    d.nitro = 2;
    return d;
}

TEST(OrvDataJson, RoundTripKeepsMemberOrderAndWritesFloatsWithAPoint) {
    const std::string text = Sample().ToJsonText();
    // The whole text is compared, so member order counts too. The float 0.1f must appear as 0.1
    // and not as the longer digits it has when widened to double.
    EXPECT_EQ(text, R"({"carUnlockedList":[0,3],"stageUnlockedList":[0],)"
                    R"("maxDistanceDic":{"MAX_0_0":666.0,"MAX_3_0":0.1},)"
                    R"("levelInStageDic":{"LEVEL_STAGE_0":2},"tuneCarDic":{"engine3":1},)"
                    R"("gamePlayCounter":12,"coins":500,"nitro":2})");
    EXPECT_EQ(OrvData::FromJsonText(text), Sample());

    // A record made by the default constructor has no lists or maps: null, and back again.
    const std::string empty = OrvData{}.ToJsonText();
    EXPECT_EQ(
        empty,
        R"({"carUnlockedList":null,"stageUnlockedList":null,"maxDistanceDic":null,)"
        R"("levelInStageDic":null,"tuneCarDic":null,"gamePlayCounter":0,"coins":0,"nitro":0})");
    // Null must come back as an absent list or map, not as an empty one, or the records would
    // differ.
    EXPECT_EQ(OrvData::FromJsonText(empty), OrvData{});
}

TEST(OrvDataJson, ReadingIgnoresUnknownMembersAndMatchesNamesIgnoringCase) {
    auto data = OrvData::FromJsonText(
        R"({"COINS":5,"extra":{"x":[1,2]},"gameplaycounter":3,"CarUnlockedList":[0,1],)"
        R"("MaxDistanceDic":{"MAX_0_0":12}, "nitro":12.0})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->coins, 5);
    EXPECT_EQ(data->gamePlayCounter, 3);
    // 12.0 is accepted for an integer because its fraction is zero; 1.5 is refused in the test of
    // mistyped records.
    EXPECT_EQ(data->nitro, 12);
    EXPECT_EQ(data->carUnlockedList, (std::vector<int>{0, 1}));
    EXPECT_EQ(data->maxDistanceDic, (OrderedDictionary<float>{{"MAX_0_0", 12}}));
    EXPECT_FALSE(data->stageUnlockedList);  // absent stays as the constructor left it
    EXPECT_FALSE(data->tuneCarDic);

    // An exact name wins over one that differs only in case, wherever it stands.
    EXPECT_EQ(OrvData::FromJsonText(R"({"Coins":1,"coins":2})")->coins, 2);
    // Together with the line above this puts the exact name last and then first, so neither "first
    // wins" nor "last wins" would pass both.
    EXPECT_EQ(OrvData::FromJsonText(R"({"coins":2,"COINS":1})")->coins, 2);

    // The same from a document of the unordered kind.
    auto doc = nlohmann::json::parse(Sample().ToJsonText());
    // nlohmann::json sorts its keys, so the order of the text is lost here. The sample's two
    // distance keys are already in sorted order, so the maps still match.
    EXPECT_EQ(OrvData::FromJson(doc), Sample());
}

TEST(OrvDataJson, MalformedOrMistypedRecordsAreRefusedWithOneLine) {
    // The texts cover broken syntax, valid JSON that is not an object, and members of the wrong
    // type or range. 3000000000 is above the 32-bit integer limit of 2147483647, and 1e300 is
    // above the largest float, about 3.4e38.
    const std::vector<std::string> texts = {
        "",
        "{",
        R"({"coins":5,})",
        "null",
        "[1,2]",
        R"({"coins":"5"})",
        R"({"coins":1.5})",
        R"({"coins":3000000000})",
        R"({"gamePlayCounter":null})",
        R"({"nitro":true})",
        R"({"carUnlockedList":[1,"a"]})",
        R"({"stageUnlockedList":{"0":1}})",
        R"({"maxDistanceDic":{"MAX_0_0":"far"}})",
        R"({"maxDistanceDic":{"MAX_0_0":1e300}})",
        R"({"tuneCarDic":[1]})",
        R"({"levelInStageDic":{"LEVEL_STAGE_0":0.5}})",
        "{\"tuneCarDic\":{\"engine0\xFF\":1}}",  // not UTF-8: refused where it enters
    };
    for (const std::string& text : texts) {
        // A new capture for each text starts the counts at zero, so a failure belongs to the text
        // printed with it.
        platform::LogCapture log;
        EXPECT_FALSE(OrvData::FromJsonText(text)) << text;
        EXPECT_EQ(log.Count("OrvData: cannot read the record: "), 1) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
}

// 100,000 nested arrays (200 KB) once overflowed the stack; deep texts are refused up front.
TEST(OrvDataJson, TextsNestedTooDeepAreRefusedWithOneLine) {
    // nested(3) gives "[[[]]]".
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The second text is a readable record apart from an unknown member: 40 arrays inside the
    // object make 41 levels, so even members that are otherwise ignored count towards the depth.
    // The third opens its braces after a string full of brackets has closed.
    for (const std::string& text : {nested(100000), R"({"coins":1,"extra":)" + nested(40) + "}",
                                    R"({"coins":1,"note":"[[[["})" + std::string(100000, '{')}) {
        platform::LogCapture log;
        EXPECT_FALSE(OrvData::FromJsonText(text));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    platform::LogCapture log;
    EXPECT_FALSE(OrvData::FromJsonText(nested(100000)));
    EXPECT_TRUE(log.Contains("nests deeper than 32 levels"));
    // Brackets inside strings do not count; a record with a modest extra member still reads.
    auto ok = OrvData::FromJsonText(
        R"({"coins":7,"note":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[","extra":)" + nested(30) +
        "}");
    // The 30 arrays inside the object make 31 levels, just within the limit of 32.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->coins, 7);
}

TEST(OrvAppConfigurationJson, AbsentMembersKeepTheDefaultsAndWrongTypesAreRefused) {
    const OrvAppConfigurationData defaults;
    // The expected keys are the exact names in the stored format, including the spelling
    // "Dialplay"; a change to one alters the written text.
    EXPECT_EQ(
        defaults.ToJson().dump(),
        R"({"isBannerEnabled":true,"isEnabledInterstitialHomeScreen":false,)"
        R"("isEnabledInterstitialMapScreen":false,"isEnabledInterstitialGameOver":true,)"
        R"("numArriveHomeBeforeDisplayInterstitial":1,"numArriveMapBeforeDisplayInterstitial":1,)"
        R"("numArriveGameOverBeforeDialplayInterstitial":1})");

    auto config = OrvAppConfigurationData::FromJsonText(
        R"({"isBannerEnabled":false,"NUMARRIVEHOMEBEFOREDISPLAYINTERSTITIAL":3,"other":1})");
    ASSERT_TRUE(config);
    // Starts from the defaults and changes the two members named in the text, so the comparison
    // also proves that the absent ones kept theirs.
    OrvAppConfigurationData expected;
    expected.isBannerEnabled = false;
    expected.numArriveHomeBeforeDisplayInterstitial = 3;
    EXPECT_EQ(*config, expected);

    platform::LogCapture log;
    EXPECT_FALSE(OrvAppConfigurationData::FromJsonText(R"({"isBannerEnabled":1})"));
    EXPECT_FALSE(OrvAppConfigurationData::FromJsonText("<html>"));
    // One capture spans both reads, hence two lines: a number is not taken for a boolean, and
    // "<html>" is not JSON at all.
    EXPECT_EQ(log.Count("OrvAppConfigurationData: cannot read the record: "), 2);
}

}  // namespace
