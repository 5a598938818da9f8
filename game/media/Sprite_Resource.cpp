#include "game/media/Sprite_Resource.h"

namespace Tumbleweave {

const Velvetcrane::PXL::Sprite_Data* Acquire_Sprite(Sprite_Resource& resource) {
  if (!resource.data_) {
    resource.data_ = std::make_unique<Velvetcrane::PXL::Sprite_Data>(resource.path_.c_str());
    ++resource.load_count_;
  }
  ++resource.use_count_;
  return resource.data_.get();
}

void Release_Sprite(Sprite_Resource& resource) {
  if (resource.use_count_ == 0) return;
  if (--resource.use_count_ == 0) resource.data_.reset();
}

Sprite_Resource& Placeholder_Resource() {
  // Never destroyed, so handles in other process-wide objects may release it during exit; one use
  // that never ends keeps it loaded from its first use.
  static Sprite_Resource& placeholder = *new Sprite_Resource("GAMEGFX/sprite_none.s8");
  static const bool held = (Acquire_Sprite(placeholder), true);
  (void)held;
  return placeholder;
}

Sprite_Handle Placeholder() {
  return Sprite_Handle();
}

Sprite_Handle::Sprite_Handle() : Sprite_Handle(Placeholder_Resource()) {}

Sprite_Handle::Sprite_Handle(Sprite_Resource& resource)
    : resource_(&resource), data_(Acquire_Sprite(resource)) {}

Sprite_Handle::Sprite_Handle(const Sprite_Handle& other)
    : resource_(other.resource_), data_(Acquire_Sprite(*other.resource_)) {}

// Assigning a handle to itself (or to another of the same picture) keeps its count as it is.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
Sprite_Handle& Sprite_Handle::operator=(const Sprite_Handle& other) {
  if (other.resource_ == resource_) return *this;
  Release_Sprite(*resource_);
  resource_ = other.resource_;
  data_ = Acquire_Sprite(*resource_);
  return *this;
}

Sprite_Handle::~Sprite_Handle() {
  Release_Sprite(*resource_);
}

}  // namespace Tumbleweave
