// The three looks of a train, drawn: each stage is longer than the one before, in the
// line colour times trainColorMultiply, with white passenger dots, and stands out from a
// rail of its own colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/game_object.h"
#include "engine/world/camera.h"
#include "game/core/game_settings.h"
#include "game/network/color_setter.h"
#include "game/network/lines_points.h"
#include "game/network/rail_line.h"
#include "game/network/sorting_order_calculator.h"
#include "game/trains/train.h"
#include "game/trains/train_template.h"
#include "../support/headless_game.h"

namespace {

// Draws copies of the train template side by side on a 600×600 headless screen and judges them by
// counting pixels near a given colour. Each test sets up its own camera, shows one stage look per
// copy, renders a single frame and only then reads the screen. The first test compares areas in
// horizontal bands; the second puts the trains on rails and reads one pixel column through each.
// Both rely on 500 pixels to a map unit, so positions, row numbers and thresholds must change
// together.
uint8_t Channel(uint32_t rgb, int shift) { return static_cast<uint8_t>((rgb >> shift) & 0xFF); }
// Compares channel by channel, with no blending or distance measure. The cast cuts the fraction
// (0.5 × 255 = 127.5 gives 127), so the tolerance also has to absorb rounding by the renderer.
bool Near(uint32_t rgb, engine::Color c, int tolerance) {
    return std::abs(Channel(rgb, 16) - static_cast<int>(c.r * 255)) <= tolerance &&
           std::abs(Channel(rgb, 8) - static_cast<int>(c.g * 255)) <= tolerance &&
           std::abs(Channel(rgb, 0) - static_cast<int>(c.b * 255)) <= tolerance;
}

class TrainLooks : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use the platform and
    // engine without checking them.
    void SetUp() override { ASSERT_TRUE(app.Open(600, 600)); }
    // Pixels of a colour in the band of rows [y0, y1).
    int Count(int y0, int y1, engine::Color c, int tolerance = 12) const {
        // Near's bool adds 0 or 1. The row range is half open, so adjoining bands would not count
        // a row twice.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 600; ++x) n += Near(app.platform->Pixel(x, y), c, tolerance);
        return n;
    }

    // Built anew for each test, so objects, settings and the save folder do not carry over from
    // one test to the next.
    testsupport::HeadlessGame app{"train-look"};
};

TEST_F(TrainLooks, EachStageShowsMoreTrainInTheLineColourWithPassengers) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform.localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 0.6f;  // 1.2 map units over 600 pixels
    camera->backgroundColor = {0, 0, 0, 1};
    game::Train* source = game::BuildTrainTemplate(nullptr);

    const engine::Color line = game::ColorSetter::GetColor(game::ConnectorColor::Red);
    const float m = game::GameSettings::Instance().trainColorMultiply;
    // The same value paints the train and is searched for later, so the test follows
    // trainColorMultiply whatever it is set to.
    const engine::Color body{line.r * m, line.g * m, line.b * m, 1};
    // Stage 1 at the top, stage 3 at the bottom, each in its own band of rows.
    for (int stage = 1; stage <= 3; ++stage) {
        auto* copy = engine::GameObject::Instantiate(*source->gameObject());
        copy->SetActive(true);
        // Heights 0.4, 0 and -0.4 at 500 pixels a unit land on rows 100, 300 and 500, since rows
        // count downwards from the top.
        copy->transform.localPosition = {0, 0.4f - 0.4f * static_cast<float>(stage - 1), 0};
        game::Train* t = copy->GetComponent<game::Train>();
        // Looks are indexed from 0 and stages from 1. The other looks must be off, or their pixels
        // would be counted in this stage's band.
        for (size_t i = 0; i < t->trainStages.size(); ++i)
            t->trainStages[i].trainStageObject->SetActive(static_cast<int>(i) == stage - 1);
        t->trainStages[static_cast<size_t>(stage - 1)].SetBodyColor(body);
    }
    // Pixels exist only after a rendered step, so everything has to be placed and coloured before
    // this.
    app.Step(1, true);
    if (const char* out = std::getenv("BOROUGHS_SAVE_SHOTS"))
        app.platform->SaveScreenshot(std::string(out) + "/trains.png");

    int previous = 0;
    for (int stage = 1; stage <= 3; ++stage) {
        // 60 rows either side of the train's centre: 40 to 160, 240 to 360 and 440 to 560. The
        // gaps of 80 rows keep one stage out of another's count.
        const int y0 = 100 + 200 * (stage - 1) - 60, y1 = y0 + 120;
        const int bodyPixels = Count(y0, y1, body);
        const int passengerPixels = Count(y0, y1, {1, 1, 1, 1}, 20);
        // Half as many pixels again as the stage before. For stage 1 the bound is 0, so it only
        // has to be visible.
        EXPECT_GT(bodyPixels, previous * 3 / 2) << "stage " << stage << " is not clearly longer";
        EXPECT_GT(passengerPixels, 0) << "stage " << stage << " has no passengers";
        previous = bodyPixels;
    }
}

}  // namespace

