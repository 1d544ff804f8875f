/*
 * Runs KeptInside over a table of window frames against one fixed screen area and compares the
 * resulting top left corner.
 */
#include "gui/screen_room.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ndis {
namespace {

struct PlaceCase
{
    const char* what;
    QRect frame;
    QPoint wanted;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.what;
}

// The area spans y 30 to 800, so a frame 400 high starting at 500 moves up to 800 - 400 = 400.
const QRect Available(0, 30, 1280, 770); // a panel along the top

// Each direction is judged alone: in the last row 800 exceeds the 770 available, so y stays -10,
// while x becomes 1280 - 500 = 780.
const PlaceCase PlaceCases[] = {
    {"InsideStays", {100, 100, 500, 400}, {100, 100}},
    {"PastTheBottomMovesUp", {100, 500, 500, 400}, {100, 400}},
    {"UnderThePanelMovesDown", {100, 0, 500, 400}, {100, 30}},
    {"PastTheRightMovesLeft", {1000, 100, 500, 400}, {780, 100}},
    {"LeftOfTheScreenMovesRight", {-20, 100, 500, 400}, {0, 100}},
    {"ExactlyAsHighAsTheRoomFits", {0, 100, 500, 770}, {0, 30}},
    {"TooHighStaysButMovesAcross", {1000, -10, 500, 800}, {780, -10}},
};

class KeptInsideTest : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(KeptInsideTest, MovesTheLeastAlongEachDirectionInWhichItFits)
{
    EXPECT_EQ(KeptInside(GetParam().frame, Available), GetParam().wanted);
}

INSTANTIATE_TEST_SUITE_P(ScreenRoom, KeptInsideTest, testing::ValuesIn(PlaceCases),
                         [](const auto& row) { return std::string(row.param.what); });

} // namespace
} // namespace ndis
