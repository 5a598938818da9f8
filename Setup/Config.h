// Configuration items: named, typed slots that a script command binds to its own members, and the
// reader that fills them from the `Name = value;` lines of a command block.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "Setup/CPP_Tokens.h"
#include "Setup/DLIL.h"

// The base of every configuration item. The item appends itself to the command's list, which
// owns it from then on.
class Item_Ref_Base : public DLIL_Node<Item_Ref_Base> {
 public:
  Item_Ref_Base(const CPP_Identifier& name, DLIL_List<Item_Ref_Base>& list);
  virtual ~Item_Ref_Base() = default;
  Item_Ref_Base(const Item_Ref_Base&) = delete;
  Item_Ref_Base& operator=(const Item_Ref_Base&) = delete;

  // Writes the value in script syntax.
  virtual void Write_Value(std::ostream& os) const = 0;
  // Reads a value from the stream into the target; on failure the stream fails and the target
  // is unchanged.
  virtual void Read_Value(std::istream& is) = 0;

  CPP_Identifier name;
};

// An integer of type T with no other state, same layout as T: the tag of the integer items.
template <class T>
struct Integer_Wrapper {
  using value_type = T;
  T value;
};
static_assert(sizeof(Integer_Wrapper<int>) == sizeof(int));

template <class T>
struct Item_Target {
  using type = T;
};
template <class T>
struct Item_Target<Integer_Wrapper<T>> {
  using type = T;
};

// A typed item filling a variable it does not own. Instances: std::string (a quoted string),
// Integer_Wrapper<bool> (0 or 1), Integer_Wrapper<int> and Integer_Wrapper<long> (32-bit decimal
// numbers with an optional sign).
template <class T>
class Item_Ref_Template : public Item_Ref_Base {
 public:
  using Target = typename Item_Target<T>::type;

  Item_Ref_Template(CPP_Identifier name, DLIL_List<Item_Ref_Base>& list, Target* target)
      : Item_Ref_Base(name, list), target(target) {}

  void Write_Value(std::ostream& os) const override;
  void Read_Value(std::istream& is) override;

  Target* target;
};

// The value operations of the four instances, defined in Config.cpp.
template <>
void Item_Ref_Template<std::string>::Write_Value(std::ostream& os) const;
template <>
void Item_Ref_Template<std::string>::Read_Value(std::istream& is);
template <>
void Item_Ref_Template<Integer_Wrapper<bool>>::Write_Value(std::ostream& os) const;
template <>
void Item_Ref_Template<Integer_Wrapper<bool>>::Read_Value(std::istream& is);
template <>
void Item_Ref_Template<Integer_Wrapper<int>>::Write_Value(std::ostream& os) const;
template <>
void Item_Ref_Template<Integer_Wrapper<int>>::Read_Value(std::istream& is);
template <>
void Item_Ref_Template<Integer_Wrapper<long>>::Write_Value(std::ostream& os) const;
template <>
void Item_Ref_Template<Integer_Wrapper<long>>::Read_Value(std::istream& is);

using String_Item = Item_Ref_Template<std::string>;
using Bool_Item = Item_Ref_Template<Integer_Wrapper<bool>>;
using Int_Item = Item_Ref_Template<Integer_Wrapper<int>>;
using Long_Item = Item_Ref_Template<Integer_Wrapper<long>>;

// Reads `Name = value;` lines into `items` until the stream fails (the block's end). An unknown
// name is logged as a quiet error and skipped; a missing '=' or ';' raises Parse_Error.
void Read_Config_Items(std::istream& is, DLIL_List<Item_Ref_Base>& items);
