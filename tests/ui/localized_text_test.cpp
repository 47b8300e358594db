// Localized texts on the engine's UI: the text of an id on an engine::Text, following
// the language, filled with values, copied from templates, and linked font sizes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/screen.h"
#include "game/ui/localized_text.h"
#include "game/ui/multiline_text.h"
#include "../localization/locale_fixture.h"

namespace game::testing {
namespace {

class LocalizedTextTest : public LocaleFixture {
protected:
    void SetUp() override {
        LocaleFixture::SetUp();
        // "short" and "long" exist in English only, so the tests that use them stay in that
        // language.
        WriteFile("EN", R"([{"id":"play","text":"Play"},{"id":"level","text":"Level {0}"},
                           {"id":"short","text":"Go"},{"id":"long","text":"Build the longest metro line"}])");
        WriteFile("DE", R"([{"id":"play","text":"Spielen"},{"id":"level","text":"Stufe {0}"}])");
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        e = std::make_unique<engine::Engine>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the texts listen to the language service, so they
        // go with the engine before the locale fixture is taken down.
        e.reset();
        engine::Screen::SetSize(std::nullopt);
        LocaleFixture::TearDown();
    }
    // A text of `width` canvas units, sizing itself between 10 and `maxSize`.
    engine::Text* MakeText(const std::string& name, float width = 600, float maxSize = 60,
                           engine::GameObject* parent = nullptr) {
        // Without a parent the text goes straight under the canvas.
        engine::GameObject* o = engine::GameObject::Create(name, parent ? parent : canvas);
        o->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {width, 100});
        auto* t = o->AddComponent<engine::Text>();
        // The size becomes a result of the fit: a text that is too wide at maxSize shrinks towards
        // minSize, which the linked-size test relies on.
        t->autoSize = true;
        t->minSize = 10;
        t->maxSize = maxSize;
        return t;
    }

    std::unique_ptr<engine::Engine> e;
    engine::GameObject* canvas = nullptr;
};

TEST_F(LocalizedTextTest, ShowsItsTextAtOnceAndFollowsTheLanguage) {
    engine::Text* t = MakeText("Play");
    t->gameObject()->AddComponent<LocalizedText>("play");
    // No frame has been stepped: the text is set while the component is being added, and a
    // language change reaches it within the SetLanguage call.
    EXPECT_EQ(t->text, "Play");
    Service().SetLanguage("German");
    EXPECT_EQ(t->text, "Spielen");
}

TEST_F(LocalizedTextTest, AHiddenTextCatchesUpWhenShownAndStopsListeningWhenDestroyed) {
    engine::Text* t = MakeText("Play");
    auto* item = t->gameObject()->AddComponent<LocalizedText>("play");
    t->gameObject()->SetActive(false);
    Service().SetLanguage("German");
    // While inactive the text keeps its old language; activating it is what brings the translation
    // up to date.
    EXPECT_EQ(t->text, "Play");
    t->gameObject()->SetActive(true);
    EXPECT_EQ(t->text, "Spielen");

    // The listener is looked up by its LocalizedItem base pointer, hence the cast.
    EXPECT_TRUE(Service().onLanguageChanged.Contains(static_cast<LocalizedItem*>(item)));
    engine::GameObject::Destroy(t->gameObject());
    // The count is read a frame after Destroy, once the component is gone and has unsubscribed.
    e->Step(1.0 / 60);
    EXPECT_EQ(Service().onLanguageChanged.Count(), 0u);
    Service().SetLanguage("English");  // must not write into the freed text
}

TEST_F(LocalizedTextTest, ValuesAndFormatFillTheTextAgainInEachLanguage) {
    engine::Text* t = MakeText("Level");
    auto* item = t->gameObject()->AddComponent<LocalizedText>("level");
    item->values = {"3"};
    item->format = "{0}!";
    // Setting the fields does not refresh the text by itself, so it is applied by hand. The values
    // go into the translation first and the result into the format: "Level {0}" becomes "Level 3",
    // then "Level 3!". A later language change repeats both steps with the stored fields.
    item->ApplyLocalizedString();
    EXPECT_EQ(t->text, "Level 3!");
    Service().SetLanguage("German");
    EXPECT_EQ(t->text, "Stufe 3!");
}

TEST_F(LocalizedTextTest, ACopyWritesItsOwnTextNotTheOriginals) {
    engine::Text* original = MakeText("Label");
    original->gameObject()->AddComponent<LocalizedText>("play");

    // The copied component must find the Text on its own object; one that kept the original's
    // target would overwrite "Play" in the checks below.
    engine::GameObject* copy = engine::GameObject::Instantiate(*original->gameObject(), canvas);
    auto* copied = copy->GetComponent<engine::Text>();
    auto* item = copy->GetComponent<LocalizedText>();
    ASSERT_NE(copied, original);
    item->stringId = "level";
    item->ApplyLocalizedString();
    // No values were given, so the placeholder stays in the text as it is.
    EXPECT_EQ(copied->text, "Level {0}");
    EXPECT_EQ(original->text, "Play");
    Service().SetLanguage("German");
    EXPECT_EQ(copied->text, "Stufe {0}");
    EXPECT_EQ(original->text, "Spielen");
}

TEST_F(LocalizedTextTest, LinkedTitlesEndAtTheSizeOfTheOneThatShrankMost) {
    engine::Text* a = MakeText("Short", 600, 60);
    engine::Text* b = MakeText("Long", 600, 60);
    auto* ia = a->gameObject()->AddComponent<LocalizedText>("short");
    auto* ib = b->gameObject()->AddComponent<LocalizedText>("long");
    // The link is declared on one side only, yet both titles must end at the same size.
    ia->linkedFontSizeItems = {ib};
    EngineTextField fa(a), fb(b);
    // Taken before any frame runs, so this is the size the long title reaches by itself, without
    // the link.
    float alone = fb.FontSize();
    ASSERT_LT(alone, 60) << "the long title must have to shrink for the test to mean anything";
    EXPECT_EQ(fa.FontSize(), 60);

    e->Step(1.0 / 60);  // Start sets the links up and asks for a check
    e->Step(1.0 / 60);  // one frame later the check runs
    e->Step(1.0 / 60);
    // The shared size is imposed by lowering maxSize: the short title, which fitted at 60, is now
    // capped at the long one's size.
    EXPECT_FLOAT_EQ(a->maxSize, alone);
    EXPECT_FLOAT_EQ(b->maxSize, alone);
    EXPECT_FLOAT_EQ(EngineTextField(a).FontSize(), alone);
}

TEST_F(LocalizedTextTest, OnAMultilineTextTheTextIsWrapped) {
    engine::GameObject* o = engine::GameObject::Create("Message", canvas);
    o->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {300, 400});
    auto* multi = o->AddComponent<MultilineText>();
    multi->fontSize = 40;
    // Added after the MultilineText, because the text is written as soon as this component is
    // added and needs its target there.
    o->AddComponent<LocalizedText>("long");
    // The stored text keeps its single-line form; the wrapping shows only in the line count.
    EXPECT_EQ(multi->text, "Build the longest metro line");
    EXPECT_GT(multi->LineCount(), 1u);
}

}  // namespace
}  // namespace game::testing
