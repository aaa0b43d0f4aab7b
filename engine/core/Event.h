#pragma once
// Multicast, synchronous events.
//
// A handler is identified by its target and its method, so the same pair can be
// unsubscribed later; subscribing twice holds it twice. The handler list is
// immutable: subscribe and unsubscribe install a new list with a compare-and-swap,
// and a raise calls the list it read at its start, so a handler that changes the
// subscriptions during a raise only changes the next raise. A raise allocates
// nothing. A handler's exception propagates to the raiser and stops later handlers.
//
// Handlers whose target can die (engine components) are dropped from raises once
// the target is gone: a target that offers `LifetimeToken()` is tracked.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventProbe {
  void Method();
  virtual ~EventProbe() = default;
};
// Large enough for a pointer to a member function of any class (virtual bases included).
inline constexpr std::size_t kMethodBytes = 2 * sizeof(void (EventProbe::*)()) + sizeof(void*);

inline std::uint64_t NextEventHandlerKey() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

template <class T>
concept HasLifetimeToken = requires(const T& t) {
  { t.LifetimeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};
}  // namespace detail

// Identifies a handler subscribed as a plain callable (a lambda); returned by Subscribe.
struct EventHandlerKey {
  std::uint64_t value = 0;
  friend bool operator==(EventHandlerKey, EventHandlerKey) = default;
};

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A member function of a target object (declared in its class or a base of it).
  template <class T, class C, class R, class... Params>
    requires std::derived_from<T, C>
  void Subscribe(T* target, R (C::*method)(Params...)) {
    Install([&](List& list) { list.push_back(MakeMember(static_cast<C*>(target), method)); });
  }
  template <class T, class C, class R, class... Params>
    requires std::derived_from<T, C>
  void Unsubscribe(T* target, R (C::*method)(Params...)) {
    RemoveLastEqual(MakeMember(static_cast<C*>(target), method));
  }

  // A free or static function.
  void Subscribe(void (*function)(Args...)) {
    Install([&](List& list) { list.push_back(MakeFunction(function)); });
  }
  void Unsubscribe(void (*function)(Args...)) { RemoveLastEqual(MakeFunction(function)); }

  // Any callable. The key unsubscribes it.
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  EventHandlerKey Subscribe(F&& callable) {
    return SubscribeCallable(std::forward<F>(callable), nullptr);
  }
  // Any callable tied to an owner: once the owner is gone the handler is no longer called.
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  EventHandlerKey Subscribe(F&& callable, std::weak_ptr<const void> owner) {
    return SubscribeCallable(std::forward<F>(callable), &owner);
  }
  void Unsubscribe(EventHandlerKey key) {
    Handler probe;
    std::memcpy(probe.method, &key.value, sizeof key.value);
    RemoveLast([&](const Handler& h) {
      return h.functor && std::memcmp(h.method, probe.method, sizeof probe.method) == 0;
    });
  }

  void Raise(Args... args) const {
    if (size_.load(std::memory_order_acquire) == 0) return;  // nobody listens: one read and a test
    std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
    if (!list) return;
    for (const Handler& h : *list) {
      if (h.tracked && h.life.expired()) continue;
      h.thunk(h, static_cast<Args>(args)...);
    }
  }
  void operator()(Args... args) const { Raise(static_cast<Args>(args)...); }

  bool HasSubscribers() const { return SubscriberCount() > 0; }
  std::size_t SubscriberCount() const { return size_.load(std::memory_order_acquire); }
  void Clear() {
    handlers_.store(nullptr, std::memory_order_release);
    size_.store(0, std::memory_order_release);
  }

 private:
  struct Handler {
    const void* target = nullptr;
    unsigned char method[detail::kMethodBytes] = {};
    void (*thunk)(const Handler&, Args...) = nullptr;
    std::shared_ptr<void> functor;  // owns a callable subscribed by value
    std::weak_ptr<const void> life;
    bool tracked = false;
    bool SameAs(const Handler& o) const {
      return !functor && !o.functor && target == o.target && thunk == o.thunk &&
             std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  using List = std::vector<Handler>;

  template <class F>
  EventHandlerKey SubscribeCallable(F&& callable, std::weak_ptr<const void>* owner) {
    EventHandlerKey key{detail::NextEventHandlerKey()};
    using Stored = std::decay_t<F>;
    Handler h;
    auto holder = std::make_shared<Stored>(std::forward<F>(callable));
    h.target = holder.get();
    h.functor = std::move(holder);
    std::memcpy(h.method, &key.value, sizeof key.value);
    h.thunk = [](const Handler& self, Args... args) {
      (*static_cast<Stored*>(const_cast<void*>(self.target)))(std::forward<Args>(args)...);
    };
    if (owner) {
      h.life = std::move(*owner);
      h.tracked = true;
    }
    Install([&](List& list) { list.push_back(h); });
    return key;
  }

  template <class T, class R, class... Params>
  static Handler MakeMember(T* target, R (T::*method)(Params...)) {
    static_assert(sizeof method <= sizeof(Handler::method), "member pointer too large");
    using Method = R (T::*)(Params...);
    Handler h;
    h.target = target;
    std::memcpy(h.method, &method, sizeof method);
    h.thunk = [](const Handler& self, Args... args) {
      Method m;
      std::memcpy(&m, self.method, sizeof m);
      (static_cast<T*>(const_cast<void*>(self.target))->*m)(std::forward<Args>(args)...);
    };
    if constexpr (detail::HasLifetimeToken<T>) {
      if (target) {
        h.life = target->LifetimeToken();
        h.tracked = true;
      }
    }
    return h;
  }

  static Handler MakeFunction(void (*function)(Args...)) {
    Handler h;
    std::memcpy(h.method, &function, sizeof function);
    h.thunk = [](const Handler& self, Args... args) {
      void (*f)(Args...);
      std::memcpy(&f, self.method, sizeof f);
      f(std::forward<Args>(args)...);
    };
    return h;
  }

  template <class Edit>
  void Install(Edit&& edit) {
    std::shared_ptr<const List> seen = handlers_.load(std::memory_order_acquire);
    for (;;) {
      auto next = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
      edit(*next);
      std::size_t size = next->size();
      std::shared_ptr<const List> replacement = std::move(next);
      if (handlers_.compare_exchange_weak(seen, replacement, std::memory_order_acq_rel)) {
        size_.store(size, std::memory_order_release);
        return;
      }
    }
  }

  template <class Match>
  void RemoveLast(Match&& match) {
    std::shared_ptr<const List> seen = handlers_.load(std::memory_order_acquire);
    for (;;) {
      if (!seen) return;
      std::size_t found = seen->size();
      for (std::size_t i = seen->size(); i-- > 0;) {
        if (match((*seen)[i])) {
          found = i;
          break;
        }
      }
      if (found == seen->size()) return;
      std::shared_ptr<const List> replacement;
      if (seen->size() > 1) {
        auto next = std::make_shared<List>();
        next->reserve(seen->size() - 1);
        for (std::size_t j = 0; j < seen->size(); ++j)
          if (j != found) next->push_back((*seen)[j]);
        replacement = std::move(next);
      }
      std::size_t size = seen->size() - 1;
      if (handlers_.compare_exchange_weak(seen, replacement, std::memory_order_acq_rel)) {
        size_.store(size, std::memory_order_release);
        return;
      }
    }
  }
  void RemoveLastEqual(const Handler& probe) {
    RemoveLast([&](const Handler& h) { return h.SameAs(probe); });
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
  std::atomic<std::size_t> size_{0};
};

}  // namespace engine