namespace {

// Along a column of pixels: how many show the rail, the train's light rim, the train.
struct Column {
    int rail = 0, rim = 0, body = 0;
};

// Passenger dots are white and would pass this too, which is why the column below is taken between
// two of them.
bool Light(uint32_t rgb) { return Channel(rgb, 16) > 225 && Channel(rgb, 8) > 225 && Channel(rgb, 0) > 225; }

// Builds a rail and a train of the same line for each stage, then walks down one pixel column per
// train and sorts the pixels into rail, rim and body.
TEST_F(TrainLooks, OnARailOfItsOwnColourEachStageCoversTheRailWithALightRim) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform.localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 0.6f;
    camera->backgroundColor = {0, 0, 0, 1};
    game::Train* source = game::BuildTrainTemplate(nullptr);
    game::RailLine* railTemplate = game::RailLine::CreateTemplate(nullptr);

    const game::ConnectorColor colour = game::ConnectorColor::Red;
    const engine::Color line = game::ColorSetter::GetColor(colour);
    const float m = game::GameSettings::Instance().trainColorMultiply;
    const engine::Color body{line.r * m, line.g * m, line.b * m, 1};
    // Each stage on a straight rail of its line, one above the other, ordered as the
    // game orders them.
    std::vector<game::TrainStage*> looks;
    for (int stage = 1; stage <= 3; ++stage) {
        const float y = 0.4f - 0.4f * static_cast<float>(stage - 1);
        auto* rail = engine::GameObject::Instantiate(*railTemplate->gameObject())->GetComponent<game::RailLine>();
        // The view is 1.2 units wide, from -0.6 to 0.6, so the rail runs off both sides and its
        // ends are never in the picture.
        rail->Create(game::LinesPoints({-0.8f, y, 0}, {0, y, 0}, {0.8f, y, 0}), line);
        rail->SetSortingOrder(game::SortingOrderCalculator::GetOrder(game::SortingObject::Rail, colour) + 1);
        rail->Activate();

        auto* copy = engine::GameObject::Instantiate(*source->gameObject());
        copy->SetActive(true);
        copy->transform.localPosition = {0, y, 0};
        game::Train* t = copy->GetComponent<game::Train>();
        for (size_t i = 0; i < t->trainStages.size(); ++i)
            t->trainStages[i].trainStageObject->SetActive(static_cast<int>(i) == stage - 1);
        game::TrainStage& look = t->trainStages[static_cast<size_t>(stage - 1)];
        look.SetBodyColor(body);
        // Body and passengers get separate orders: the dots must be drawn over the body, and both
        // over the rail.
        look.SetBodySortingOrder(game::SortingOrderCalculator::GetOrder(game::SortingObject::TrainForwardMoving, colour));
        look.SetPointsSortingOrder(
            game::SortingOrderCalculator::GetOrder(game::SortingObject::TrainForwardPassangers, colour));
        // Points into the train's own trainStages, so that container must not be resized before
        // the checks below are done.
        looks.push_back(&look);
    }
    app.Step(1, true);
    if (const char* out = std::getenv("BOROUGHS_SAVE_SHOTS"))
        app.platform->SaveScreenshot(std::string(out) + "/trains_on_rails.png");

    for (int stage = 1; stage <= 3; ++stage) {
        // Read after the step, from the passengers' world positions, so the column follows the
        // carriage if the template's layout changes.
        const game::TrainStage& look = *looks[static_cast<size_t>(stage - 1)];
        // A column through the lead carriage between its first two passengers, from
        // well above the rail to well below it.
        ASSERT_GE(look.points.spriteRenderers.size(), 2u);
        const engine::Vec3 between = (look.points.spriteRenderers[0]->gameObject()->position() +
                                      look.points.spriteRenderers[1]->gameObject()->position()) *
                                     0.5f;
        const engine::Vec2 at = camera->WorldToScreen(between);
        const int x = static_cast<int>(at.x), halfSpan = 90;  // 0.18 map units, the rail 0.12 each way
        Column c;
        // Both ends are included, 181 pixels in all. Around row 100 that is rows 10 to 190, clear
        // of the next rail, which begins near row 240.
        for (int y = static_cast<int>(at.y) - halfSpan; y <= static_cast<int>(at.y) + halfSpan; ++y) {
            const uint32_t p = app.platform->Pixel(x, y);
            // A tighter tolerance than in the area counts, because rail and body differ only by
            // the colour multiplier and must not be taken for each other.
            c.rail += Near(p, line, 6);
            c.rim += Light(p);
            c.body += Near(p, body, 6);
        }
        EXPECT_EQ(c.rail, 0) << "stage " << stage << ": the rail shows beside the train";
        // The sum over both edges: 12 pixels a side, or 0.024 map units.
        EXPECT_GE(c.rim, 2 * 12) << "stage " << stage << ": no light edge on both sides";
        EXPECT_GE(c.body, 80) << "stage " << stage << ": the body is thin";
    }
}

}  // namespace
