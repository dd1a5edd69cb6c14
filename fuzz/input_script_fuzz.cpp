// Fuzzes the headless runner's input script: any bytes as the file. It
// reads to events sorted by frame, keys and touch devices in range and
// positions finite, or to one message naming the file and a line. Depends
// on engine/headless only.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/headless.h"
#include "engine/input.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto result = engine::parse_input_script(in, "fuzz.txt");
    if (const auto* message = std::get_if<std::string>(&result)) {
        check(message->starts_with("fuzz.txt:"));
        return 0;
    }
    const auto& events = std::get<std::vector<engine::InputEvent>>(result);
    check(std::is_sorted(events.begin(), events.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; }));
    for (const engine::InputEvent& e : events) {
        check(e.key >= 0 && e.key < engine::key_count);
        check(e.device >= 0 && e.device < engine::touch_device_count);
        check(std::isfinite(e.x) && std::isfinite(e.y));
    }
    return 0;
}
