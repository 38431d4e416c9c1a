#include "platform/render/software_triangles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace rt {
namespace {

using Triangle = std::array<SDL_Vertex, 3>;

struct Target {
    float width, height;
    double limit;  // of the doubled area
};

double DoubledArea(const Triangle& t) {
    const double ax = t[1].position.x - t[0].position.x, ay = t[1].position.y - t[0].position.y;
    const double bx = t[2].position.x - t[0].position.x, by = t[2].position.y - t[0].position.y;
    return std::abs(ax * by - ay * bx);
}

bool WhollyOff(const Triangle& t, const Target& target) {
    const auto [left, right] = std::minmax({t[0].position.x, t[1].position.x, t[2].position.x});
    const auto [top, bottom] = std::minmax({t[0].position.y, t[1].position.y, t[2].position.y});
    return right < 0 || bottom < 0 || left > target.width || top > target.height;
}

Uint8 Halfway(Uint8 a, Uint8 b) { return static_cast<Uint8>((a + b + 1) / 2); }

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {Halfway(a.color.r, b.color.r), Halfway(a.color.g, b.color.g), Halfway(a.color.b, b.color.b),
             Halfway(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

float SquaredLength(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

// The corners of two triangles that share a side, when together they make a
// rectangle with upright sides: the first's three and the second's other one.
std::optional<std::array<SDL_Vertex, 4>> UprightRectangle(const Triangle& first, const Triangle& second) {
    const auto samePlace = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y;
    };
    std::array<SDL_Vertex, 4> corners{first[0], first[1], first[2], {}};
    int shared = 0;
    for (const SDL_Vertex& v : second) {
        if (std::any_of(first.begin(), first.end(), [&](const SDL_Vertex& f) { return samePlace(f, v); })) {
            ++shared;
        } else {
            corners[3] = v;
        }
    }
    if (shared != 2) return std::nullopt;
    // Upright: each corner has one other on its column and one on its row.
    for (const SDL_Vertex& c : corners) {
        int column = 0, row = 0;
        for (const SDL_Vertex& other : corners) {
            if (samePlace(c, other)) continue;
            column += other.position.x == c.position.x;
            row += other.position.y == c.position.y;
        }
        if (column != 1 || row != 1) return std::nullopt;
    }
    return corners;
}

// What a plain copy can show: u changing only across the rectangle, v only down it.
bool CopyShowsTheTexture(const std::array<SDL_Vertex, 4>& corners) {
    for (const SDL_Vertex& a : corners) {
        for (const SDL_Vertex& b : corners) {
            if (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x) return false;
            if (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y) return false;
        }
    }
    return true;
}

// Cut along its longest side.
std::array<Triangle, 2> Halves(const Triangle& triangle) {
    int longest = 0;  // the side from corner `longest` to the next
    for (int side = 1; side < 3; ++side) {
        if (SquaredLength(triangle[side], triangle[(side + 1) % 3]) >
            SquaredLength(triangle[longest], triangle[(longest + 1) % 3])) {
            longest = side;
        }
    }
    const SDL_Vertex& a = triangle[longest];
    const SDL_Vertex& b = triangle[(longest + 1) % 3];
    const SDL_Vertex& c = triangle[(longest + 2) % 3];
    const SDL_Vertex m = Midpoint(a, b);
    return {Triangle{a, m, c}, Triangle{m, b, c}};
}

// SDL draws two consecutive triangles making an upright rectangle as a plain
// copy of the texture; where the copy would show it wrong (turned), the
// second goes as its two halves, neither of which makes such a rectangle with
// the triangle before it.
void Keep(const Triangle& triangle, std::vector<SDL_Vertex>& out) {
    if (out.size() >= 3) {
        const Triangle previous{out[out.size() - 3], out[out.size() - 2], out[out.size() - 1]};
        const auto rectangle = UprightRectangle(previous, triangle);
        if (rectangle && !CopyShowsTheTexture(*rectangle)) {
            for (const Triangle& half : Halves(triangle)) out.insert(out.end(), half.begin(), half.end());
            return;
        }
    }
    out.insert(out.end(), triangle.begin(), triangle.end());
}

// Each cut halves the area, so every kept piece of one triangle ends at the
// same depth and pieces come in sibling pairs: no two consecutive pieces make
// the upright rectangle SDL would draw as a plain copy.
void Split(const Triangle& triangle, const Target& target, std::vector<SDL_Vertex>& out) {
    if (WhollyOff(triangle, target)) return;
    if (DoubledArea(triangle) < target.limit) {
        Keep(triangle, out);
        return;
    }
    for (const Triangle& half : Halves(triangle)) Split(half, target, out);
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

}  // namespace

void SplitForSoftwareTexturing(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int textureSize,
                               float targetWidth, float targetHeight, std::vector<SDL_Vertex>& out) {
    const Target target{targetWidth, targetHeight, kSoftwareTriangleLimit / std::max(1, textureSize)};
    const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    for (std::size_t first = 0; first + 3 <= corners; first += 3) {
        Triangle triangle;
        bool usable = true;
        for (std::size_t k = 0; k < 3 && usable; ++k) {
            const long at = indices.empty() ? static_cast<long>(first + k) : indices[first + k];
            usable = at >= 0 && static_cast<std::size_t>(at) < vertices.size() && Finite(vertices[at]);
            if (usable) triangle[k] = vertices[static_cast<std::size_t>(at)];
        }
        if (usable) Split(triangle, target, out);
    }
}

}  // namespace rt
