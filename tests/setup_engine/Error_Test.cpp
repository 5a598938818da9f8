/*
 * Checks how errors are raised, turned into a text record and shown. The raising macros gather the
 * expression, source position and formatted message into an Error or Parse_Error,
 * Compose_Error_Record lays these out in six lines, and Report_Error puts them in a message box.
 * Recorded_Boxes captures the boxes, so caption, icon and length can be compared without a user.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Setup/Error.h"
#include "Test_Support.h"

namespace {

TEST(Error_Record, Six_Lines_With_Class_Expression_File_Line_And_Date) {
  // The arguments run expression, file, message, date, line, which differs from the order of the
  // lines in the record.
  Parse_Error error("Match(is,'=')", "Setup/Config.cpp", "name = \"Text\"", "Dec 18 2026", 42);
  EXPECT_EQ(Compose_Error_Record(error),
            "typeid:\tclass Parse_Error\n"
            "What:\tname = \"Text\"\n"
            "Expr:\tMatch(is,'=')\n"
            "File:\tSetup/Config.cpp\n"
            "Line:\t42\n"
            "Date:\tDec 18 2026\n");
}

TEST(Error_Record, Null_Texts_Take_Their_Fallbacks) {
  Error error(nullptr, nullptr, nullptr, nullptr, 7);
  // The fallback texts are compared character for character, including the closing brace of the
  // one for the expression.
  EXPECT_EQ(Compose_Error_Record(error),
            "typeid:\tclass Error\n"
            "What:\t<No message>\n"
            "Expr:\t<No expression?}\n"
            "File:\t<No file>\n"
            "Line:\t7\n"
            "Date:\t<No date>\n");
}

TEST(Error_Record, Report_Shows_It_Captioned_Message_Topmost_With_Percent_Unchanged) {
  Recorded_Boxes boxes;
  // The message holds %s and %n, so the finished record must not serve as a format string again on
  // its way to the box.
  Report_Error(Error("a", "b", "100% sure %s %n", "c", 1));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const auto box = boxes.Boxes()[0];
  EXPECT_EQ(box.caption, "Message");
  EXPECT_EQ(box.buttons, Platform::Box_Buttons::Ok);
  EXPECT_TRUE(box.topmost);
  EXPECT_NE(box.text.find("What:\t100% sure %s %n\n"), std::string::npos);
}

TEST(Error_Record, Report_Cuts_The_Text_To_1023_Characters) {
  Recorded_Boxes boxes;
  std::string long_expression(3000, 'x');
  // The 3000 characters sit in the Expr line, so the cut falls inside it and the lines after it do
  // not reach the box.
  Report_Error(Error(long_expression.c_str(), "f", "m", "d", 1));
  EXPECT_EQ(boxes.Boxes().at(0).text.size(), 1023u);
}

TEST(Raising, Macros_Carry_Expression_Relative_Source_Unit_Date_And_Line) {
  int expected_line = 0;
  try {
    // The macro must stay on the very next line, since the expected number is this line plus one.
    expected_line = __LINE__ + 1;
    ERROR_UNLESS(1 + 1 == 3, "sum is %d", 1 + 1);
    FAIL() << "nothing raised";
  } catch (const Parse_Error&) {
    FAIL() << "ERROR_UNLESS raised a Parse_Error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.expression, "1 + 1 == 3");
    EXPECT_STREQ(error.What(), "sum is 2");
    EXPECT_STREQ(error.file, "tests/setup_engine/Error_Test.cpp");
    EXPECT_STREQ(error.date, __DATE__);
    EXPECT_EQ(error.line, expected_line);
  }
  EXPECT_THROW(PARSE_ERROR_UNLESS(false, "x"), Parse_Error);
  try {
    // Without a message What() returns a null pointer, not an empty text; the record then uses its
    // fallback.
    RAISE_ERROR_WITHOUT_MESSAGE("parms");
  } catch (const Error& error) {
    EXPECT_EQ(error.What(), nullptr);
    EXPECT_STREQ(error.expression, "parms");
  }
}

TEST(Raising, Message_Buffer_Keeps_1022_Characters_And_Ends_With_Zero) {
  std::string long_text(5000, 'y');
  const char* message = Compose_Error_Message("%s", long_text.c_str());
  // The last byte of the buffer holds the closing zero, which leaves one character less than its
  // size for text.
  EXPECT_EQ(std::strlen(message), error_message_buffer_size - 1);
}

TEST(Boxes, Message_Box_And_Captioned_Box) {
  Recorded_Boxes boxes;
  Message_Box("%d files in %s", 3, "c:\\Games");
  Message_Box_Captioned("Velvetcrane Installer", "%s", "Done");
  std::string long_text(2000, 'z');
  // The limit of 1023 characters applies to directly shown boxes as well as to reported errors.
  Message_Box("%s", long_text.c_str());
  auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Message");
  EXPECT_EQ(shown[0].text, "3 files in c:\\Games");
  EXPECT_EQ(shown[0].icon, Platform::Box_Icon::None);
  EXPECT_TRUE(shown[0].topmost);
  EXPECT_EQ(shown[1].caption, "Velvetcrane Installer");
  EXPECT_EQ(shown[1].text, "Done");
  EXPECT_EQ(shown[1].icon, Platform::Box_Icon::Information);
  EXPECT_EQ(shown[2].text.size(), 1023u);
}

}  // namespace
