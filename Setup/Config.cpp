#include "Setup/Config.h"

#include <cstdint>
#include <limits>

#include "Setup/Error.h"
#include "common/Error_Log.h"

Item_Ref_Base::Item_Ref_Base(const CPP_Identifier& name, DLIL_List<Item_Ref_Base>& list) : name(name) {
  list.Append(this);
}

namespace {

// Skips white space and reads a decimal number with an optional sign that fits in 32 bits; on
// failure the stream fails and `value` is untouched.
bool Read_Int32(std::istream& is, long& value) {
  long long number = 0;
  is >> std::dec >> number;
  if (!is) return false;
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    is.setstate(std::ios::failbit);
    return false;
  }
  value = static_cast<long>(number);
  return true;
}

// Skips to just before the next ';' (white space skipped, no quoting understood).
void Skip_Item_Value(std::istream& is) {
  char c = 0;
  while (is >> c && c != ';') {
  }
  if (is) is.unget();
}

Item_Ref_Base* Find_Item(DLIL_List<Item_Ref_Base>& items, const std::string& name) {
  for (Item_Ref_Base& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace

template <>
void Item_Ref_Template<std::string>::Write_Value(std::ostream& os) const {
  Write_CPP_String(os, *target);
}

template <>
void Item_Ref_Template<std::string>::Read_Value(std::istream& is) {
  std::string value;
  Read_CPP_String(is, value);
  if (is) *target = value;
}

template <>
void Item_Ref_Template<Integer_Wrapper<bool>>::Write_Value(std::ostream& os) const {
  os << (*target ? 1 : 0);
}

template <>
void Item_Ref_Template<Integer_Wrapper<bool>>::Read_Value(std::istream& is) {
  long value = 0;
  if (!Read_Int32(is, value)) return;
  if (value != 0 && value != 1) {
    is.setstate(std::ios::failbit);
    return;
  }
  *target = value == 1;
}

template <>
void Item_Ref_Template<Integer_Wrapper<int>>::Write_Value(std::ostream& os) const {
  os << *target;
}

template <>
void Item_Ref_Template<Integer_Wrapper<int>>::Read_Value(std::istream& is) {
  long value = 0;
  if (Read_Int32(is, value)) *target = static_cast<int>(value);
}

template <>
void Item_Ref_Template<Integer_Wrapper<long>>::Write_Value(std::ostream& os) const {
  os << *target;
}

template <>
void Item_Ref_Template<Integer_Wrapper<long>>::Read_Value(std::istream& is) {
  Read_Int32(is, *target);
}

void Read_Config_Items(std::istream& is, DLIL_List<Item_Ref_Base>& items) {
  for (;;) {
    CPP_Identifier name;
    Read_CPP_Identifier(is, name);
    if (!is) return;
    // The expression texts are shown to the user as written: keep them unformatted.
    // clang-format off
    PARSE_ERROR_UNLESS(Match(is,'='), "name = \"%s\"", name.c_str());
    // clang-format on
    if (Item_Ref_Base* item = Find_Item(items, name)) {
      item->Read_Value(is);
    } else {
      Error_Log_Entry() << "(TQ) QUIET ERROR: Skipping item \"" << name << "\"\n";
      Skip_Item_Value(is);
    }
    // clang-format off
    PARSE_ERROR_UNLESS(Match(is,';'), "name = \"%s\", is.peek() = %d (config line must end with semicolon)",
                       name.c_str(), is.peek());
    // clang-format on
  }
}
