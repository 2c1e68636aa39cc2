/*
 * Checks the way from a JSON recipe to samples, both through SoundLibrary, which renders clips on
 * a worker and reports problems to the log, and through ClipSynthesizer, which turns one recipe
 * into a clip or an error text. The synthesizer serves as the reference for the library: the same
 * recipe must give identical samples by either path. Failures are meant to be soft, so a bad clip,
 * broken JSON or an unreadable folder leads to a log line and silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace vh {
namespace {

TEST(SoundLibrary, EveryRecipeInTheContentFolderSynthesizes) {
    // The content folder is found through this variable, so an unset one stops the test here with
    // a clear cause.
    ASSERT_NE(std::getenv("VH_SOURCE_DIR"), nullptr);
    ScopedLogRecorder log;
    SoundLibrary library;
    ASSERT_TRUE(library.load());
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const auto names = library.names();
    EXPECT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        const SoundLibrary::Info info = library.info(name);  // before any sample is asked for
        auto clip = library.find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(info.known) << name;
        // Compared exactly: the length worked out from the recipe has to be the very value the
        // rendered clip gives.
        EXPECT_EQ(info.length, clip->length()) << name;
        EXPECT_GT(clip->length(), 0.01) << name;
        EXPECT_EQ(clip->sampleRate, 44100);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        // The largest absolute sample stays below 0.99, since a mix that was cut off at full scale
        // would sit at 1.
        EXPECT_LT(peak, 0.99f) << name << " is clipped";
    }
    for (const char* needed :
         {"click", "coins", "success", "fail", "hide_loop", "amb_house", "amb_lawn", "amb_street",
          "vossa_step", "vossa_breath", "door_creak", "menu_theme", "music_calm", "music_tension",
          "music_chase", "caught"})
        EXPECT_TRUE(library.has(needed)) << needed;
}

// Clips come from the worker or, asked for first, from the caller: the same
// samples either way, and a reload or the library's end mid-render loses nothing.
TEST(SoundLibrary, ClipsRenderedAheadAreTheClipsOfTheirRecipes) {
    const std::string text = R"({"clips":{
        "a":{"parts":[{"kind":"tone","wave":"sine","freq":440,"duration":0.3,"gain":0.4}]},
        "b":{"parts":[{"kind":"noise","duration":0.4,"gain":0.3,"seed":5}]},
        "c":{"parts":[{"kind":"tone","wave":"square","freq":220,"duration":0.2,"gain":0.2}]}}})";
    const auto doc = nlohmann::json::parse(text);
    // Each round meets the worker at another point: 0 asks at once, 1 loads again while the first
    // load may still be rendering, 2 destroys the library straight away, and 3 waits until the
    // worker is done.
    for (int round = 0; round < 4; ++round) {
        SoundLibrary library;
        ASSERT_TRUE(library.loadFromText(text, "test"));
        if (round == 2) continue;  // ends while the worker may still be at it
        if (round == 1) {
            ASSERT_TRUE(library.loadFromText(text, "test"));
        }
        if (round == 3) library.finishRendering();  // every clip from the worker
        // Not in the order of the recipes, so a clip may be wanted before the worker gets to it;
        // the second "a" asks for one already handed out.
        for (const char* name : {"c", "a", "b", "a"}) {
            auto clip = library.find(name);
            ASSERT_TRUE(clip) << name;
            AudioClip direct;
            std::string error;
            ASSERT_TRUE(ClipSynthesizer::synthesize(doc["clips"][name], direct, error)) << error;
            EXPECT_EQ(clip->name, name);
            // Exact equality, noise included: with its seed fixed, "b" must come out the same on
            // whichever thread renders it.
            EXPECT_EQ(clip->samples, direct.samples) << name;
        }
    }
}

TEST(ClipSynthesizer, ToneHasItsFrequencyAndLength) {
    const auto recipe = nlohmann::json::parse(R"({"parts":[
        {"kind":"tone","wave":"sine","freq":1000,"duration":1.0,"gain":0.5,"attack":0,"release":0}]})");
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(ClipSynthesizer::synthesize(recipe, clip, error)) << error;
    EXPECT_NEAR(clip.length(), 1.0, 0.001);
    int crossings = 0;
    float peak = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        // Counts changes of sign, with zero taken as positive. A sine crosses zero twice per
        // cycle, so 1000 Hz over 1 s gives about 2000; the margin of 4 covers the ends of the clip
        // and rounding.
        crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        peak = std::max(peak, std::abs(clip.samples[i]));
    }
    EXPECT_NEAR(crossings, 2000, 4);
    // With attack and release at 0 no fade lowers the tone, so its peak is the gain.
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(ClipSynthesizer, PartsArePlacedAtTheirStartAndTheEnvelopeFades) {
    const auto recipe = nlohmann::json::parse(R"({"parts":[
        {"kind":"noise","start":0.5,"duration":0.5,"gain":1,"attack":0.1,"release":0.1,"seed":9}]})");
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(ClipSynthesizer::synthesize(recipe, clip, error)) << error;
    EXPECT_NEAR(clip.length(), 1.0, 0.001);
    // 0.5 s * 44100 samples per second = 22050 samples before the part begins.
    for (std::size_t i = 0; i < 22050; ++i)
        ASSERT_EQ(clip.samples[i], 0.0f) << i;  // silence before the start
    float loudMiddle = 0;
    // 33075 is 0.75 s * 44100, the middle of the part: the attack is over at 0.6 s and the release
    // starts at 0.9 s. Noise varies from sample to sample, so the loudest of 1000 is taken.
    for (std::size_t i = 33075 - 500; i < 33075 + 500; ++i)
        loudMiddle = std::max(loudMiddle, std::abs(clip.samples[i]));
    EXPECT_GT(loudMiddle, 0.5f);
    // One sample into an attack of 0.1 s, or 4410 samples, the level is still close to zero.
    EXPECT_LT(std::abs(clip.samples[22051]), 0.01f);  // the attack starts from nothing
}

TEST(ClipSynthesizer, BadRecipesSayWhereAndWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"parts":[]})", "parts: missing, empty or not an array"},
        {R"({"parts":[{"kind":"buzz","duration":1}]})", "parts[0].kind: unknown kind \"buzz\""},
        {R"({"parts":[{"kind":"tone","duration":1}]})", "parts[0].freq: missing"},
        {R"({"parts":[{"kind":"tone","freq":440,"duration":500}]})", "parts[0].duration: "},
        {R"({"parts":[{"kind":"noise","duration":0.1},{"kind":"tone","freq":"high","duration":1}]})",
         "parts[1].freq: not a number"},
        {R"({"parts":[{"kind":"sweep","from":100,"to":90000,"duration":1}]})", "parts[0].to: "},
        {R"({"parts":[{"kind":"tone","wave":"wobble","freq":100,"duration":1}]})",
         "parts[0].wave: unknown wave"},
    };
    for (auto& [text, reason] : cases) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(ClipSynthesizer::synthesize(nlohmann::json::parse(text), clip, error)) << text;
        // rfind with position 0 can match at the start alone, so this asks whether the error
        // begins with the reason. Some reasons stop at the colon and leave the rest of the wording
        // open.
        EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
        // Holds even where an earlier part was valid, as in the case whose second part is bad: a
        // failed recipe leaves no half-built clip.
        EXPECT_TRUE(clip.samples.empty());
    }
}

TEST(SoundLibrary, ABadClipIsLeftOutAndTheRestLoad) {
    ScopedLogRecorder log;
    SoundLibrary library;
    library.loadFromText(R"({"clips":{"good":{"parts":[{"kind":"tone","freq":440,"duration":0.1}]},
                                        "bad":{"parts":[{"kind":"tone","duration":0.1}]}}})",
                         "test.json");
    EXPECT_TRUE(library.has("good"));
    EXPECT_FALSE(library.has("bad"));
    // The library puts the source's name and "clips.bad." in front of the synthesizer's own
    // message, which leads from the log straight to the field.
    EXPECT_TRUE(log.contains("Sounds: test.json: clips.bad.parts[0].freq: missing; clip left out"));
}

TEST(SoundLibrary, BrokenOrMissingFilesLeaveSilence) {
    ScopedLogRecorder log;
    SoundLibrary library;
    EXPECT_FALSE(library.loadFromText("{ not json", "broken.json"));
    EXPECT_TRUE(log.contains("Sounds: broken.json: not valid JSON; every clip plays as silence"));
    // load() is not called after this; looking up a clip is enough to bring the message about the
    // unreadable file checked below.
    library.setContentDir("/nonexistent/folder");
    EXPECT_EQ(library.find("click"), nullptr);
    EXPECT_EQ(library.find("click"), nullptr);
    EXPECT_EQ(log.count("Sounds: no clip named \"click\"; it plays as silence"), 1);
    EXPECT_TRUE(log.contains(
        "Sounds: cannot read /nonexistent/folder/sounds.json; every clip plays as silence"));
}

}  // namespace
}  // namespace vh
