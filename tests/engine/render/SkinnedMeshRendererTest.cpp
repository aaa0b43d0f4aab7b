/*
 * Checks that a skinned mesh puts each vertex where its bone says, both in the world positions it
 * reports and in the triangles the pipeline draws. The scene is one renderer with two child bones
 * and a mesh of two squares, one square per bone. Moving a bone should therefore move its own
 * square only.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

class SkinnedMeshRendererTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    root = GameObject::Create("Merged");
    root->transform()->SetPosition({0, 0, 10});
    boneA = GameObject::Create("A", root->transform())->transform();
    boneB = GameObject::Create("B", root->transform())->transform();
    boneA->SetLocalPosition({-2, 0, 0});
    boneB->SetLocalPosition({2, 0, 0});
    // Two unit squares facing the camera, each in its own part's space.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0},
                       {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    // One bone index per vertex: the first four follow boneA, the last four boneB. No bind poses
    // are set here, so the vertices are taken as already being in bone space.
    mesh->SetBoneIndices({0, 0, 0, 0, 1, 1, 1, 1});
    skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->bones = {boneA, boneB};
    skin->lit = false;
  }
  GameObject* root = nullptr;
  Transform* boneA = nullptr;
  Transform* boneB = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, EachVertexFollowsItsBone) {
  auto world = skin->WorldVertices();
  ASSERT_EQ(world.size(), 8u);
  // Root, bone and vertex add up: x is 0 - 2 - 0.5 = -2.5, and z is the root's 10.
  EXPECT_EQ(world[0], glm::vec3(-2.5f, -0.5f, 10));
  EXPECT_EQ(world[6], glm::vec3(2.5f, 0.5f, 10));

  boneB->SetLocalPosition({2, 3, 0});
  boneA->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  world = skin->WorldVertices();
  EXPECT_NEAR(world[0].x, -1.5f, 1e-5f);  // (-0.5, -0.5) turned a quarter about z
  EXPECT_NEAR(world[0].y, -0.5f, 1e-5f);
  EXPECT_EQ(world[4], glm::vec3(1.5f, 2.5f, 10));
  EXPECT_EQ(world[6], glm::vec3(2.5f, 3.5f, 10));
  Bounds b = skin->bounds();
  EXPECT_EQ(b.max(), glm::vec3(2.5f, 3.5f, 10));

  // Drawn where the bones put the vertices.
  Camera* cam = MakeCamera();
  DrawList list;
  RenderPipeline::BuildDrawList(list, 200, 100);
  // Four triangles of three corners, so neither square is culled or cut.
  ASSERT_EQ(TriangleVertices(list), 12u);
  glm::vec3 expected = cam->WorldToScreenPoint(world[6]);
  bool found = false;
  for (const auto& c : list.commands)
    for (const auto& v : c.vertices) found |= glm::length(v.position - glm::vec2(expected)) < 1e-3f;
  EXPECT_TRUE(found);
}

TEST_F(SkinnedMeshRendererTest, BindPosesAndMissingBones) {
  // A bind pose moves the mesh into the bone's space before the bone places it.
  skin->sharedMesh->SetBindposes({glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), glm::mat4(1.0f)});
  // The bind pose lifts y from -0.5 to 0.5 first; boneA then shifts x from -0.5 to -2.5.
  EXPECT_EQ(skin->WorldVertices()[0], glm::vec3(-2.5f, 0.5f, 10));

  // No index, an index past the bones, a destroyed bone: the vertex follows the renderer.
  skin->sharedMesh->SetBoneIndices({0, 0, 0, 0, 1, 1, 5});
  Destroy(boneB->gameObject());
  Frames().RunFrame(0.02);
  auto world = skin->WorldVertices();
  // These land at their mesh position plus the root's (0, 0, 10), without boneB's shift of 2 in x.
  EXPECT_EQ(world[4], glm::vec3(-0.5f, -0.5f, 10));
  EXPECT_EQ(world[6], glm::vec3(0.5f, 0.5f, 10));
  EXPECT_EQ(world[7], glm::vec3(0.5f, -0.5f, 10));
  MakeCamera();
  DrawList list;
  RenderPipeline::BuildDrawList(list, 200, 100);
  EXPECT_EQ(TriangleVertices(list), 12u);
}

}  // namespace
