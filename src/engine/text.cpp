// Placeholder bodies: text is being written.
#include "engine/text.h"

namespace engine {

struct Text::Impl {};
std::u32string decode_utf8(std::string_view) { return {}; }
Text::Text(const Fonts&) : impl_(std::make_unique<Impl>()) {}
Text::~Text() = default;
std::string Text::check(int) { return "not built yet"; }
double Text::width(int, std::string_view) { return 0; }
double Text::height(int, std::string_view) { return 0; }
double Text::line_height(int) { return 0; }
void Text::draw(Renderer&, int, double, double, std::string_view, const TextStyle&) {}

}  // namespace engine
