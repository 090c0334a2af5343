// The second consent screen: the answer in the preference store, the third network's consent,
// and the selection interstitial asked for once the second SDK is up.
#include "services/consent_script.hpp"

#include <gtest/gtest.h>

#include "platform/app/application.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "platform/packages/ads/third_ad_network.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "save_fixture_dir.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/custom_analytics.hpp"
#include "session/pref_keys.hpp"

namespace {

// Each test gets the real content settings and a live ad manager, both in place before the consent
// screen is built, plus the temporary data directory of the base class.
class ConsentScriptTest : public services_test::DataDirWorld {
protected:
    ConsentScriptTest() {
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(app.loadSettings(), "");
        world.createObject("AdmobMediationManager").addComponent<patrol::AdmobMediationManager>();
    }
    patrol::ConsentScript& screen() {
        // ConsentScript is added before its Dialog child exists, so the batch spans the whole
        // build and the frame after it runs against the finished hierarchy.
        world.beginBatch();
        auto& o = world.createObject("Consent");
        auto& c = o.addComponent<patrol::ConsentScript>();
        dialog = &world.createObject("Dialog", &o);
        // Starts hidden, so a visible dialog later proves that the script opened it.
        dialog->setActive(false);
        world.endBatch();
        world.runFrames(1);
        return c;
    }
    // The fallback is 0, so a refusal and a question never answered read the same here.
    int stored() {
        return world.service<engine::PreferenceStore>().getInt(patrol::pref::ConsentAccepted.name, 0);
    }
    // Owned by the world, and null until screen() has run.
    engine::GameObject* dialog = nullptr;
};

TEST_F(ConsentScriptTest, YesIsStoredInThePreferencesAndTurnsEverythingOn) {
    auto& c = screen();
    EXPECT_TRUE(dialog->activeSelf());
    c.Yes();
    // Two seconds of simulated time let the ad SDKs and analytics finish starting before their
    // state is read.
    world.runFor(2.0f);
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(patrol::ConsentScript::consentValue());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(world.service<engine::ThirdAdNetwork>().consent(), std::optional<bool>(true));
    EXPECT_TRUE(patrol::CustomAnalytics::isReady());
    // The second SDK, once up, was asked for the selection scene's interstitial.
    const auto& requests = world.service<engine::SecondAdSdk>().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].unitId, "SelectionScene");
    EXPECT_TRUE(requests[0].extras.empty());
}

// The refusal lives in consentValue() and in what the networks were told, while the store still
// reads 0. The interstitial is requested all the same, but with an npa entry that the request
// after a yes lacks.
TEST_F(ConsentScriptTest, NoIsNotStoredAndEveryNetworkHearsNo) {
    auto& c = screen();
    c.No();
    world.runFor(2.0f);
    EXPECT_EQ(stored(), 0);
    EXPECT_FALSE(patrol::ConsentScript::consentValue());
    EXPECT_EQ(world.service<engine::ThirdAdNetwork>().consent(), std::optional<bool>(false));
    EXPECT_FALSE(patrol::CustomAnalytics::isReady());
    const auto& requests = world.service<engine::SecondAdSdk>().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].extras.count("npa"), 1u);
}

TEST_F(ConsentScriptTest, AStoredYesSkipsTheDialog) {
    // Has to be written before screen(), whose frame is when the script decides whether to open
    // the dialog.
    world.service<engine::PreferenceStore>().setInt(patrol::pref::ConsentAccepted.name, 1);
    screen();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(patrol::ConsentScript::consentValue());
    world.runFor(2.0f);
    // Yes() was never called here, so the stored answer alone must have set off the manager's
    // initialization.
    EXPECT_TRUE(patrol::AdmobMediationManager::Instance()->is_initialized);
}

TEST_F(ConsentScriptTest, WithNoLinkSetThePrivacyButtonOpensTheBuildsPage) {
    auto& c = screen();
    // The test gives the component no link of its own, so the address has to come from elsewhere
    // in the build.
    c.openPrivacyPolicy();
    const auto& opened = world.service<engine::Application>().openedAddresses();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://patrolcity.example/privacy-policy");
}

}  // namespace
