/*
 * Turns drawing calls into sprite and rectangle records and hands them to whichever target
 * Drawing() holds at that moment. The target is looked up again for each record, so a
 * Scoped_Target redirects the drawing done during its lifetime.
 */
#include "game/draw/Draw_Target.h"

#include "game/outside/Game_Processor.h"

namespace Tumbleweave {

void Record_List::Replay(Velvetcrane::PXL::Processor& processor) const {
  for (const Entry& entry : entries) {
    if (entry.is_sprite)
      entry.sprite.Record(processor);
    else
      entry.rectangle.Record(processor);
  }
}

Drawing_State& Drawing() {
  // Both statics are built on the first call and in this order, because the state takes the
  // address of the game's target.
  static Processor_Target game_target(Velvetcrane::PXL::game_processor);
  static Drawing_State state{&game_target, {}};
  return state;
}

void Record_Sprite(const Sprite_Data* data, int frame, int x, int y, uint16_t colour) {
  if (data == nullptr || frame < 0) return;
  Sprite sprite;
  sprite.data = data;
  sprite.frame_number = static_cast<uint16_t>(frame);
  sprite.x = static_cast<int16_t>(x);
  sprite.y = static_cast<int16_t>(y);
  sprite.colour = colour;
  sprite.frame = data->Frame(0);
  Drawing().target->Add(sprite);
}

void Record_Rectangle(int left, int top, int width, int height, uint16_t colour) {
  Flat_Rectangle rectangle;
  rectangle.height = static_cast<uint16_t>(height);
  rectangle.left = static_cast<int16_t>(left);
  rectangle.width = static_cast<uint16_t>(width);
  rectangle.top = static_cast<int16_t>(top);
  rectangle.colour = colour;
  Drawing().target->Add(rectangle);
}

}  // namespace Tumbleweave
