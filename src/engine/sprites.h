// The sprite table: each sprite's size, origin, collision shape, frame count
// and animation speed, by index number and by name. The pictures themselves
// are made by the asset code at start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    int frame_count = 1;
    double speed = 1;  // frames per game frame at image_speed 1
};

class Sprites {
public:
    // Appends and returns the new index.
    int add(Sprite sprite);
    // Puts a sprite at a given index number, growing the table as needed.
    void set(int index, Sprite sprite);
    // nullptr for an index that holds no sprite.
    const Sprite* get(int index) const;
    int find(std::string_view name) const;  // -1 when missing
    int size() const { return static_cast<int>(sprites_.size()); }

private:
    std::vector<std::optional<Sprite>> sprites_;
};

}  // namespace engine
