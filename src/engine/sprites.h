// The sprite table: each sprite's pictures, size, origin, collision shape and
// animation speed, by index number and by name. The pictures are made by the
// asset code at start-up; a sprite without frames still collides and animates
// but draws as the missing-asset placeholder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"

namespace engine {

// A collision rectangle in sprite pixels, measured from the sprite's
// top-left corner.
struct CollisionRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Sprite {
    std::string name;
    int width = 1, height = 1;
    double xorigin = 0, yorigin = 0;
    std::optional<CollisionRect> mask;  // none: the sprite never collides
    int frame_count = 1;                // the animation's length (frames.size() when it has pictures)
    double speed = 1;                   // frames per game frame at image_speed 1
    std::vector<Image> frames;          // each width by height
};

using Sprites = AssetTable<Sprite>;

}  // namespace engine
