// Counted, load-on-first-use pictures. A resource loads its sprite file when the first handle takes
// it and drops it when the last handle lets go; screens keep their pictures in handle slots.
#pragma once

#include <memory>
#include <string>

#include "game/outside/Processor.h"

namespace Tumbleweave {

class Sprite_Resource {
 public:
  explicit Sprite_Resource(std::string path) : path_(std::move(path)) {}
  Sprite_Resource(const Sprite_Resource&) = delete;
  Sprite_Resource& operator=(const Sprite_Resource&) = delete;

  const std::string& Path() const { return path_; }
  int Use_Count() const { return use_count_; }
  const Velvetcrane::PXL::Sprite_Data* Data() const { return data_.get(); }
  // Times the file was loaded since construction.
  int Load_Count() const { return load_count_; }

 private:
  friend const Velvetcrane::PXL::Sprite_Data* Acquire_Sprite(Sprite_Resource& resource);
  friend void Release_Sprite(Sprite_Resource& resource);
  std::string path_;
  int use_count_ = 0;
  int load_count_ = 0;
  std::unique_ptr<Velvetcrane::PXL::Sprite_Data> data_;
};

// Loads the file if the resource holds no data, counts one more use and answers the data.
const Velvetcrane::PXL::Sprite_Data* Acquire_Sprite(Sprite_Resource& resource);
// Counts one use less; at none the data is destroyed.
void Release_Sprite(Sprite_Resource& resource);

// Holds one use of a resource. Copying acquires again, destroying releases, assigning a handle of
// another resource releases the old one first; assigning a handle of the same resource changes nothing.
class Sprite_Handle {
 public:
  // A handle of the placeholder picture "GAMEGFX/sprite_none.s8".
  Sprite_Handle();
  explicit Sprite_Handle(Sprite_Resource& resource);
  Sprite_Handle(const Sprite_Handle& other);
  Sprite_Handle& operator=(const Sprite_Handle& other);
  ~Sprite_Handle();

  Sprite_Resource& Resource() const { return *resource_; }
  const Velvetcrane::PXL::Sprite_Data* Data() const { return data_; }
  // The data's frame table entry `index`.
  Velvetcrane::PXL::Frame_Reference Frame(unsigned index) const { return {static_cast<uint16_t>(index)}; }

 private:
  Sprite_Resource* resource_;
  const Velvetcrane::PXL::Sprite_Data* data_;
};

// The placeholder every slot starts with; it stays loaded from its first use.
Sprite_Resource& Placeholder_Resource();
Sprite_Handle Placeholder();

}  // namespace Tumbleweave
