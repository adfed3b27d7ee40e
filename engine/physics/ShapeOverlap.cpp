#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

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

bool segmentTouchesBox(const Solid& s, const Solid& b) {
  // Into the box's frame, where it is axis-aligned around the origin.
  const btMatrix3x3 axes = b.basis();
  const btVector3 a = (s.start() - b.start()) * axes;  // = axes^T (p0 - centre)
  const btVector3 d = (s.end() - s.start()) * axes;
  return segmentBoxDistance2(a, d, b.end()) <= s.radius * s.radius;
}

// Separating axes: the three faces of each box and the nine edge cross products.
bool boxesTouch(const Solid& a, const Solid& b) {
  const btMatrix3x3 aAxes = a.basis();
  const btMatrix3x3 r = aAxes.transposeTimes(b.basis());  // b's axes in a's frame
  const btVector3 t = (b.start() - a.start()) * aAxes;
  btScalar ar[3][3];
  // The small term keeps near-parallel edges from making a zero axis look separating.
  constexpr btScalar kEps = btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + kEps;
  const btVector3 ha = a.end();
  const btVector3 hb = b.end();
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

void put(float out[3], const btVector3& v) {
  out[0] = v.x();
  out[1] = v.y();
  out[2] = v.z();
}

}  // namespace

SolidDimensions dimensionsOf(const btCollisionShape& shape) {
  SolidDimensions out;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      out.kind = Solid::Kind::Segment;
      out.radius = static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      out.kind = Solid::Kind::Segment;
      out.axis = c.getUpAxis();
      out.radius = c.getRadius();
      out.halfHeight = c.getHalfHeight();
      break;
    }
    case BOX_SHAPE_PROXYTYPE:
      out.kind = Solid::Kind::Box;
      out.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      break;
    default:
      break;
  }
  return out;
}

Solid solidOf(const SolidDimensions& shape, const btTransform& pose) {
  Solid out;
  out.kind = shape.kind;
  switch (shape.kind) {
    case Solid::Kind::Segment: {
      const btVector3 along = pose.getBasis().getColumn(shape.axis) * shape.halfHeight;
      put(out.p0, pose.getOrigin() - along);
      put(out.p1, pose.getOrigin() + along);
      out.radius = shape.radius;
      break;
    }
    case Solid::Kind::Box: {
      put(out.p0, pose.getOrigin());
      put(out.p1, shape.half);
      const btMatrix3x3& m = pose.getBasis();
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.axes[3 * i + j] = m[i][j];
      break;
    }
    default:
      break;
  }
  return out;
}

bool solidBounds(const Solid& solid, btVector3& min, btVector3& max) {
  switch (solid.kind) {
    case Solid::Kind::Segment: {
      const btVector3 r(solid.radius, solid.radius, solid.radius);
      min = solid.start();
      min.setMin(solid.end());
      max = solid.start();
      max.setMax(solid.end());
      min -= r;
      max += r;
      return true;
    }
    case Solid::Kind::Box: {
      const btMatrix3x3 a = solid.basis().absolute();
      const btVector3 half = solid.end();
      const btVector3 extent(a[0].dot(half), a[1].dot(half), a[2].dot(half));
      min = solid.start() - extent;
      max = solid.start() + extent;
      return true;
    }
    default:
      return false;
  }
}

bool solidsTouch(const Solid& a, const Solid& b) {
  using Kind = Solid::Kind;
  if (a.kind == Kind::Segment && b.kind == Kind::Segment) {
    const btScalar reach = a.radius + b.radius;
    return segmentDistance2(a.start(), a.end(), b.start(), b.end()) <= reach * reach;
  }
  if (a.kind == Kind::Segment && b.kind == Kind::Box) return segmentTouchesBox(a, b);
  if (a.kind == Kind::Box && b.kind == Kind::Segment) return segmentTouchesBox(b, a);
  if (a.kind == Kind::Box && b.kind == Kind::Box) return boxesTouch(a, b);
  return true;
}

}  // namespace engine::physics
