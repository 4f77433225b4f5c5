/*
 * Small values passed by copy, mostly with constexpr operations, which hold no resources. Rect is
 * built from a Vec2 and a Size, and AffineTransform maps points and rectangles between coordinate
 * spaces. Transforms are chained with then(), undone with inverted() and used through apply(). The
 * equality operators compare exactly, so computed positions are better compared with
 * nearlyEquals().
 */
#pragma once
// Plain value types of the node tree: points, sizes, rectangles, colours and 2D affine transforms.
// Units are design points; angles are degrees, positive turns clockwise.
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be 0: there is no check, and the result would be infinite or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // The tolerance holds for each axis on its own, so the accepted area is a square and not a
    // circle. Points that differ by exactly eps on an axis still match.
    bool nearlyEquals(const Vec2& o, float eps = 1e-4f) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// origin is the corner with the smallest x and y, and the tests below expect a width and height of
// 0 or more. With a negative width getMaxX() falls below getMinX(), and containsPoint() is false
// for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges included, so a touch on the border of a button still hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless one rectangle lies wholly beyond the other on some axis. Shared edges count:
    // spans 0 to 10 and 10 to 20 meet, since 10 < 10 is false.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// A default colour is white, not black.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

// Opaque white by default; the constructor taking a Color3B adds the alpha to an existing colour.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity, which is why identity() can return empty braces.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    // With a = 2, tx = 10 and the rest at their defaults, the point (3, 4) becomes (16, 4).
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied first, then `outer`.
    AffineTransform then(const AffineTransform& outer) const {
        // The order matters, because this transform's translation also passes through the outer
        // one's scale and rotation. Scaling by 2 and then moving by 10 takes x = 3 to 16; moving
        // first and then scaling takes it to 26.
        return {a * outer.a + b * outer.c, a * outer.b + b * outer.d, c * outer.a + d * outer.c,
                c * outer.b + d * outer.d, tx * outer.a + ty * outer.c + outer.tx,
                tx * outer.b + ty * outer.d + outer.ty};
    }
    // A singular transform (a scale of 0) inverts to identity rather than to infinities.
    AffineTransform inverted() const {
        const float det = a * d - b * c;
        // Only an exact 0 is caught; a very small determinant still gives very large factors. The
        // identity returned here does not undo the transform, so a caller that needs a true
        // inverse must check the scale itself.
        if (det == 0.0f) return identity();
        const float k = 1.0f / det;
        // The translation is inverted along with the rest: for a = d = 2 and tx = 10, k is 0.25, a
        // becomes 0.5 and tx becomes -5, so x = 16 goes back to 3.
        return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
    }
    Rect apply(const Rect& r) const;  // axis-aligned bounds of the transformed rectangle
};

// inline, because the body sits in a header that several sources may include.
inline Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since under rotation any of them may become an extreme. For a
    // square turned by 45 degrees, two opposite corners can land on the same x and would give a
    // width of 0.
    const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // Starts from a real corner and not from 0, which would stretch the bounds to the coordinate
    // origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    // A quarter turn with a = 0, b = 1, c = -1, d = 0 takes the rectangle (0, 0, 4, 2) to (-2, 0,
    // 2, 4). At other angles the bounds are larger than the turned shape, so applying the inverse
    // to them does not give the first rectangle back.
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
