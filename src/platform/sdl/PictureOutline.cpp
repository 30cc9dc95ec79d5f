#include "platform/sdl/PictureOutline.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// An alpha of one half, less what an 8-bit filter may round up.
constexpr int kShows = 120;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Turn(Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); }

/// The points whose convex hull holds every place a sample of `level` can show: the corners of the
/// reach of the first and last showing texel of each row.
void AddReach(const PictureLevel& level, Vec2 toBase, std::vector<Vec2>& points) {
    for (int y = 0; y < level.height; ++y) {
        const std::uint8_t* row = level.rgba + size_t(y) * size_t(level.width) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < level.width; ++x)
            if (row[x * 4 + 3] >= kShows) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        float bottom = (float(y) - 0.5f) * toBase.y, top = (float(y) + 1.5f) * toBase.y;
        float left = (float(first) - 0.5f) * toBase.x, right = (float(last) + 1.5f) * toBase.x;
        points.insert(points.end(), {{left, bottom}, {left, top}, {right, bottom}, {right, top}});
    }
}

/// Anticlockwise, without points on its edges.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

/// The part of a convex polygon on the side of `bound` along `axis` that `keep` names (+1 above).
std::vector<Vec2> Clip(const std::vector<Vec2>& in, int axis, float bound, float keep) {
    std::vector<Vec2> out;
    auto inside = [&](Vec2 p) { return keep * (p[axis] - bound) >= 0; };
    for (size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i], b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            Vec2 at = a + (b - a) * ((bound - a[axis]) / (b[axis] - a[axis]));
            at[axis] = bound;
            out.push_back(at);
        }
    }
    return out;
}

/// Leaves out corners that do not turn (repeated points, points on a straight edge).
void DropStraight(std::vector<Vec2>& p) {
    for (size_t i = 0; p.size() > 3 && i < p.size();) {
        Vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
        if (Turn(prev, p[i], next) <= 1e-4f) p.erase(p.begin() + long(i));
        else ++i;
    }
}

/// Takes one edge out at a time, its two neighbours lengthened to meet, choosing the edge that adds
/// the least area and keeps the polygon within [0, size]; stops when none can go.
void Simplify(std::vector<Vec2>& p, size_t maxCorners, Vec2 size) {
    constexpr float kSlack = 1e-3f;
    while (p.size() > maxCorners) {
        size_t n = p.size(), best = n;
        float bestArea = 0;
        Vec2 bestAt{};
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = p[i], b = p[(i + 1) % n];
            Vec2 before = a - p[(i + n - 1) % n], after = b - p[(i + 2) % n];
            float d = Cross(before, after);
            if (std::abs(d) < 1e-9f) continue;
            float t = Cross(b - a, after) / d, s = Cross(b - a, before) / d;
            if (t <= 0 || s <= 0) continue;  // the neighbours part beyond this edge
            Vec2 at = a + before * t;
            if (at.x < -kSlack || at.y < -kSlack || at.x > size.x + kSlack || at.y > size.y + kSlack) continue;
            float added = 0.5f * std::abs(Cross(b - a, at - a));
            if (best == n || added < bestArea) best = i, bestArea = added, bestAt = at;
        }
        if (best == n) return;
        p[best] = glm::clamp(bestAt, Vec2(0), size);
        p.erase(p.begin() + long((best + 1) % n));
    }
}

}  // namespace

float TwiceArea(const std::vector<Vec2>& polygon) {
    float sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) sum += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return sum;
}

std::vector<Vec2> PictureOutline(const std::vector<PictureLevel>& levels, int maxCorners) {
    if (levels.empty() || levels[0].width < 1 || levels[0].height < 1) return {};
    Vec2 size(float(levels[0].width), float(levels[0].height));
    std::vector<Vec2> points;
    for (const auto& level : levels) AddReach(level, size / Vec2(float(level.width), float(level.height)), points);
    std::vector<Vec2> p = Hull(std::move(points));
    if (p.size() < 3) return {};
    for (int axis = 0; axis < 2; ++axis) {
        p = Clip(p, axis, 0, 1);
        p = Clip(p, axis, size[axis], -1);
    }
    DropStraight(p);
    if (p.size() < 3) return {};
    Simplify(p, size_t(std::max(3, maxCorners)), size);
    return p;
}

}  // namespace platform
