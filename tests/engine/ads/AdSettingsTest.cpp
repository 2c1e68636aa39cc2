/*
 * Checks how AdSettings reads its JSON: the shipped configuration loads without a log line, while
 * a malformed text or an absent file costs exactly one line and leaves built-in values in place.
 * The malformed texts are rows of a table run through one parameterized body, so a new case needs
 * only a new row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ads/AdSettings.h"
#include "engine/core/Log.h"

using namespace vh;

TEST(AdSettings, TheShippedFileNamesEveryAdUnitAndASaneLocalNetwork) {
    const char* root = std::getenv("VH_SOURCE_DIR");
    // Stops here when the variable is unset, before a std::string is built from a null pointer.
    ASSERT_NE(root, nullptr);
    Log::setEcho(false);
    ScopedLogRecorder log;
    AdSettings s = AdSettings::load(std::string(root) + "/content/config/ads.json");
    // The streamed message is evaluated only on failure, when a line exists, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const std::string* id : {&s.applicationId, &s.bannerId1, &s.nativeBannerId,
                                  &s.interstititalId, &s.interstitialId2, &s.rewdId})
        EXPECT_FALSE(id->empty());
    EXPECT_NE(s.interstititalId, s.interstitialId2);
    EXPECT_GT(s.fillRate, 0.0);
    EXPECT_LE(s.fillRate, 1.0);
    EXPECT_FALSE(s.houseAdverts.empty());
}

struct BadSettingsCase {
    const char* json;
    const char* mention;  // part of the one log line
};

class AdSettingsBadInput : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(AdSettingsBadInput, OneClearLineAndTheBuiltInValueIsKept) {
    Log::setEcho(false);
    ScopedLogRecorder log;
    AdSettings s = AdSettings::fromJson(GetParam().json, "ads.json");
    // An assertion, not an expectation, because the next checks index lines()[0].
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ads.json"), std::string::npos);
    EXPECT_NE(log.lines()[0].find(GetParam().mention), std::string::npos) << log.lines()[0];
    // A default-built object is the reference, so the test need not repeat the built-in numbers: a
    // fillRate of 1.5 must end as whatever the default is.
    AdSettings defaults;
    EXPECT_EQ(s.fillRate, defaults.fillRate);
    EXPECT_EQ(s.loadDelaySeconds, defaults.loadDelaySeconds);
    EXPECT_EQ(s.bannerId1, defaults.bannerId1);
    EXPECT_EQ(s.houseAdverts, defaults.houseAdverts);
}

// The expected mention is "$" where the document as a whole is unusable, and the field's name
// where one member is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsBadInput,
    ::testing::Values(
        BadSettingsCase{"{ not json", "$"}, BadSettingsCase{"[1,2]", "$"},
        BadSettingsCase{R"({"localNetwork": {"fillRate": 1.5}})", "fillRate"},
        BadSettingsCase{R"({"localNetwork": {"fillRate": "high"}})", "fillRate"},
        BadSettingsCase{R"({"localNetwork": {"loadDelaySeconds": -1}})", "loadDelaySeconds"},
        BadSettingsCase{R"({"adUnits": {"bannerId1": 12}})", "bannerId1"},
        BadSettingsCase{R"({"adUnits": []})", "adUnits"},
        BadSettingsCase{R"({"localNetwork": {"houseAdverts": []}})", "houseAdverts"}));

TEST(AdSettings, AMissingFileIsOneLineAndDefaults) {
    Log::setEcho(false);
    ScopedLogRecorder log;
    AdSettings s = AdSettings::load("/nonexistent/ads.json");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(s.bannerId1.empty());
}
