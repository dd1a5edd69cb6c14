// The shaders as data: each name with the function that builds its pass from
// the uniforms. Offsets are in pixels of the 640x480 frame, the unit of the
// wave's split strength (a few pixels, up to about 13).
#include "assets/shaders.h"

#include <cmath>

namespace halvir {

namespace {

std::array<double, 4> uniform(const ShaderUniforms& uniforms, std::string_view name) {
    const auto it = uniforms.find(name);
    return it != uniforms.end() ? it->second : std::array<double, 4>{0, 0, 1, 1};
}

engine::Vec2 offset(const ShaderUniforms& uniforms, std::string_view name) {
    const auto u = uniform(uniforms, name);
    return {u[0], u[1]};
}

// Each colour channel moved by its own [x, y] transform.
engine::ShaderPass rgb_separation(const ShaderUniforms& u) {
    return engine::rgb_split(offset(u, "r_transform"), offset(u, "g_transform"),
                             offset(u, "b_transform"));
}

// Red and blue drift apart sideways and a little up and down as iTime
// wobbles, by iTime pixels at most; green stays. iResolution is not needed
// because the pass already works in the frame's own pixels.
engine::ShaderPass rgb_wobble(const ShaderUniforms& u) {
    const double t = uniform(u, "iTime")[0];  // rgb_split ignores offsets that are not finite
    const engine::Vec2 drift{t, t * 0.5 * std::sin(t * 4)};
    return engine::rgb_split(drift, {}, {-drift.x, -drift.y});
}

struct Shader {
    std::string_view name;
    engine::ShaderPass (*make)(const ShaderUniforms&);
};

constexpr Shader shaders[] = {
    {"shd_RGB_Separation", rgb_separation},  // the main loop's split of the frame copy
    {"shd_rgb", rgb_wobble},                 // obj_rgb's pass over the frame copy
};

}  // namespace

engine::ShaderPass shader_pass(std::string_view name, const ShaderUniforms& uniforms) {
    for (const Shader& s : shaders)
        if (s.name == name) return s.make(uniforms);
    return {};
}

}  // namespace halvir
