// The Facebook toolbox no screen calls yet, lightly: permissions, the friends list, sharing, the
// picture cache's names and files, and the circle crop.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Texture.h"
#include "online/FacebookLoginDialog.h"
#include "online/accounts/AccountsFixture.h"

namespace {

using accounts::AccountsTest;

// Drives OrvFacebookService on the simulated platform that AccountsTest sets up. A request returns
// at once and its answer comes through a callback while run->Step moves simulated time on, so a
// test makes the call, steps, and then looks at the local the callback filled. LoggedIn brings the
// service to the logged-in state the friends, sharing and picture tests begin from. The circle
// crop is a static function on a plain texture and needs no running game, so it is tested without
// the fixture.
class ToolboxTest : public AccountsTest {
  protected:
    OrvFacebookService& LoggedIn() {
        Start();
        // The platform has to finish initialising before the login; 0.6 s outlasts the 0.5 s that
        // SimConfig gives it by default.
        run->Step(0.6);
        run->facebook().PerformLogin();
        run->Step(1);
        return run->facebook();
    }
};

TEST_F(ToolboxTest, PermissionsFriendsAndSharing) {
    OrvFacebookService& facebook = LoggedIn();
    EXPECT_FALSE(facebook.ContainsPermission(OrvFacebookService::USER_FRIENDS_PERMISSION));
    bool granted = false;
    facebook.PerformRequestUserFriendsPermission(
        [&](const OrvFacebookResult& r) { granted = r.IsSuccessful; });
    run->Step(1);
    EXPECT_TRUE(granted);
    EXPECT_TRUE(facebook.ContainsPermission("user_friends"));
    facebook.ShowAllPermisstion();
    EXPECT_EQ(log.Count("perm : "), 2);

    // The optional tells "no answer yet" from "an empty list": the assertion below fails if the
    // callback did not run, and it guards the dereference after it.
    std::optional<std::vector<OrvFacebookFriendsUser>> friends;
    facebook.GetAllFriendsWithoutPublicPermission([&](auto list) { friends = list; });
    run->Step(0.5);
    ASSERT_TRUE(friends);
    EXPECT_TRUE(friends->empty());

    std::optional<bool> shared;
    facebook.ShareLink("Hill Dash", "I drove 1000 m", [&](bool ok) { shared = ok; });
    run->Step(1);
    EXPECT_EQ(shared, true);
    EXPECT_EQ(log.Count("ShareLink success!"), 1);
}

TEST_F(ToolboxTest, PictureCacheNamesFilesAndClearing) {
    // A slash in a picture's name would mean a folder on disk, so it is swapped for a percent sign
    // and the name stays one file name.
    EXPECT_EQ(FacebookProfileCache::ImportUrl("profileRound/12/a"), "profileRound%12%a");
    EXPECT_EQ(FacebookProfileCache::ExportUrl("profileRound%12%a"), "profileRound/12/a");
    OrvFacebookService& facebook = LoggedIn();
    EXPECT_EQ(facebook.LoadImage("profileRound12"), nullptr);
    // Two different pixels, so a swapped order or a lossy file format would show when the picture
    // is read back.
    const engine::Texture picture(2, 1, {0xff0000ffu, 0x00ff0080u});
    facebook.SaveImage(picture, "profileRound12");
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/FacebookProfile/profileRound12"));
    auto loaded = facebook.LoadImage("profileRound12");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixels(), picture.pixels());
    facebook.ClearProfilesImageCatch();
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/FacebookProfile"));
}

TEST(CropImageInCircleTest, KeepsTheInscribedCircleOfTheBottomLeftSquare) {
    // 4 wide, 5 tall: the square is the bottom four rows; each pixel's value names its place.
    std::vector<uint32_t> pixels;
    // The top byte holds the row and the low byte the column, both counted from 1, so no source
    // pixel is 0 and a 0 in the crop means "cut away".
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) pixels.push_back(0x01000000u * (row + 1) + col + 1);
    const auto crop = OrvFacebookService::CropImageInCircle(engine::Texture(4, 5, pixels));
    ASSERT_EQ(crop->width(), 4);
    ASSERT_EQ(crop->height(), 4);
    auto at = [&](int row, int col) { return crop->pixels()[row * 4 + col]; };  // rows top down
    // Radius 2 around (2, 2) counted from the bottom left: the bottom row keeps only column 2,
    // the top row (3 up) keeps columns 1 to 3.
    EXPECT_EQ(at(3, 1), 0u);
    // Column 2, 0 up is 0 across and 2 down from the centre: 0 + 4 = 4, the radius squared, so it
    // is kept. Column 1 gives 1 + 4 = 5 and is cut. The value is source row 4, column 2, hence 5
    // and 3.
    EXPECT_EQ(at(3, 2), 0x05000003u);
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(0, 1), 0x02000002u) << "the top of the square is the source's second row";
    EXPECT_EQ(at(1, 0), 0x03000001u) << "(2 up, column 0) lies on the circle";
}

TEST_F(ToolboxTest, TheWindowDialogAnswersOnceAndGoes) {
    Start();
    std::vector<bool> answers;
    FacebookLoginDialog* dialog = FacebookLoginDialog::Open(
        run->engine, "Ann", [&](bool proceed) { answers.push_back(proceed); });
    // Taken before the decision, because deciding marks the object for destruction; no frame runs
    // afterwards, so the pointer can still be asked.
    engine::GameObject* object = dialog->gameObject();
    ASSERT_NE(run->engine.Find("BtnFacebookContinue"), nullptr);
    ASSERT_NE(run->engine.Find("BtnFacebookCancel"), nullptr);
    dialog->Decide(false);
    // The opposite answer shows that the first decision stands and the callback is not run again.
    dialog->Decide(true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(object->isPendingDestroy());
}

}  // namespace
