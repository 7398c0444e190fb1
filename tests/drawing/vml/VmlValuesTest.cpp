// Value readings of the VML binding: lengths in points, Booleans, numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "component/drawing/vml/VmlValues.h"

namespace {

using vml::VmlLengthToPoints;

TEST(VmlLengthToPoints, ReadsTheNumberAndConvertsByUnit) {
    struct TCase {
        const char* Text;
        double Default;
        double Points;
    };
    const TCase cases[] = {
        {"1in", 0, 72},
        {"2.54cm", 0, 72},
        {"25.4mm", 0, 72},
        {"6pc", 0, 72},
        {"12.5PT", 0, 12.5},
        {"1.5pt", 0, 1.5},
        {"2cm", 0, 2 * 72 / 2.54},
        {"12700", 0, 1},           // no unit: English Metric Units
        {"10px", 0, 10 / 12700.0}, // an unknown unit too
        {"", 0, 0},
        {"-5pt", 0, 0}, // a sign is not part of the number
        {" 5pt", 0, 0}, // nor is white space
        {"1.2.3pt", 0, 0},
        {"pt", 7, 7}, // the default goes through the unit like a number
        {"", 12700, 1},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(VmlLengthToPoints(c.Text, c.Default), c.Points, 1e-9) << c.Text;
}

TEST(VmlValues, BooleansReadSixSpellingsInAnyCase) {
    struct TCase {
        const char* Text;
        bool Reads;
        bool Value;
    };
    const TCase cases[] = {{"t", true, true},    {"TRUE", true, true},   {"1", true, true},
                           {"f", true, false},   {"False", true, false}, {"0", true, false},
                           {"on", false, false}, {"", false, false},     {"yes", false, false},
                           {" t", false, false}};
    for (const TCase& c : cases) {
        bool value = !c.Value;
        EXPECT_EQ(XpgTryReadBool(c.Text, value), c.Reads) << c.Text;
        if (c.Reads) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
    }
}

TEST(VmlValues, NumbersUseADotWhateverTheLocale) {
    double value = 0;
    EXPECT_TRUE(vml::TryReadNumber(" 8.5 ", value));
    EXPECT_DOUBLE_EQ(value, 8.5);
    EXPECT_TRUE(vml::TryReadNumber("+1e2", value));
    EXPECT_DOUBLE_EQ(value, 100);
    for (const char* text : {"abc", "", "8,5", "1e999", "nan"}) {
        value = 3;
        EXPECT_FALSE(vml::TryReadNumber(text, value)) << text;
        EXPECT_EQ(value, 3) << text;
    }
}

} // namespace
