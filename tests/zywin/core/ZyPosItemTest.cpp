/*
 * Checks how a comma-separated position text becomes edge-relative items, and how one item turns
 * into a coordinate between two bounds. Both tests walk a table of cases: the first feeds text to
 * the parser and compares its return value and the slots it filled, the second sets an item's
 * fields by hand, so evaluation is tested independently of parsing.
 */
#include <gtest/gtest.h>

#include "zywin/core/ZyPosItem.h"

namespace {

// Initialised by position in the tables: centre flag, far-edge flag, then a value without its
// sign, since a minus sign sets the far flag instead.
struct Item {
    bool centre;
    bool far;
    int value;
};

TEST(ZyPosItem, ParseList) {
    struct Case {
        const char* text;
        // The return value is 2 or 4 here; one or three numbers give 0, although their slots are
        // still filled, and a fifth number is ignored.
        int count;
        std::vector<Item> items;  // the slots read
    } cases[] = {
        {"-400,0,-0,40", 4, {{false, true, 400}, {false, false, 0}, {false, true, 0}, {false, false, 40}}},
        {"36,|-10", 2, {{false, false, 36}, {true, true, 10}}},
        {"0,91,-0,-0", 4, {{false, false, 0}, {false, false, 91}, {false, true, 0}, {false, true, 0}}},
        {"10,10,w100,h20", 4, {{false, false, 10}, {false, false, 10}, {false, false, 110}, {false, false, 30}}},
        {"10,20,30,40,50", 4, {{false, false, 10}, {false, false, 20}, {false, false, 30}, {false, false, 40}}},
        {"10,20,30,40,", 4, {{false, false, 10}, {false, false, 20}, {false, false, 30}, {false, false, 40}}},
        {"7", 0, {{false, false, 7}}},
        {"1,2,3", 0, {{false, false, 1}, {false, false, 2}, {false, false, 3}}},
        {"w5,h6", 2, {{false, false, 5}, {false, false, 6}}},  // "w"/"h" elsewhere have no effect
        {"|10,x", 2, {{true, false, 10}, {false, false, 0}}},   // an item without digits is 0
        {"-w10,-h10,-w20,-h30", 4, {{false, true, 10}, {false, true, 10}, {false, true, 30}, {false, true, 40}}},
        // Lengths beyond any screen are cut to the bound (a layout's sums cannot overflow).
        {"0,-56,-2147483647,-0", 4, {{false, false, 0}, {false, true, 56}, {false, true, 100000}, {false, true, 0}}},
        {"99999999999,100000,100001,-99999999999", 4,
         {{false, false, 100000}, {false, false, 100000}, {false, false, 100000}, {false, true, 100000}}},
        {"10,10,w2147483647,h5", 4, {{false, false, 10}, {false, false, 10}, {false, false, 100010}, {false, false, 15}}},
    };
    for (const Case& c : cases) {
        ZyPosItem items[4];
        EXPECT_EQ(c.count, ZyPosItem::ParseList(c.text, items)) << c.text;
        // Runs over the expected slots rather than the returned count, so "7" still has its first
        // slot checked although the count is 0.
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(c.items[i].centre, items[i].fromCentre) << c.text << " item " << i;
            EXPECT_EQ(c.items[i].far, items[i].fromFarEdge) << c.text << " item " << i;
            EXPECT_EQ(c.items[i].value, items[i].value) << c.text << " item " << i;
        }
    }
}

TEST(ZyPosItem, Evaluate) {
    struct Case {
        Item item;
        int a, b;
        int result;
    } cases[] = {
        {{false, false, 36}, 10, 110, 46},
        {{false, true, 400}, 0, 930, 530},
        {{true, false, 10}, 0, 101, 60},
        {{true, true, 10}, 0, 101, 40},
        {{true, true, 10}, 0, -5, -12},  // halving truncates toward zero: -5/2 = -2
        {{false, true, 0}, 5, 80, 80},
    };
    for (const Case& c : cases) {
        ZyPosItem item;
        item.fromCentre = c.item.centre;
        item.fromFarEdge = c.item.far;
        item.value = c.item.value;
        // Centre cases start from half the span: in 0..101 that is 50, so 10 gives 60, or 40 with
        // the far flag.
        EXPECT_EQ(c.result, item.Evaluate(c.a, c.b)) << c.item.value << " in " << c.a << ".." << c.b;
    }
}

}  // namespace
