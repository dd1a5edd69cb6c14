/*
 * Gives both blocks their picture and half opacity as they are created; nothing runs here
 * afterwards.
 */
#include "overworld/map_blocks.h"

#include "engine/engine.h"

namespace halvir {

void Wall::on_create() {
    sprite_index = engine::current().sprites.find("spr_ow_wall");
    image_alpha = 0.5;
}

void Area::on_create() {
    sprite_index = engine::current().sprites.find("spr_ow_area");
    image_alpha = 0.5;
}

}  // namespace halvir
