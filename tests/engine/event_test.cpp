// Callback lists: keyed subscription, changes during a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"

using engine::Event;

TEST(Events, KeyedSubscriptionIsDetectableAndRemovable) {
    Event<int> ev;
    int a = 0, b = 0;
    ev.Add(&a, [&](int v) { a += v; });
    EXPECT_TRUE(ev.Contains(&a));
    EXPECT_FALSE(ev.Contains(&b));
    // The game's pattern: remove, then add, never twice.
    ev.Remove(&a);
    ev.Add(&a, [&](int v) { a += v; });
    ev.Raise(3);
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(ev.Remove(&a));
    EXPECT_FALSE(ev.Remove(&a));
    ev.Raise(3);
    EXPECT_EQ(a, 3);
}

TEST(Events, HandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> ev;
    std::vector<std::string> calls;
    int k1 = 0, k2 = 0, k3 = 0;
    ev.Add(&k1, [&] {
        calls.push_back("first");
        ev.Remove(&k1);  // itself
        ev.Remove(&k2);  // the next one
    });
    ev.Add(&k2, [&] { calls.push_back("second"); });
    ev.Add(&k3, [&] {
        calls.push_back("third");
        ev.Add(&k1, [&] { calls.push_back("added"); });
    });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
    EXPECT_EQ(ev.Count(), 3u);  // third, added, and the second "added" from this raise
}

TEST(Events, ClearDuringRaiseStopsTheRest) {
    Event<> ev;
    int n = 0, k1 = 0, k2 = 0;
    ev.Add(&k1, [&] { ++n; ev.Clear(); });
    ev.Add(&k2, [&] { ++n; });
    ev.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(ev.Empty());
}
