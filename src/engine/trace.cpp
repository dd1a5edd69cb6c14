// The per-frame trace: registered fields read once per frame and written as
// one JSON object. Depends only on the standard library; does not open or
// write files (the headless runner does).
#include "engine/trace.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

struct ValueWriter {
    std::string& out;

    void operator()(std::monostate) const {}  // left out before we get here
    void operator()(double v) const { out += json_number(v); }
    void operator()(std::int64_t v) const {
        char buf[24];
        auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
        (void)error;  // 24 characters always hold an int64
        out.append(buf, end);
    }
    void operator()(bool v) const { out += v ? "true" : "false"; }
    void operator()(const std::string& v) const { out += json_string(v); }
    void operator()(const TraceCounts& counts) const {
        out += '{';
        for (size_t i = 0; i < counts.size(); ++i) {
            if (i > 0) out += ',';
            out += json_string(counts[i].first);
            out += ':';
            out += json_number(counts[i].second);
        }
        out += '}';
    }
    void operator()(const TraceList& list) const {
        out += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            out += json_string(list[i]);
        }
        out += ']';
    }
};

}  // namespace

void Trace::add(std::string name, std::function<TraceValue()> read) {
    // A name registered again replaces the old reader in its old place, so
    // an object never carries the same key twice.
    for (auto& [field, reader] : fields_) {
        if (field == name) {
            reader = std::move(read);
            return;
        }
    }
    fields_.emplace_back(std::move(name), std::move(read));
}

std::string Trace::frame_json(std::uint64_t frame, std::string_view room) const {
    std::string out = "{\"frame\":";
    char buf[24];
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, frame);
    (void)error;
    out.append(buf, end);
    out += ",\"room\":";
    out += json_string(room);
    for (const auto& [name, read] : fields_) {
        if (!read) continue;
        const TraceValue value = read();
        if (std::holds_alternative<std::monostate>(value)) continue;
        out += ',';
        out += json_string(name);
        out += ':';
        std::visit(ValueWriter{out}, value);
    }
    out += '}';
    return out;
}

std::string json_string(std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;  // UTF-8 bytes pass through as they are
        }
    }
    out += '"';
    return out;
}

std::string json_number(double v) {
    if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity
    // The shortest form that reads back to the same double.
    char buf[32];
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
    if (error != std::errc{}) return "null";  // cannot happen: 32 characters hold any double
    return std::string(buf, end);
}

}  // namespace engine
