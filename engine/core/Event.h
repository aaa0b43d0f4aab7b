#pragma once
// Multicast, synchronous events.
//
// A handler is identified by its target and its method, so the same pair can be
// unsubscribed later; subscribing twice holds it twice. An event belongs to the engine's
// thread (other threads hand their work over with MainThread::Post). A raise calls the
// handlers as they stood at its start: a handler that changes the subscriptions during a
// raise only changes the next raise (the change edits a copy of the list the raise holds;
// otherwise the list is edited in place, so subscribing costs no copy of it). A raise
// allocates nothing. A handler's exception propagates to the raiser and stops later handlers.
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
    if (!HasSubscribers()) return;
    const std::shared_ptr<const List> list = handlers_;  // kept whatever the handlers change
    for (const Handler& h : *list) {
      if (h.tracked && h.life.expired()) continue;
      h.thunk(h, static_cast<Args>(args)...);
    }
  }
  void operator()(Args... args) const { Raise(static_cast<Args>(args)...); }

  bool HasSubscribers() const { return SubscriberCount() > 0; }
  std::size_t SubscriberCount() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() { handlers_.reset(); }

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

  // The list to edit: a fresh one, or a copy of the one a raise under way holds.
  List& Editable() {
    if (!handlers_)
      handlers_ = std::make_shared<List>();
    else if (handlers_.use_count() > 1)
      handlers_ = std::make_shared<List>(*handlers_);
    return *handlers_;
  }

  template <class Edit>
  void Install(Edit&& edit) {
    edit(Editable());
  }

  template <class Match>
  void RemoveLast(Match&& match) {
    if (!handlers_) return;
    std::size_t found = handlers_->size();
    for (std::size_t i = handlers_->size(); i-- > 0;) {
      if (match((*handlers_)[i])) {
        found = i;
        break;
      }
    }
    if (found == handlers_->size()) return;
    List& list = Editable();
    list.erase(list.begin() + std::ptrdiff_t(found));
  }
  void RemoveLastEqual(const Handler& probe) {
    RemoveLast([&](const Handler& h) { return h.SameAs(probe); });
  }

  std::shared_ptr<List> handlers_;
};

}  // namespace engine
