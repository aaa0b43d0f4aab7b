#pragma once
// A stack of reusable objects, so that objects that come and go often are made once and
// reused. The pool owns what waits on its stack; an object handed out is the caller's until
// it is returned. Handed-out objects are not tracked and the stack has no upper bound.
// Callers return each object once, and only objects of this pool. Main thread only.

#include <stdexcept>
#include <utility>
#include <vector>

template <class PoolObjectType>
class ObjectsPool {
 public:
  explicit ObjectsPool(int poolSize) : initialPoolObjectsCount(poolSize) {}
  virtual ~ObjectsPool() = default;
  ObjectsPool(const ObjectsPool&) = delete;
  ObjectsPool& operator=(const ObjectsPool&) = delete;

  // The top object of the stack, or a new one when the stack is empty (not pushed).
  PoolObjectType GetCachedObject() {
    if (!poolObjects.empty()) return ObjectsPool::RemoveFromPool();
    return GetNonCachedObject();
  }

  // Pops the top object; std::out_of_range on an empty stack.
  PoolObjectType RemoveFromPool() {
    if (poolObjects.empty()) throw std::out_of_range("ObjectsPool: the stack is empty");
    PoolObjectType top = std::move(poolObjects.back());
    poolObjects.pop_back();
    return top;
  }

  void AddToPool(PoolObjectType object) { poolObjects.push_back(std::move(object)); }

  // A new object for the pool; made by the derived pool.
  virtual PoolObjectType GetNonCachedObject() = 0;

  std::size_t Count() const { return poolObjects.size(); }

 protected:
  std::vector<PoolObjectType> poolObjects;  // the stack: last in, first out
  int initialPoolObjectsCount;              // for derived pools that fill up at the start
};
