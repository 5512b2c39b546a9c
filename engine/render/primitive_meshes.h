#pragma once

#include <initializer_list>
#include <memory>

#include "engine/render/mesh.h"

namespace engine {

// The built-in shapes every model is put together from. Sizes follow the
// usual engine conventions: cube 1 unit, sphere diameter 1, capsule and
// cylinder 1 wide and 2 tall, cone 1 wide and 1 tall, plane 10 x 10 facing
// up, quad 1 x 1 facing -z (towards a camera that looks along +z). All are
// centred on the origin except the plane and quad, which lie through it.
namespace PrimitiveMeshes {

std::shared_ptr<Mesh> Cube();
std::shared_ptr<Mesh> Sphere(int segments = 8, int rings = 6);
std::shared_ptr<Mesh> Capsule(int segments = 8, int capRings = 2);
std::shared_ptr<Mesh> Cylinder(int segments = 12);
std::shared_ptr<Mesh> Cone(int segments = 12);
std::shared_ptr<Mesh> Plane();
std::shared_ptr<Mesh> Quad();

// Links `coarser` below `finest` in order, each the `simpler` of the one
// before, and returns `finest`. Each coarser mesh is first scaled about the
// origin to the volume of `finest` (a polygon inside a circle is smaller than
// the circle), so the shape keeps its size on screen as it simplifies.
std::shared_ptr<Mesh> Chain(std::shared_ptr<Mesh> finest, std::initializer_list<std::shared_ptr<Mesh>> coarser);

}  // namespace PrimitiveMeshes
}  // namespace engine
