// The game's shaders by name, as the renderer's C++ passes: the RGB split of
// the main loop and the frame-copy wobble. Uniforms come in as the game sets
// them, four numbers each. Depends on the renderer's pass type. Does not
// select or draw anything.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render.h"

namespace halvir {

using ShaderUniforms = std::map<std::string, std::array<double, 4>, std::less<>>;

// The named shader's pass for these uniforms; an empty pass (no function)
// for a name that is not a shader. A uniform not given reads as [0, 0, 1, 1].
engine::ShaderPass shader_pass(std::string_view name, const ShaderUniforms& uniforms);

}  // namespace halvir
