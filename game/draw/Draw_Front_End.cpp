/*
 * Turns the front end's state into sprite, rectangle and text records for one frame, without
 * changing that state. Draw_Front_End_Screen picks the screen from front_end.screen; the logo and
 * credits screens are not reached from there and have to be called on their own. Menu pages take
 * their positions from one layout table, so items, headings and the cursor gems move together.
 * Each screen records from back to front, and the pictures come in through a Front_End_Pictures
 * that Current_Front_End_Pictures fills from the sprite tables.
 */
#include "game/draw/Draw_Front_End.h"

#include <algorithm>
#include <string>

#include "game/draw/Draw_Target.h"
#include "game/draw/Text_Drawing.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Pixel_Colour.h"

namespace Tumbleweave {

namespace {

// Indices into Drawing().fonts, of which Font_Height accepts 1 to 5.
constexpr int normal_font = 2, highlight_font = 4, disabled_font = 5;

void Clear_Screen() {
  Record_Rectangle(0, 0, 640, 480, 0);
}

// The height of a font's lines, from its "a".
int Font_Height(int font) {
  // An index outside 1 to 5, a font that is not loaded or a font without an "a" all give height 0,
  // which puts the cursor gems level with the item's top.
  const Sprite_Data* data = font >= 1 && font <= 5 ? Drawing().fonts[static_cast<size_t>(font)] : nullptr;
  const auto* image = data ? data->Image(data->Frame(0), static_cast<unsigned>(Glyph_Of('a'))) : nullptr;
  return image ? image->height : 0;
}

// All in pixels: the heading's y, the y of item 0 and the step from one item to the next.
struct Page_Layout {
  int32_t heading_y, first_y, spacing;
};

// Item 2 of the stage page lands at 270 + 35 * 2 = 340. That page starts its items lower than the
// others, leaving room for the stage picture at y 120. Pages without a case share the default
// layout.
Page_Layout Layout_Of(int32_t page) {
  switch (page) {
    case Page_Stage:
      return {45, 270, 35};
    case Page_Level:
    case Page_Level_Two:
      return {50, 150, 25};
    case Page_Character:
    case Page_Character_Two:
      return {50, 150, 35};
    case Page_Quit:
      return {130, 190, 35};
    default:
      return {90, 150, 35};
  }
}

// These pages come in pairs, one for each player, and both lists of a pair are on screen together
// in a two-player game.
bool Has_Columns(int32_t page) {
  return page == Page_Level || page == Page_Level_Two || page == Page_Character || page == Page_Character_Two;
}

bool Player_Two_Page(int32_t page) {
  return page == Page_Level_Two || page == Page_Character_Two;
}

// The gems on both sides of the highlighted item.
void Draw_Cursor(const Front_End& front_end, const Front_End_Pictures& pictures, const std::string& text,
                 Item_Place place) {
  // The gems stand 28 pixels outside the text: with a text 100 wide centred at 320 they are at 242
  // and 398. The width is taken in the highlight font because only the selected item gets gems.
  const int half = Measure_Text(text, highlight_font, 0) / 2;
  const int y = place.y + Font_Height(highlight_font) / 2;
  const int frame = static_cast<int>(front_end.cursor_frame);
  Record_Sprite(pictures.cursor, frame, place.x - half - 28, y);
  // The right gem runs 13 frames ahead in the 27-frame cycle, so the two never show the same
  // frame: left 20 gives right 33 % 27 = 6.
  Record_Sprite(pictures.cursor, (frame + 13) % 27, place.x + half + 28, y);
}

// One list of items: the highlighted one in the highlight font, levels out of reach disabled.
void Draw_Items(const Front_End_Control& control, int32_t page, bool current,
                const Front_End_Pictures& pictures) {
  const Front_End& front_end = control.State();
  const Menu_List& list = front_end.List(page);
  const bool levels = page == Page_Level || page == Page_Level_Two;
  for (int32_t item = 0; item < list.count; ++item) {
    const std::string text = Menu_Item_Text(page, item, control.Current_Settings());
    const Item_Place place = Menu_Item_Place(page, item, control.Two_Players());
    int font = item == list.selected ? highlight_font : normal_font;
    // This comes after the highlight choice and overrides it, so a selected level that is out of
    // reach still looks disabled. Only player one's level page is tested.
    if (levels && page == Page_Level && !control.Level_Selectable(item)) font = disabled_font;
    Draw_Text(text, place.x, place.y, font, 0, 0);
    // The list that is not current keeps its highlighted item but gets no gems, which shows whose
    // turn it is to choose.
    if (current && item == list.selected) Draw_Cursor(front_end, pictures, text, place);
  }
}

// The columns at 200, 320 and 440 have to match those in Menu_Item_Place, or the headings no
// longer stand over their lists.
void Draw_Column_Headings(const Front_End_Control& control) {
  const int32_t page = control.State().page;
  const bool two = control.Two_Players();
  Draw_Text("player1", two ? 200 : 320, 100, Player_Two_Page(page) ? normal_font : highlight_font, 0, 0);
  if (two) Draw_Text("player2", 440, 100, Player_Two_Page(page) ? highlight_font : normal_font, 0, 0);
}

// A page number of 0 means there is no page in that direction, so its arrow is left out.
void Draw_Arrows(const Front_End_Control& control, const Front_End_Pictures& pictures) {
  if (control.Next_Page() != 0) Record_Sprite(pictures.arrow, 0, 604, 240);
  if (control.Previous_Page() != 0) Record_Sprite(pictures.arrow, 1, 36, 240);
}

}  // namespace

// The result holds plain pointers as they were at the call, so a copy kept across a change in the
// tables does not follow it.
Front_End_Pictures Current_Front_End_Pictures() {
  const Sprite_Tables& tables = Sprites();
  Front_End_Pictures p;
  p.logos = {tables.logos[Logo_Blast].Data(), tables.logos[Logo_Ward].Data()};
  // Relies on the six title layers having consecutive table indices from Title_Back, in
  // back-to-front order.
  for (int layer = 0; layer < 6; ++layer)
    p.title_layers[static_cast<size_t>(layer)] = tables.front_end[Title_Back + layer].Data();
  p.title_words = {tables.front_end[Title_Logo_Tumb].Data(), tables.front_end[Title_Logo_Weav].Data()};
  p.title_frame = tables.front_end[Title_Logo_Fram].Data();
  p.press_any = tables.front_end[Title_Press_Any].Data();
  p.imprint = tables.front_end[Menu_Imprint].Data();
  p.pattern = tables.front_end[Menu_Pattern1].Data();
  p.cursor = tables.front_end[Menu_Cursor1].Data();
  p.arrow = tables.front_end[Menu_Arrow1].Data();
  p.level_pictures = tables.front_end[Menu_Level_Pics].Data();
  p.congratulation = tables.front_end[Text_Congra].Data();
  p.rank_logo = tables.front_end[Menu_Rank_Logo].Data();
  p.credits_back = tables.credits[Credits_Back].Data();
  p.credits = tables.credits[Credits_Text].Data();
  for (size_t i = 0; i < p.explosion_pieces.size(); ++i)
    p.explosion_pieces[i] = tables.explosion_pieces[i].Data();
  return p;
}

// Item 3 on player one's level page is at y 150 + 25 * 3 = 225, with x 200 for two players and 320
// for one. The item number is not checked against the list.
Item_Place Menu_Item_Place(int32_t page, int32_t item, bool two_players) {
  const Page_Layout layout = Layout_Of(page);
  int32_t x = 320;
  if (Has_Columns(page)) x = Player_Two_Page(page) ? 440 : (two_players ? 200 : 320);
  return {x, layout.first_y + layout.spacing * item};
}

void Draw_Logo_Screen(const Logo_Sequence& logos, const Front_End_Pictures& pictures) {
  Clear_Screen();
  // Between logos the cleared screen is the whole frame.
  if (!logos.visible) return;
  if (logos.logo == 0)
    Record_Sprite(pictures.logos[0], 0, 231, 105);
  else
    Record_Sprite(pictures.logos[1], 0, 215, 135);
}

void Draw_Title_Screen(const Title_Screen& title, const Front_End_Pictures& pictures) {
  for (const Sprite_Data* layer : pictures.title_layers) Record_Sprite(layer, 0, 0, 0);
  for (int word = 0; word < 2; ++word)
    Record_Sprite(pictures.title_words[static_cast<size_t>(word)], title.Word_Frame(word), title.Words_X(),
                  title.Word_Y(word));
  // Recorded after the words, so the frame lies over them.
  Record_Sprite(pictures.title_frame, 0, 0, 0);
  Record_Sprite(pictures.press_any, title.Press_Frame(), 230, title.Press_Y());
  Record_Sprite(pictures.imprint, 0, 0, 450);
}

void Draw_Menu_Background(const Front_End& front_end, const Front_End_Pictures& pictures) {
  const int left = static_cast<int>(front_end.pattern_x), top = static_cast<int>(front_end.pattern_y);
  // Tiles are laid only rightwards and downwards from the offset, so the offset must not be
  // positive or a strip at the left or top stays bare. From left = -40 the columns start at -40,
  // 120, 280, 440 and 600.
  for (int y = top; y < 480; y += 120)
    for (int x = left; x < 640; x += 160) Record_Sprite(pictures.pattern, 0, x, y);
}

void Draw_Menu_Screen(const Front_End_Control& control, const Match_Setup& setup,
                      const Front_End_Pictures& pictures) {
  const Front_End& front_end = control.State();
  const int32_t page = front_end.page;
  Draw_Menu_Background(front_end, pictures);
  Draw_Text(Page_Heading(page), 320, Layout_Of(page).heading_y, normal_font, 0, 0);
  // Stages 1 to 4 become frames 0 to 3; a stage outside that range shows the nearest one.
  if (page == Page_Stage) Record_Sprite(pictures.level_pictures, std::clamp(setup.stage, 1, 4) - 1, 202, 120);
  if (Has_Columns(page)) {
    Draw_Column_Headings(control);
    const bool levels = page == Page_Level || page == Page_Level_Two;
    // Both lists of the pair are drawn whichever player is choosing; only the one matching the
    // current page is passed as current.
    const int32_t one = levels ? Page_Level : Page_Character,
                  two = levels ? Page_Level_Two : Page_Character_Two;
    Draw_Items(control, one, page == one, pictures);
    if (control.Two_Players()) Draw_Items(control, two, page == two, pictures);
  } else {
    Draw_Items(control, page, true, pictures);
  }
  Draw_Arrows(control, pictures);
}

void Draw_Stage_Intro_Screen(int32_t stage, const Front_End_Pictures& pictures) {
  Clear_Screen();
  // The picture sheet holds four stage pictures and then their four name plates, so stage 3 uses
  // frames 2 and 6.
  const int picture = std::clamp(stage, 1, 4) - 1;
  Record_Sprite(pictures.level_pictures, picture, 202, 120);
  Record_Sprite(pictures.level_pictures, picture + 4, 202, 305);  // the stage's name plate
}

void Draw_Ending_Screen(const Ending_Text& ending, const Debris_Table& debris,
                        const Front_End_Pictures& pictures) {
  float red = 80, green = 0, blue = 150;
  for (int line = 0; line < 480; ++line) {
    const int r = static_cast<int>(red), g = static_cast<int>(green), b = static_cast<int>(blue);
    Record_Rectangle(0, line, 640, 1, Velvetcrane::PXL::Pack_565(r, g, b));
    red = std::max(0.0f, red - 0.6f);
    green = std::max(0.0f, green - 0.5f);
    blue = std::max(0.0f, blue - 0.55f);
  }
  debris.Draw(pictures.explosion_pieces);
  Record_Sprite(pictures.congratulation, 0, ending.Picture_X(), ending.Picture_Y());
  // ending.highlighted counts lines from 1, so the value 3 highlights index 2 and 0 highlights
  // none.
  for (int line = 0; line < ending_line_count; ++line)
    Draw_Text(ending.Line_Text(line), 320, ending.Line_Y(line),
              ending.highlighted == line + 1 ? highlight_font : normal_font, 0, 0);
}

void Draw_Credits_Screen(const Credits_Roll& credits, const Front_End_Pictures& pictures) {
  Record_Sprite(pictures.credits_back, 0, 0, 0);
  // The background stays while the text is hidden; the page number is used directly as the frame.
  if (credits.visible) Record_Sprite(pictures.credits, credits.page, 0, 0);
}

void Draw_Front_End_Screen(const Front_End_Control& control, const Match_Setup& setup,
                           const Debris_Table& debris, const Front_End_Pictures& pictures) {
  const Front_End& front_end = control.State();
  switch (front_end.screen) {
    case Screen_Title:
      Draw_Title_Screen(front_end.title, pictures);
      break;
    case Screen_Menus:
      Draw_Menu_Screen(control, setup, pictures);
      break;
    case Screen_Stage_Intro:
      // The intro takes its stage from the front end's own intro_stage, while the stage menu shows
      // the one in setup.
      Draw_Stage_Intro_Screen(front_end.intro_stage, pictures);
      break;
    case Screen_Ending_Text:
      Draw_Ending_Screen(front_end.ending, debris, pictures);
      break;
    // Any other screen records nothing here.
    default:
      break;
  }
}

}  // namespace Tumbleweave
