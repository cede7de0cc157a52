// The coins a video pays are seen arriving, through the real ad adapter over the simulated
// network: on the garage and on the lost screen (where the race's clock stands still) the
// counter counts up to the new balance and a "+5000" note rises from the button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopFixture.h"
#include "data/OrvGameData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GameManager.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

class VideoCoinsTest : public ::testing::Test {
  protected:
    testing_support::TempDir dir;

    // Watches a video from the button and follows counter until the count has settled: the
    // numbers it showed from the payment on, and how high the note rose.
    struct Arrival {
        std::vector<int> shown;
        std::string note;
        float noteRise = 0;
    };
    static Arrival WatchAVideo(GameSession& game, engine::Text* counter) {
        Arrival seen;
        OrvGameData& data = *OrvGameData::Instance();
        const int before = data.Coin();
        game.Tap("BtnVideoCoins");
        for (int frame = 0; frame < 60 * 10 && data.Coin() == before; ++frame) game.Frames(1);
        engine::GameObject* note = game.Element("NoteVideoCoins");
        if (!note) return seen;
        seen.note = note->Find("lblNote")->GetComponent<engine::Text>()->text;
        const float start = engine::RectTransform::Of(note)->anchoredPosition().y;
        for (int frame = 0; frame < 90; ++frame) {
            game.Frames(1);
            const int value = std::stoi(counter->text);
            if (seen.shown.empty() || seen.shown.back() != value) seen.shown.push_back(value);
            if (engine::GameObject* up = game.Element("NoteVideoCoins"))
                seen.noteRise = engine::RectTransform::Of(up)->anchoredPosition().y - start;
        }
        return seen;
    }

    static void ExpectACount(const Arrival& seen, int from, int to, const std::string& where) {
        EXPECT_EQ(seen.note, "+5000") << where;
        EXPECT_GT(seen.noteRise, 20) << where << ": the note rises";
        ASSERT_GE(seen.shown.size(), 4u) << where << ": counted up, not jumped";
        EXPECT_EQ(seen.shown.back(), to) << where;
        for (size_t i = 0; i < seen.shown.size(); ++i) {
            EXPECT_GT(seen.shown[i], i == 0 ? from - 1 : seen.shown[i - 1]) << where;
            EXPECT_LE(seen.shown[i], to) << where;
        }
    }
};

TEST_F(VideoCoinsTest, OnTheGarageTheCounterCountsUpToTheVideosCoins) {
    GameSession game(dir.path().string(), "Home", {1280, 720}, false);
    OrvGameData::Instance()->Coin(300);
    game.Seconds(3);  // the network configured and a video loaded
    auto* counter = game.Element("lblCoin")->GetComponent<engine::Text>();
    ExpectACount(WatchAVideo(game, counter), 300, 5300, "garage");
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 5300);
}

TEST_F(VideoCoinsTest, OnTheLostScreenTheRacesCounterCountsUpWhileTheClockStandsStill) {
    GameSession game(dir.path().string(), "Level0", {1280, 720}, false);
    game.Seconds(1);
    GameManager* race = GameManager::Instance();
    race->TotalFuel = 0.5f;  // a few ticks from dry: the run is lost
    game.Seconds(5);
    ASSERT_EQ(game.Stack().back(), "GameOver");
    game.Seconds(5);  // the paced interstitial came and closed by itself
    const int before = OrvGameData::Instance()->Coin();
    ExpectACount(WatchAVideo(game, race->CoinTXT.get()), before, before + 5000, "lost screen");
    EXPECT_EQ(game.engine.time().timeScale, 0) << "the race stays stopped";
}

}  // namespace
}  // namespace desktop_test
