/*
 * Drives LocalizedItem by calling its life-cycle methods by hand, in the order Awake, OnEnable,
 * Start. An item writes the text of its id into a ShrinkingField, whose font size follows from the
 * length of the text, so linked sizes can be checked as numbers. Language changes reach an enabled
 * item through the service's onLanguageChanged event. Evening out linked sizes is a separate step,
 * which stays pending until RunPendingLinkCheck is called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/localization/localized_item.h"
#include "locale_fixture.h"

namespace game::testing {
namespace {

// A text element that shrinks its font so the text fits `width` (one unit per byte at
// size 1), never above its maximum size.
class ShrinkingField : public LocalizedTextField {
public:
    // With the defaults, a text of up to 10 bytes keeps the full size of 40, since 400 / 10 = 40,
    // and one of 20 bytes shrinks to 20.
    explicit ShrinkingField(float maxSize = 40, float width = 400) : _max(maxSize), _width(width) {}
    void SetText(const std::string& t) override { _text = t; LayoutNow(); }
    const std::string& Text() const override { return _text; }
    float MaxFontSize() const override { return _max; }
    // Does not lay out again, so FontSize keeps its old value until LayoutNow or SetText is
    // called.
    void SetMaxFontSize(float s) override { _max = s; }
    float FontSize() const override { return _size; }
    void LayoutNow() override {
        // An empty text takes the maximum, which also avoids a division by zero.
        _size = _text.empty() ? _max : std::min(_max, _width / static_cast<float>(_text.size()));
    }

private:
    std::string _text;
    float _max, _width, _size = 0;
};

class LocalizedItemTest : public LocaleFixture {
protected:
    void SetUp() override {
        LocaleFixture::SetUp();
        WriteFile("EN", R"([{"id":"level","text":"Level {0}"},{"id":"short","text":"Play"},
                           {"id":"long","text":"Build the longest metro line in town"}])");
        WriteFile("DE", R"([{"id":"level","text":"Stufe {0}"},{"id":"short","text":"Spielen"}])");
    }
    LocalizedItem MakeItem(const std::string& id, ShrinkingField& field) {
        LocalizedItem item;
        item.stringId = id;
        item.textField = &field;
        return item;
    }
};

TEST_F(LocalizedItemTest, FillsValuesThenFormat) {
    // The values go into the localized text first, and the result then becomes {0} of the format:
    // "Level {0}" with 3 gives "Level 3", and "{0}!" makes it "Level 3!". Without values the
    // text's own {0} stays, and the format step does not fill it again.
    struct Case {
        std::vector<std::string> values;
        std::string format;
        const char* expected;
    } cases[] = {
        {{"3"}, "", "Level 3"},
        {{"3"}, "{0}!", "Level 3!"},
        {{}, "[{0}]", "[Level {0}]"},
        {{}, "", "Level {0}"},
    };
    for (const auto& c : cases) {
        ShrinkingField field;
        LocalizedItem item;
        item.stringId = "level";
        item.textField = &field;
        item.values = c.values;
        item.format = c.format;
        item.Awake();
        EXPECT_EQ(field.Text(), c.expected);
    }
}

TEST_F(LocalizedItemTest, FollowsTheLanguageWhileEnabledAndCatchesUpWhenEnabledAgain) {
    ShrinkingField field;
    LocalizedItem item;
    item.stringId = "short";
    item.textField = &field;
    item.Awake();
    item.OnEnable();
    Service().SetLanguage("German");
    EXPECT_EQ(field.Text(), "Spielen");

    item.OnDisable();
    // A disabled item is not subscribed, so the field keeps the German text until OnEnable applies
    // the current language.
    Service().SetLanguage("English");
    EXPECT_EQ(field.Text(), "Spielen");
    item.OnEnable();
    EXPECT_EQ(field.Text(), "Play");

    item.OnEnable();  // enabling twice must not subscribe twice
    EXPECT_EQ(Service().onLanguageChanged.Count(), 1u);
    // Destroying an item that is still enabled has to end its subscription too.
    item.OnDestroy();
    EXPECT_EQ(Service().onLanguageChanged.Count(), 0u);
}

TEST_F(LocalizedItemTest, EmptyIdLeavesTheTextAlone) {
    ShrinkingField field;
    field.SetText("set by code");
    // stringId is left empty, and neither Awake, OnEnable nor a language change may then touch the
    // field.
    LocalizedItem item;
    item.textField = &field;
    item.Awake();
    item.OnEnable();
    Service().SetLanguage("German");
    EXPECT_EQ(field.Text(), "set by code");
}

TEST_F(LocalizedItemTest, LinkedTitlesEndWithTheSizeOfTheOneThatShrankMost) {
    ShrinkingField shortField, longField;
    LocalizedItem a, b;
    a.stringId = "short";
    a.textField = &shortField;
    b.stringId = "long";
    b.textField = &longField;
    a.linkedFontSizeItems = {&b, &a, &b};  // itself and a repeat are ignored
    a.Awake();
    b.Awake();
    a.OnEnable();
    b.OnEnable();
    // Both items already have their texts, so their sizes are known. Start records a maximum for
    // each distinct item, a and b, hence two entries from the three links.
    a.Start();
    ASSERT_TRUE(a.LinkCheckPending());
    EXPECT_EQ(a.defaultLinkedSizes.size(), 2u);
    // The long text has 36 bytes, so its size is 400 / 36, about 11.1, while "Play" still has 40.
    const float shrunk = longField.FontSize();
    ASSERT_LT(shrunk, 40.f);
    a.RunPendingLinkCheck();
    EXPECT_FLOAT_EQ(shortField.FontSize(), shrunk);
    EXPECT_FLOAT_EQ(longField.FontSize(), shrunk);

    // A language with a shorter long text lets both grow back from the recorded maximum.
    Service().SetString("long", "Go");
    // "Go" would fit at 200 and is capped at 40. Had the check started from the lowered maximum
    // instead of the recorded one, both fields would stay near 11.1.
    b.ApplyLocalizedString();
    a.ApplyLocalizedString();
    a.RunPendingLinkCheck();
    EXPECT_FLOAT_EQ(shortField.FontSize(), 40.f);
    EXPECT_FLOAT_EQ(longField.FontSize(), 40.f);
}

TEST_F(LocalizedItemTest, LegacyItemFormatsButNeverChecksLinks) {
    ShrinkingField field, other;
    LegacyLocalizedItem item;
    LocalizedItem linked;
    linked.textField = &other;
    item.stringId = "level";
    item.values = {"7"};
    item.textField = &field;
    // The link is there so that the missing check comes from the item's class and not from an
    // empty list.
    item.linkedFontSizeItems = {&linked};
    item.Awake();
    item.OnEnable();
    item.Start();
    EXPECT_FALSE(item.LinkCheckPending());
    Service().SetLanguage("German");
    EXPECT_EQ(field.Text(), "Stufe 7");
    EXPECT_FALSE(item.LinkCheckPending());
    EXPECT_TRUE(item.defaultLinkedSizes.empty());
}

}  // namespace
}  // namespace game::testing
