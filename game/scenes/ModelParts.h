#pragma once
// The pieces the buildings' level models are made of: solids placed by their base, and
// meshes of convex parts (gable roofs, half rings, lidless walls). No textures: each part is
// one coloured shape.

#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Mesh.h"

namespace model_parts {

// Appends a convex solid given by its corners and faces (corner indices round each face, in
// either order): each face is turned so that it faces away from the solid's centre.
void AddConvex(engine::Mesh& mesh, const std::vector<glm::vec3>& corners,
               std::initializer_list<std::initializer_list<int>> faces);

// A gable roof on y = `base`: `length` along its ridge, `depth` across it, `rise` high. The
// ridge runs along x, or along z when `alongZ`.
std::shared_ptr<engine::Mesh> GableRoof(float length, float depth, float rise, float base, bool alongZ = false);

// A half ring standing in the x-y plane: its centre at `centre`, radii `inner` and `outer`,
// `depth` thick along z, in `segments` pieces.
std::shared_ptr<engine::Mesh> HalfRing(const glm::vec3& centre, float inner, float outer, float depth, int segments);

// Four walls and a floor without a lid, standing on `base`: for bodies under a roof, whose
// hidden top would otherwise be sorted over the roof's far slope.
engine::GameObject* Walls(const char* name, engine::Transform* parent, const glm::vec3& base, const glm::vec3& size,
                          engine::Color color);

engine::GameObject* MeshPart(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                             engine::Color color);

// A box whose base centre is at `base`.
engine::GameObject* Box(const char* name, engine::Transform* parent, const glm::vec3& base, const glm::vec3& size,
                        engine::Color color);
// An upright cylinder of `diameter` and `height` whose base centre is at `base`.
engine::GameObject* Post(const char* name, engine::Transform* parent, const glm::vec3& base, float diameter,
                         float height, engine::Color color);
// A cone of base `diameter` and `height` standing on `base`.
engine::GameObject* Cap(const char* name, engine::Transform* parent, const glm::vec3& base, float diameter,
                        float height, engine::Color color);
// A ball of `size` centred at `centre`.
engine::GameObject* Ball(const char* name, engine::Transform* parent, const glm::vec3& centre, const glm::vec3& size,
                         engine::Color color);

}  // namespace model_parts
