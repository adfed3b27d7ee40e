#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// A sphere is a capsule whose segment has no length.
struct Segment {
  btVector3 p0, p1;
  btScalar radius;
};
struct Box {
  btVector3 center;
  btMatrix3x3 axes;  // columns are the box's axes
  btVector3 half;
};

bool asSegment(const btCollisionShape& s, const btTransform& pose, Segment& out) {
  switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      out.p0 = out.p1 = pose.getOrigin();
      out.radius = static_cast<const btSphereShape&>(s).getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(s);
      const btVector3 along = pose.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
      out.p0 = pose.getOrigin() - along;
      out.p1 = pose.getOrigin() + along;
      out.radius = c.getRadius();
      return true;
    }
    default:
      return false;
  }
}

bool asBox(const btCollisionShape& s, const btTransform& pose, Box& out) {
  if (s.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  out.center = pose.getOrigin();
  out.axes = pose.getBasis();
  out.half = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
  return true;
}

// Squared distance between segments p0-p1 and q0-q1 (closest points by clamped parameters).
btScalar segmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  constexpr btScalar kTiny = btScalar(1e-12);
  btScalar s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Squared distance from the point a + t d to the box [-h, h], per axis.
btScalar outside2(const btVector3& a, const btVector3& d, const btVector3& h, btScalar t) {
  btScalar sum = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar x = std::abs(a[i] + t * d[i]) - h[i];
    if (x > 0) sum += x * x;
  }
  return sum;
}

// Squared distance between the segment a + t d (t in 0..1) and the box [-h, h]. Along the
// segment the distance is piecewise quadratic, with pieces bounded where the segment crosses a
// face plane; the least of each piece's minimum is the answer.
btScalar segmentBoxDistance2(const btVector3& a, const btVector3& d, const btVector3& h) {
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < btScalar(1e-12)) continue;
    for (btScalar side : {-h[i], h[i]}) {
      const btScalar t = (side - a[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int k = n++;  // at most eight cuts: an insertion keeps them sorted
      for (; k > 0 && cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
      cuts[k] = t;
    }
  }
  btScalar best = std::min(outside2(a, d, h, 0), outside2(a, d, h, 1));
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 - t0 <= 0) continue;
    const btScalar mid = (t0 + t1) * btScalar(0.5);
    // On this piece each axis is wholly below, inside or above its slab: sum (a + t d - s)^2.
    btScalar qa = 0, qb = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = a[i] + mid * d[i];
      if (std::abs(x) <= h[i]) continue;
      const btScalar off = a[i] - (x > 0 ? h[i] : -h[i]);
      qa += d[i] * d[i];
      qb += 2 * d[i] * off;
    }
    if (qa <= 0) continue;
    const btScalar t = std::clamp(-qb / (2 * qa), t0, t1);
    best = std::min(best, outside2(a, d, h, t));
  }
  return best;
}

bool segmentTouchesBox(const Segment& s, const Box& b) {
  // Into the box's frame, where it is axis-aligned around the origin.
  const btVector3 a = (s.p0 - b.center) * b.axes;  // = axes^T (p0 - centre)
  const btVector3 d = (s.p1 - s.p0) * b.axes;
  return segmentBoxDistance2(a, d, b.half) <= s.radius * s.radius;
}

// Separating axes: the three faces of each box and the nine edge cross products.
bool boxesTouch(const Box& a, const Box& b) {
  const btMatrix3x3 r = a.axes.transposeTimes(b.axes);  // b's axes in a's frame
  const btVector3 t = (b.center - a.center) * a.axes;
  btScalar ar[3][3];
  // The small term keeps near-parallel edges from making a zero axis look separating.
  constexpr btScalar kEps = btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + kEps;
  const btVector3& ha = a.half;
  const btVector3& hb = b.half;
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
      const btScalar rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

Touch shapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                  const btTransform& poseB) {
  Segment sa, sb;
  Box ba, bb;
  const bool aSeg = asSegment(a, poseA, sa), bSeg = asSegment(b, poseB, sb);
  const bool aBox = !aSeg && asBox(a, poseA, ba), bBox = !bSeg && asBox(b, poseB, bb);
  if (aSeg && bSeg) {
    const btScalar reach = sa.radius + sb.radius;
    return segmentDistance2(sa.p0, sa.p1, sb.p0, sb.p1) <= reach * reach ? Touch::Yes : Touch::No;
  }
  if (aSeg && bBox) return segmentTouchesBox(sa, bb) ? Touch::Yes : Touch::No;
  if (aBox && bSeg) return segmentTouchesBox(sb, ba) ? Touch::Yes : Touch::No;
  if (aBox && bBox) return boxesTouch(ba, bb) ? Touch::Yes : Touch::No;
  return Touch::Unknown;
}

}  // namespace engine::physics
