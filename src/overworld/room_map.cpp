// The map room's layout: a start room with the chest in a niche of its west
// wall (so the walker, taller than the chest, stands beside it rather than
// in front of it), a hall of pillars to the east, a passage down its far side and a corridor back west to the
// zone, which can be seen from the start behind the wall. Each character of
// the plan is a 50 by 50 cell: '#' a wall, 'C' a chest in the middle of its
// cell, 'Z' the zone centred on its cell, '@' where the body appears (it
// puts itself there whatever the plan says).
#include "overworld/room_map.h"

#include <array>
#include <string_view>

#include "overworld/map_blocks.h"
#include "overworld/obj_Chest.h"
#include "overworld/ow_player.h"

namespace halvir {

namespace {

// clang-format off
constexpr std::array<std::string_view, 15> plan = {
    "########################",
    "#.........#............#",
    "#.........#............#",
    "##........#...##...##..#",
    "#C........#...##...##..#",
    "##.....................#",
    "#......................#",
    "#.....@...#............#",
    "#.........#...##...##..#",
    "#.........#...##...##..#",
    "###################....#",
    "#.......#..............#",
    "#.Z.....#.....#........#",
    "#.............#........#",
    "########################",
};
// clang-format on

constexpr double cell = wall_size;
constexpr int map_width = int(plan[0].size() * cell), map_height = int(plan.size() * cell);

constexpr bool rows_even() {
    for (std::string_view row : plan)
        if (row.size() != plan[0].size()) return false;
    return true;
}
static_assert(rows_even(), "every row of the plan is as wide as the first");

// The '@' of the plan is the cell the body puts itself in.
constexpr bool start_marked() {
    for (std::size_t row = 0; row < plan.size(); ++row)
        for (std::size_t col = 0; col < plan[row].size(); ++col)
            if (plan[row][col] == '@')
                return double(col) * cell <= body_start_x && body_start_x < double(col + 1) * cell &&
                       double(row) * cell <= body_start_y && body_start_y < double(row + 1) * cell;
    return false;
}
static_assert(start_marked(), "the plan marks where the body appears");

// The sizes of the catalogue's chest and zone, centred on their cells: the
// chest from its top-left corner, the zone from its bottom-left.
constexpr double chest_w = 32, chest_h = 28, zone_size = 64;

// Layers of the map's own, all below what the main object draws at depth 0
// (the text boxes): the frame behind a box over the map, the player over
// the ground.
constexpr std::string_view ground = "Map_Ground", walker = "Map_Walker";

}  // namespace

engine::RoomDef map_room(std::vector<engine::LayerDef> common_layers) {
    engine::RoomDef room{.name = "room_map", .width = map_width, .height = map_height};
    room.layers = std::move(common_layers);
    room.layers.push_back({"Text", -50});
    room.layers.push_back({"Text_Bullet", 50});
    room.layers.push_back({std::string(walker), 60});
    room.layers.push_back({std::string(ground), 70});

    using engine::kind_of;
    // The body before the walker, so the walker shows where the body is now.
    room.instances.push_back({kind_of<Player_PZ>(), body_start_x, body_start_y, std::string(walker)});
    room.instances.push_back({kind_of<OW_Player>(), body_start_x, body_start_y, std::string(walker)});
    for (std::size_t row = 0; row < plan.size(); ++row) {
        for (std::size_t col = 0; col < plan[row].size(); ++col) {
            const double x = double(col) * cell, y = double(row) * cell;
            switch (plan[row][col]) {
                case '#': room.instances.push_back({kind_of<Wall>(), x, y, std::string(ground)}); break;
                case 'C':
                    room.instances.push_back(
                        {kind_of<obj_Chest>(), x + (cell - chest_w) / 2, y + (cell - chest_h) / 2, std::string(ground)});
                    break;
                case 'Z':
                    room.instances.push_back({kind_of<Area>(), x + (cell - zone_size) / 2,
                                              y + (cell + zone_size) / 2, std::string(ground)});
                    break;
                default: break;
            }
        }
    }
    return room;
}

}  // namespace halvir
