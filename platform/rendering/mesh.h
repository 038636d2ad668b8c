#pragma once
// Meshes as recorded geometry (vertices and triangles), the filter that holds one for a renderer,
// and the World's store of meshes made at run time (bakes).
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"
#include "platform/physics/bounds.h"

class Mesh : public ScriptableObject {
 public:
  std::vector<Vector3> vertices;  // in the mesh's own frame
  std::vector<int> triangles;     // three vertex indices each

  // The box around the vertices; empty at the origin for a mesh without any.
  Bounds bounds() const;

  // A new run-time mesh, owned by the World (null without one).
  static Mesh* Create(std::string name);
  bool isRuntime() const { return m_runtime; }

  static void Describe(TypeInfo<Mesh>& t);

 private:
  bool m_runtime = false;
};

class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh;

  static void Describe(TypeInfo<MeshFilter>& t);
};
