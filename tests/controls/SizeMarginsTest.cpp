/*
 * Tests TSizeMargins, a four-value margin holder that calls its change callback. The tests check
 * when the callback runs on setters and on Assign, and that assigning to or from an unrelated
 * toolkit type throws toolkit::Error without notifying.
 */
#include "controls/LblEffct.h"
#include "toolkit/Error.h"
#include "toolkit/Picture.h"

#include <gtest/gtest.h>

using controls::TSizeMargins;

TEST(SizeMargins, NotifiesOnlyRealChanges) {
    int changes = 0;
    // The callback runs once per setter call that changes a value. Negative margins are stored as
    // given.
    TSizeMargins margins([&] { ++changes; });
    EXPECT_EQ(0, margins.Left() + margins.Right() + margins.Top() + margins.Bottom());
    margins.SetLeft(3);
    margins.SetRight(-4);
    margins.SetTop(5);
    margins.SetBottom(-6);
    EXPECT_EQ(4, changes);
    // Setting the values they already hold calls no callback.
    margins.SetLeft(3);
    margins.SetRight(-4);
    margins.SetTop(5);
    margins.SetBottom(-6);
    EXPECT_EQ(4, changes);
    EXPECT_EQ(3, margins.Left());
    EXPECT_EQ(-4, margins.Right());
    EXPECT_EQ(5, margins.Top());
    EXPECT_EQ(-6, margins.Bottom());
}

TEST(SizeMargins, AssignCopiesAllFourAndNotifiesOnce) {
    // A null callback is accepted when nobody needs to be told of changes.
    TSizeMargins source(nullptr);
    source.SetLeft(1);
    source.SetRight(2);
    source.SetTop(3);
    source.SetBottom(-4);
    int changes = 0;
    TSizeMargins target([&] { ++changes; });
    // Assign copies all four values but reports them as a single change.
    target.Assign(source);
    EXPECT_EQ(1, changes);
    EXPECT_EQ(1, target.Left());
    EXPECT_EQ(2, target.Right());
    EXPECT_EQ(3, target.Top());
    EXPECT_EQ(-4, target.Bottom());
}

TEST(SizeMargins, AssignmentWithOtherKindsFails) {
    int changes = 0;
    TSizeMargins margins([&] { ++changes; });
    toolkit::Picture picture;
    try {
        margins.Assign(picture);
        FAIL() << "assigned a picture to margins";
    } catch (const toolkit::Error& error) {
        // The message names both types, source first.
        EXPECT_STREQ("Cannot assign a TPicture to a TSizeMargins.", error.what());
    }
    // The refusal holds in both directions, and neither attempt touches the margins' callback
    // count.
    EXPECT_THROW(picture.Assign(margins), toolkit::Error);
    EXPECT_EQ(0, changes);
}
