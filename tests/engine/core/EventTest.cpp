/*
 * Checks an event that calls its handlers in the order they subscribed. Handlers are either an
 * object with a method, removed by naming the same pair, or a callable, removed by the key
 * Subscribe returned. Each test subscribes, raises and then looks at what the handlers recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Counter {
  std::vector<int> seen;
  void On(int v) { seen.push_back(v); }
  // The negated value shows which of the two methods ran.
  void Other(int v) { seen.push_back(-v); }
};

TEST(Event, SubscribeTwiceCallsTwiceAndUnsubscribeRemovesOne) {
  engine::Event<int> ev;
  Counter c;
  ev.Subscribe(&c, &Counter::On);
  ev.Subscribe(&c, &Counter::On);
  ev.Raise(1);
  // Removes one of the two entries, so 1 is seen twice but 2 only once.
  ev.Unsubscribe(&c, &Counter::On);
  ev.Raise(2);
  ev.Unsubscribe(&c, &Counter::Other);  // never subscribed: no change
  ev.Raise(3);
  EXPECT_EQ(c.seen, (std::vector<int>{1, 1, 2, 3}));
  ev.Unsubscribe(&c, &Counter::On);
  EXPECT_FALSE(ev.HasSubscribers());
  ev.Raise(4);
  EXPECT_EQ(c.seen.size(), 4u);
}

TEST(Event, HandlerIdentityIsTargetAndMethod) {
  engine::Event<int> ev;
  Counter a, b;
  ev.Subscribe(&a, &Counter::On);
  ev.Subscribe(&b, &Counter::On);
  ev.Subscribe(&a, &Counter::Other);
  ev.Unsubscribe(&a, &Counter::On);
  ev.Raise(5);
  EXPECT_EQ(a.seen, (std::vector<int>{-5}));
  EXPECT_EQ(b.seen, (std::vector<int>{5}));
}

TEST(Event, UnsubscribingDuringARaiseOnlyChangesTheNextRaise) {
  engine::Event<> ev;
  std::vector<int> calls;
  // Declared before the handler because the lambda captures it by reference and needs the key that
  // Subscribe has yet to return.
  engine::EventHandlerKey first{};
  first = ev.Subscribe([&] {
    calls.push_back(1);
    ev.Unsubscribe(first);
  });
  ev.Subscribe([&] { calls.push_back(2); });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(Event, AThrowingHandlerStopsLaterOnesAndReachesTheRaiser) {
  engine::Event<> ev;
  int after = 0;
  ev.Subscribe([] { throw std::runtime_error("boom"); });
  ev.Subscribe([&] { ++after; });
  EXPECT_THROW(ev.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(Event, OwnedHandlerStopsWhenOwnerDies) {
  engine::Event<int> ev;
  int calls = 0;
  auto owner = std::make_shared<int>(0);
  // The weak pointer doesn't keep the owner alive; once it expires, the handler is skipped.
  ev.Subscribe([&](int) { ++calls; }, std::weak_ptr<const void>(owner));
  ev.Raise(1);
  owner.reset();
  ev.Raise(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {
struct BaseListener {
  int calls = 0;
  void OnPing() { ++calls; }
};
struct DerivedListener : BaseListener {};

TEST(Event, AnInheritedMethodSubscribesThroughTheDerivedObject) {
  engine::Event<> ev;
  DerivedListener d;
  ev.Subscribe(&d, &DerivedListener::OnPing);
  ev.Raise();
  // Both spellings name the same BaseListener method, so this removes the entry made above.
  ev.Unsubscribe(&d, &BaseListener::OnPing);
  ev.Raise();
  EXPECT_EQ(d.calls, 1);
}
}  // namespace
