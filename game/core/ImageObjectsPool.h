#pragma once
// A pool of interface images copied from a template image and parked, hidden, under a
// container: the reward fly-in draws its flying icons from one.
//
// Generic over the image component type, as any component on its own scene object pools
// the same way. The copy of the template is made by a copier; the default makes a new
// root object like the template's (name "<name>(Clone)", tag, layer, world position and
// rotation, local scale, active flag) with a new ImageType on it, default-constructed and then given the template's
// settings through ImageType::CopyFrom(const ImageType&) when the type has one. A type
// needing more (a rect transform, children) passes its own copier.
//
// The stack holds weak handles: an image destroyed while parked (its container went with a
// scene) is dropped, never handed out.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/ObjectsPool.h"

struct ImageObjectsPoolSupport {
  // A new root object like the original, without its components or children.
  static engine::GameObject* CopySceneObject(const engine::GameObject& original);
};

template <class ImageType>
class ImageObjectsPool : public ObjectsPool<engine::Handle<ImageType>> {
  using Base = ObjectsPool<engine::Handle<ImageType>>;

 public:
  using Copier = std::function<ImageType*(ImageType& itemTemplate)>;

  // Parks poolSize copies of the template under the container at once.
  ImageObjectsPool(int poolSize, ImageType* itemTemplate, engine::Transform* objectsContainer, Copier copier = {})
      : Base(poolSize),
        _itemTemplate(itemTemplate ? itemTemplate->gameObject() : nullptr),
        _objectsContainer(objectsContainer),
        templateImage_(itemTemplate),
        copier_(copier ? std::move(copier) : Copier(DefaultCopy)) {
    FillPoolObjects();
  }

  void FillPoolObjects() {
    for (int i = 1; i <= this->initialPoolObjectsCount; ++i) AddToPool(ImageObjectsPool::GetNonCachedObject());
  }

  // A new copy of the template (no parent) and its image.
  engine::Handle<ImageType> GetNonCachedObject() override {
    ImageType* image = templateImage_.Get();
    if (!image || !_itemTemplate) throw std::logic_error("ImageObjectsPool: the template image is gone");
    return engine::Handle<ImageType>(copier_(*image));
  }

  // A parked image, still hidden, or a new copy when none is parked.
  ImageType* GetCachedObject() {
    while (!this->poolObjects.empty()) {
      if (ImageType* image = Base::RemoveFromPool().Get()) return image;
    }
    return GetNonCachedObject().Get();
  }

  // Parks the image: pushed, hidden, and moved under the container keeping its world place.
  void AddToPool(ImageType* image) {
    if (!image) return;
    Base::AddToPool(engine::Handle<ImageType>(image));
    image->gameObject()->SetActive(false);
    if (engine::Transform* container = _objectsContainer.Get()) image->transform()->SetParent(container, true);
  }
  void AddToPool(engine::Handle<ImageType> image) { AddToPool(image.Get()); }

  // Pops the top image and shows it; std::out_of_range when none is parked.
  ImageType* RemoveFromPool() {
    while (!this->poolObjects.empty()) {
      if (ImageType* image = Base::RemoveFromPool().Get()) {
        image->gameObject()->SetActive(true);
        return image;
      }
    }
    throw std::out_of_range("ImageObjectsPool: the stack is empty");
  }

 protected:
  engine::Handle<engine::GameObject> _itemTemplate;   // the template image's object
  engine::Handle<engine::Transform> _objectsContainer;  // where parked images wait

 private:
  static ImageType* DefaultCopy(ImageType& itemTemplate) {
    engine::GameObject* copy = ImageObjectsPoolSupport::CopySceneObject(*itemTemplate.gameObject());
    ImageType* image = copy->AddComponent<ImageType>();
    if constexpr (requires(ImageType& to, const ImageType& from) { to.CopyFrom(from); }) image->CopyFrom(itemTemplate);
    return image;
  }

  engine::Handle<ImageType> templateImage_;
  Copier copier_;
};
