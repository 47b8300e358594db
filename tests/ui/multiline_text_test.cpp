// Breaking text into lines: at spaces, inside words too wide for a line, between the
// characters of scripts written without spaces (never splitting a Thai mark from its
// letter), at "\n"; and the component's one Text per line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/screen.h"
#include "game/ui/multiline_text.h"

namespace {

using Lines = std::vector<std::string>;

// One unit of width per code point at size 1; Thai marks take no width.
class CountingMeasurer : public engine::ITextMeasurer {
public:
    // Each character that isn't a mark is one unit wide, scaled by the font size, and the height
    // is the font size itself. NextCodePoint moves i past the bytes it reads, which is why the
    // loop has no step of its own. The Thai word used below has nine code points, one of them a
    // mark, so at size 1 it measures 8.
    engine::Vec2 Measure(const std::string& s, float size, bool, const std::string&) override {
        float n = 0;
        for (size_t i = 0; i < s.size();) {
            char32_t c = engine::NextCodePoint(s, i);
            // U+0E33 lies outside these ranges, so it counts as a full character although it
            // follows its consonant in the text.
            bool mark = c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
            if (!mark) n += 1;
        }
        return {n * size, size};
    }
};

// Measuring at size 1 turns the width into a number of characters, so the expected lines of a case
// can be checked by counting.
Lines Wrap(const std::string& text, float width) {
    CountingMeasurer m;
    return game::WrapTextLines(text, width, 1, false, "English", m);
}

// A line may be exactly as wide as the limit, and the spaces at a break belong to neither line. At
// width 10, "the quick" takes 9 and adding " brown" would make 15, so the break falls between
// them. A word wider than the limit starts on a fresh line instead of filling up the one before:
// after "at", the path is cut into 8, 8 and 5 characters. Empty text gives no lines at all, not
// one empty line.
TEST(WrapTextLines, BreaksAtSpacesInsideWordsAndAtNewLines) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        Lines expected;
    } cases[] = {
        {"fits", "Metro map", 20, {"Metro map"}},
        {"at spaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
        {"exact width", "abcde fghij", 5, {"abcde", "fghij"}},
        {"runs of spaces", "a   b", 1, {"a", "b"}},
        {"a word wider than a line", "at /tmp/boroughs/user.db", 8, {"at", "/tmp/bor", "oughs/us", "er.db"}},
        {"a new line", "Saved at:\n/home/p/user.db", 40, {"Saved at:", "/home/p/user.db"}},
        {"a trailing space before the new line", "at: \npath", 40, {"at:", "path"}},
        {"no spaces (Japanese)", "読み込み中です", 3, {"読み込", "み中で", "す"}},
        {"empty", "", 10, {}},
    };
    // EXPECT lets the remaining rows run after a failure, and the label tells which row it was.
    for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.expected) << c.what;
}

// The word has no spaces, so every break falls between two characters, where a mark could be
// parted from its letter.
TEST(WrapTextLines, NeverStartsALineWithAThaiMark) {
    // กำลังโหลด: the mai han-akat over ล stays with its letter however narrow the line.
    const std::string text = "\u0E01\u0E33\u0E25\u0E31\u0E07\u0E42\u0E2B\u0E25\u0E14";
    // Width 1 is the tightest case, with room for one counted character per line; the wider ones
    // move the breaks to other places.
    for (float width : {1.f, 2.f, 3.f}) {
        Lines lines = Wrap(text, width);
        std::string joined;
        for (const std::string& l : lines) {
            size_t i = 0;
            char32_t first = engine::NextCodePoint(l, i);
            EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A)) << "width " << width;
            joined += l;
        }
        // Joining gives back the exact input only because there are no spaces in it for a break to
        // drop.
        EXPECT_EQ(joined, text) << "nothing lost or doubled at width " << width;
    }
}

class MultilineTextTest : public ::testing::Test {
protected:
    // The screen size is fixed before the engine and canvas exist, so the layout is the same on
    // every machine. The box is 600 units wide, and the font size of 40 is the number the
    // measurements below repeat.
    void SetUp() override {
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        e = std::make_unique<engine::Engine>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        box = engine::GameObject::Create("Message", canvas);
        box->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {600, 600});
        multi = box->AddComponent<game::MultilineText>();
        multi->fontSize = 40;
    }
    void TearDown() override {
        // The engine goes first, while the test's screen size still holds; then the size is
        // cleared so that later tests don't inherit it. After the reset, box and multi must not be
        // used.
        e.reset();
        engine::Screen::SetSize(std::nullopt);
    }
    // Counts active children only, because lines that a shorter text no longer needs are hidden
    // and may still be children of the box. The order of the children is taken as the order of the
    // lines, and each is expected to carry a Text.
    std::vector<engine::Text*> ShownLines() const {
        std::vector<engine::Text*> out;
        for (size_t i = 0; i < box->ChildCount(); ++i)
            if (box->GetChild(i)->activeSelf()) out.push_back(box->GetChild(i)->GetComponent<engine::Text>());
        return out;
    }
    std::unique_ptr<engine::Engine> e;
    engine::GameObject* box = nullptr;
    game::MultilineText* multi = nullptr;
};

// The text must break both by width and at the "\n". The first sentence is too long for 600 units
// at size 40, so it takes at least two lines, and the path adds one more: hence at least three.
TEST_F(MultilineTextTest, ShowsEachLineOnATextOfItsOwnFromTheTopDown) {
    multi->SetText("Your saved game could not be read. It was left untouched at:\n/home/player/user.db");
    std::vector<engine::Text*> lines = ShownLines();
    ASSERT_EQ(lines.size(), multi->LineCount());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back()->text, "/home/player/user.db") << "the path on a line of its own";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->text, multi->lines()[i]);
        engine::Rect r = lines[i]->GetComponent<engine::RectTransform>()->screenRect();
        // The drawn line must fit its own rectangle when measured with the engine's measurer; the
        // half unit allows for rounding.
        EXPECT_LE(engine::Text::Measurer().Measure(lines[i]->text, 40, false, "English").x, r.w + 0.5f);
        if (i > 0) {
            engine::Rect above = lines[i - 1]->GetComponent<engine::RectTransform>()->screenRect();
            // Screen y grows downwards, so each line's top lies one font size times lineSpacing
            // below the top of the line before.
            EXPECT_NEAR(r.y - above.y, 40 * multi->lineSpacing, 0.01f) << "line " << i;
        }
    }
    EXPECT_NEAR(lines.front()->GetComponent<engine::RectTransform>()->screenRect().y,
                box->GetComponent<engine::RectTransform>()->screenRect().y, 0.01f);
}

TEST_F(MultilineTextTest, AShorterTextHidesTheLinesItNoLongerNeedsAndAWiderBoxRewraps) {
    multi->SetText("one two three four five six seven eight nine ten eleven twelve");
    size_t many = ShownLines().size();
    // With a single line here, the shorter text would have nothing to hide and the check below
    // would prove nothing.
    ASSERT_GT(many, 1u);
    multi->SetText("one");
    EXPECT_EQ(ShownLines().size(), 1u);

    // The field is written directly, without SetText, and the box is widened from 600 to 1000, so
    // it is the frame's own layout that must notice both changes.
    multi->text = "one two three four five six seven eight nine ten eleven twelve";
    box->GetComponent<engine::RectTransform>()->sizeDelta = {1000, 600};
    e->Step(1.0 / 60);  // laid out again after all movement
    EXPECT_LT(ShownLines().size(), many);
    // Zero lines would also pass the "fewer than before" check, so at least one is asked for.
    EXPECT_GE(ShownLines().size(), 1u);
}

}  // namespace
