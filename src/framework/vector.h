// The game's vector records: two, three or four numbers, missing components
// 0, members published by name so they can be animated like any record. The
// three- and four-component records also carry pair records (`xy`, `xz`,
// ...) filled once at construction: they do not follow later changes of the
// vector, and changing them does not change the vector. Depends on the
// engine's Var only; no arithmetic lives here.
#pragma once

#include <string_view>

#include "engine/variables.h"

namespace halvir {

struct Vector2 {
    double x = 0;
    double y = 0;

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<Vector2> fields{{"x", &Vector2::x}, {"y", &Vector2::y}};
        return fields.find(*this, name);
    }
};

// Pair records other than xy, each with its two named members.
struct PairXZ { double x = 0, z = 0; };
struct PairXW { double x = 0, w = 0; };
struct PairYZ { double y = 0, z = 0; };
struct PairYW { double y = 0, w = 0; };
struct PairZW { double z = 0, w = 0; };

// A position or size with a step in z (arena targets).
struct Vector3 {
    Vector3() = default;
    Vector3(double x_, double y_ = 0, double z_ = 0)
        : x(x_), y(y_), z(z_), xy{x_, y_}, xz{x_, z_}, yz{y_, z_} {}

    double x = 0, y = 0, z = 0;
    Vector2 xy;
    PairXZ xz;
    PairYZ yz;

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<Vector3> fields{
            {"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}};
        return fields.find(*this, name);
    }
};

// A colour with alpha (x red, y green, z blue, w alpha), or a line or bone
// (x, y, length, angle).
struct Vector4 {
    Vector4() = default;
    Vector4(double x_, double y_ = 0, double z_ = 0, double w_ = 0)
        : x(x_), y(y_), z(z_), w(w_),
          xy{x_, y_}, xz{x_, z_}, xw{x_, w_}, yz{y_, z_}, yw{y_, w_}, zw{z_, w_} {}

    double x = 0, y = 0, z = 0, w = 0;
    Vector2 xy;
    PairXZ xz;
    PairXW xw;
    PairYZ yz;
    PairYW yw;
    PairZW zw;

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<Vector4> fields{
            {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}};
        return fields.find(*this, name);
    }
};

}  // namespace halvir
