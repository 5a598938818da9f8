/*
 * Drives the config block reader from script text to typed variables. Command_Items binds names to
 * fields through item objects in a DLIL_List, and Read_Config_Items looks up each name there and
 * lets the matching item read its value. The tests pin down where a block ends, which error a
 * malformed line raises, and that unknown names are logged and skipped. Writing the items back and
 * the list's own linking and ownership rules are covered as well.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Setup/Config.h"
#include "Setup/Error.h"
#include "Test_Support.h"
#include "common/Error_Log.h"

namespace {

// The items of a typical command, with their defaults.
struct Command_Items {
  // Each item enters itself into the list passed to it, and the list deletes it later, so the bare
  // new needs no matching delete. The items keep pointers to this object's fields, which ties them
  // to this one object.
  Command_Items() {
    new String_Item("Text", items, &text);
    new String_Item("Default_Path", items, &path);
    new Long_Item("Need", items, &need);
    new Int_Item("Count", items, &count);
    new Bool_Item("Flag", items, &flag);
  }
  std::string text = "default text";
  std::string path = ".";
  long need = 0;
  int count = 7;
  bool flag = false;
  // Declared last, so it is destroyed first, while the fields its items point to still exist.
  DLIL_List<Item_Ref_Base> items;
};

class Config_Test : public ::testing::Test {
 protected:
  // The log's state outlives a single test, so it is restarted on both sides. TearDown runs before
  // the fixture's members are destroyed, hence while the folder still exists.
  void SetUp() override { Restart_Error_Log_Run(); }
  void TearDown() override { Restart_Error_Log_Run(); }
  void Read(const std::string& block) {
    std::istringstream in(block);
    Read_Config_Items(in, command.items);
  }
  Test_Folder folder;
  Command_Items command;
};

TEST_F(Config_Test, Blocks_That_Read) {
  // A case lists the values of the five fields after reading, so fields the block does not name
  // must show their defaults. A repeated name takes the last value, and a semicolon inside quotes
  // does not end the line. After "9Text" the reader stops without an error, so the valid Text line
  // behind it has no effect.
  struct Case {
    const char* block;
    const char* text;
    const char* path;
    long need;
    int count;
    bool flag;
  } cases[] = {
      {"", "default text", ".", 0, 7, false},
      {" \n\t\r\n ", "default text", ".", 0, 7, false},
      {"Text=\"a\";", "a", ".", 0, 7, false},
      {"Text = \"a\" ;", "a", ".", 0, 7, false},
      {"\n\tText\n=\n\"a\"\n;\n", "a", ".", 0, 7, false},
      {"Need = 50000000;\nText = \"Please select the location for the game:\";\n"
       "Default_Path = \"c:\\\\Games\\\\Quillhaven\";",
       "Please select the location for the game:", "c:\\Games\\Quillhaven", 50000000, 7, false},
      {"Text = \"one\"; Text = \"two\";", "two", ".", 0, 7, false},
      {"Count = -12; Flag = 1; Need = +2147483647;", "default text", ".", 2147483647, -12, true},
      {"Flag = 1; Flag = 0;", "default text", ".", 0, 7, false},
      {"9Text = \"x\"; Text = \"y\";", "default text", ".", 0, 7, false},  // a digit ends the block
      {"Text = \"t\"; Dangling", "t", ".", 0, 7, false},                   // a bare name at the end
      {"Text = \"a;b\";", "a;b", ".", 0, 7, false},
  };
  for (const Case& c : cases) {
    // New items for each case keep a value set by one block from satisfying the next.
    Command_Items fresh;
    std::istringstream in(c.block);
    Read_Config_Items(in, fresh.items);
    EXPECT_EQ(fresh.text, c.text) << c.block;
    EXPECT_EQ(fresh.path, c.path) << c.block;
    EXPECT_EQ(fresh.need, c.need) << c.block;
    EXPECT_EQ(fresh.count, c.count) << c.block;
    EXPECT_EQ(fresh.flag, c.flag) << c.block;
  }
}

// The expected exception: parse_error tells Parse_Error from plain Error, and the remaining fields
// are compared with the texts the exception carries.
struct Failure {
  const char* block;
  bool parse_error;
  const char* message;
  const char* expression;
  const char* file;
};

TEST_F(Config_Test, Blocks_That_Fail_With_Their_Message_Expression_And_Unit) {
  // peek() = 78 is the 'N' of Need, found where the semicolon should be. For "lots", 4294967296 (2
  // to the 32nd) and Flag = 2 the value itself failed, and peek gives -1 on a failed stream
  // although text remains. Skipping an unknown item stops at the first semicolon, even inside
  // quotes, so the reader goes on with y as a name and misses its '='.
  const Failure failures[] = {
      {"Text \"a\";", true, "name = \"Text\"", "Match(is,'=')", "Setup/Config.cpp"},
      {"Text = \"t\"", true, "name = \"Text\", is.peek() = -1 (config line must end with semicolon)",
       "Match(is,';')", "Setup/Config.cpp"},
      {"Text = \"t\" Need = 1;", true,
       "name = \"Text\", is.peek() = 78 (config line must end with semicolon)", "Match(is,';')",
       "Setup/Config.cpp"},
      {"Text = \"unterminated;", true,
       "name = \"Text\", is.peek() = -1 (config line must end with semicolon)", "Match(is,';')",
       "Setup/Config.cpp"},
      {"Need = lots;", true, "name = \"Need\", is.peek() = -1 (config line must end with semicolon)",
       "Match(is,';')", "Setup/Config.cpp"},
      {"Need = 4294967296;", true, "name = \"Need\", is.peek() = -1 (config line must end with semicolon)",
       "Match(is,';')", "Setup/Config.cpp"},
      {"Flag = 2;", true, "name = \"Flag\", is.peek() = -1 (config line must end with semicolon)",
       "Match(is,';')", "Setup/Config.cpp"},
      {"Text = unquoted;", true, "String must begin (and end) with a '\"'!", "Match(is,'\\\"')",
       "Setup/CPP_Tokens.cpp"},
      {"int = 5;", false, "(TQ) ERROR: \"int\" is not a valid C++ identifier!",
       "empty() || Is_Valid_CPP_Identifier(*this)", "Setup/CPP_Tokens.cpp"},
      {"Unknown = \"x;y\"; Text = \"t\";", true, "name = \"y\"", "Match(is,'=')", "Setup/Config.cpp"},
  };
  for (const Failure& f : failures) {
    Command_Items fresh;
    std::istringstream in(f.block);
    try {
      Read_Config_Items(in, fresh.items);
      ADD_FAILURE() << "no error for " << f.block;
    } catch (const Error& error) {
      // Both types arrive through the Error handler, so the cast is what separates them; the
      // reserved word "int" is the case that must not be a Parse_Error.
      EXPECT_EQ(dynamic_cast<const Parse_Error*>(&error) != nullptr, f.parse_error) << f.block;
      EXPECT_STREQ(error.What(), f.message) << f.block;
      EXPECT_STREQ(error.expression, f.expression) << f.block;
      EXPECT_STREQ(error.file, f.file) << f.block;
    }
  }
}

TEST_F(Config_Test, Failed_Values_Leave_Their_Targets_Unchanged) {
  // A direct read into the target would not pass: stream extraction stores the largest int for
  // 99999999999, and Read_CPP_String hands back the partial text of an unterminated string.
  for (const char* block : {"Need = lots;", "Count = 99999999999;", "Flag = 3;", "Text = \"open"}) {
    EXPECT_THROW(Read(block), Parse_Error) << block;
  }
  EXPECT_EQ(command.need, 0);
  EXPECT_EQ(command.count, 7);
  EXPECT_FALSE(command.flag);
  EXPECT_EQ(command.text, "default text");
}

TEST_F(Config_Test, Unknown_Names_Are_Logged_As_Quiet_Errors_And_Skipped) {
  // The value of an unknown item is not checked for syntax: 12 34 is passed over up to its
  // semicolon. int_value is a valid name, since just the whole word int is reserved.
  Read("Colour = \"red\";\nText = \"kept\";\nint_value = 12 34 ;");
  EXPECT_EQ(command.text, "kept");
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"),
            "Error handling log opened.\n"
            "(TQ) QUIET ERROR: Skipping item \"Colour\"\n"
            "(TQ) QUIET ERROR: Skipping item \"int_value\"\n");
}

TEST_F(Config_Test, Names_Are_Case_Sensitive) {
  // Both spellings count as unknown names and are skipped, so no exception is expected.
  Read("text = \"lower\"; TEXT = \"upper\";");
  EXPECT_EQ(command.text, "default text");
}

TEST_F(Config_Test, Items_Write_Their_Values_In_Script_Syntax) {
  command.text = "say \"hi\"\n";
  command.need = -5;
  command.flag = true;
  std::ostringstream out;
  // The list runs in the order in which the constructor created the items, and the expected text
  // depends on that order.
  for (const Item_Ref_Base& item : command.items) {
    out << item.name << " = ";
    item.Write_Value(out);
    out << ";\n";
  }
  EXPECT_EQ(out.str(),
            "Text = \"say \\\"hi\\\"\\n\";\nDefault_Path = \".\";\nNeed = -5;\nCount = 7;\nFlag = 1;\n");
  Command_Items back;
  std::istringstream in(out.str());
  Read_Config_Items(in, back.items);
  EXPECT_EQ(back.text, command.text);
  EXPECT_EQ(back.need, -5);
  EXPECT_TRUE(back.flag);
}

TEST(DLIL_List, Appends_Inserts_Unlinks_And_Owns) {
  // Static because a member function of a local class cannot use an automatic variable of the
  // enclosing function. It keeps its value between runs of the test, so it is set to 0 again
  // below.
  static int destroyed = 0;
  struct Element : DLIL_Node<Element> {
    explicit Element(int value) : value(value) {}
    virtual ~Element() { ++destroyed; }
    int value;
  };
  auto values = [](const DLIL_List<Element>& list) {
    std::string text;
    for (const Element& e : list) text += std::to_string(e.value);
    return text;
  };
  destroyed = 0;
  {
    DLIL_List<Element> list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.First(), nullptr);
    auto* two = new Element(2);
    list.Append(two);
    list.Append(new Element(3));
    list.Insert_Front(new Element(1));
    EXPECT_EQ(values(list), "123");
    // Unlink takes the element out without deleting it, so two stays valid, belongs to the test
    // for the moment and can be appended again.
    list.Unlink(two);
    EXPECT_EQ(values(list), "13");
    list.Unlink(two);  // not linked: nothing happens
    list.Append(two);
    EXPECT_EQ(values(list), "132");
    EXPECT_EQ(list.Last()->value, 2);
    // Take_First passes ownership to the caller, who has to delete the element.
    delete list.Take_First();
    EXPECT_EQ(values(list), "32");
  }
  // One element was deleted by hand after Take_First and the two left in "32" by the list's
  // destructor.
  EXPECT_EQ(destroyed, 3);
}

}  // namespace
