#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "include/cube_state.h"
#include "src/interaction/cube.h"

namespace {

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    // Copying the bytes is the defined way to read a double's representation; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Bit-for-bit equality, so that -0.0 and +0.0 count as different.
bool sameBits(double a, double b)
{
    return bitsOf(a) == bitsOf(b);
}

class CubeMove : public ::testing::Test {
protected:
    void SetUp() override { resetCube(); }
    void TearDown() override { resetCube(); }

    // Static and separate from SetUp so that loops inside a test can start each case from zero as
    // well.
    static void resetCube()
    {
        cubeX = 0.0;
        cubeY = 0.0;
        cubeZ = 0.0;
    }
};

TEST_F(CubeMove, EachCommandMovesOneCoordinateByOneStep)
{
    struct Case {
        MoveCommand command;
        double x;
        double y;
        double z;
    };
    // Adding 0.1 to 0.0 is exact, so the result has to be the very double written here, and the
    // other two coordinates have to stay +0.0.
    const Case cases[] = {
        {kMoveXUp, 0.1, 0.0, 0.0},    {kMoveXDown, -0.1, 0.0, 0.0}, {kMoveYUp, 0.0, 0.1, 0.0},
        {kMoveYDown, 0.0, -0.1, 0.0}, {kMoveZUp, 0.0, 0.0, 0.1},    {kMoveZDown, 0.0, 0.0, -0.1},
    };
    for (const Case& c : cases) {
        resetCube();
        moveCube(c.command);
        EXPECT_TRUE(sameBits(cubeX, c.x)) << c.command << ": cubeX=" << cubeX;
        EXPECT_TRUE(sameBits(cubeY, c.y)) << c.command << ": cubeY=" << cubeY;
        EXPECT_TRUE(sameBits(cubeZ, c.z)) << c.command << ": cubeZ=" << cubeZ;
    }
}

TEST_F(CubeMove, OtherValuesLeaveThePositionBitForBit)
{
    // Start away from zero so that a stray write of any value shows.
    const double startX = 1.25;
    const double startY = -2.5;
    const double startZ = 3.75;
    const MoveCommand commands[] = {0, 'K', 'H', 'J', 'I', 'M', 'L', 'x', ' ', '\xff'};
    for (const MoveCommand command : commands) {
        cubeX = startX;
        cubeY = startY;
        cubeZ = startZ;
        moveCube(command);
        // Through unsigned char the last command is reported as 255, even where char is signed,
        // and unprintable ones appear as numbers.
        const int code = static_cast<unsigned char>(command);
        EXPECT_TRUE(sameBits(cubeX, startX)) << "command " << code;
        EXPECT_TRUE(sameBits(cubeY, startY)) << "command " << code;
        EXPECT_TRUE(sameBits(cubeZ, startZ)) << "command " << code;
    }
}

TEST_F(CubeMove, MovesAddUpAsARunningSum)
{
    for (int i = 0; i < 10; ++i) {
        moveCube(kMoveXUp);
    }
    // Ten additions of the double 0.1 fall one unit in the last place short of 1.
    EXPECT_TRUE(sameBits(cubeX, 0.9999999999999999)) << cubeX;
    EXPECT_TRUE(sameBits(cubeY, 0.0));
    EXPECT_TRUE(sameBits(cubeZ, 0.0));
}

TEST_F(CubeMove, OppositeCommandsCancel)
{
    struct Case {
        MoveCommand along;
        MoveCommand against;
    };
    const Case cases[] = {{kMoveXUp, kMoveXDown}, {kMoveYUp, kMoveYDown}, {kMoveZUp, kMoveZDown}};
    for (const Case& c : cases) {
        resetCube();
        moveCube(c.along);
        moveCube(c.against);
        // 0.1 - 0.1 is exactly +0.0 in the default rounding mode, so even a result of -0.0 fails.
        EXPECT_TRUE(sameBits(cubeX, 0.0)) << c.along << c.against << ": cubeX=" << cubeX;
        EXPECT_TRUE(sameBits(cubeY, 0.0)) << c.along << c.against << ": cubeY=" << cubeY;
        EXPECT_TRUE(sameBits(cubeZ, 0.0)) << c.along << c.against << ": cubeZ=" << cubeZ;
    }
}

}  // namespace
