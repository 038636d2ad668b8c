/*
 * Freezes a skinned mesh's current pose into a static object: a new mesh takes the bake, and a new
 * object carries it with the source's shared materials. Both null returns come before that object
 * is created, so a failed call adds nothing to the scene.
 */
#include "framework/SkinMeshToMesh.h"

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/skinned_mesh_renderer.h"

GameObject* SkinMeshToMesh::Convert() {
  SkinnedMeshRenderer* source = skinmesh.get();
  if (!source) {
    _Vantle::LogSetUpError("SkinMeshToMesh", "Convert", "no skinmesh to bake");
    return nullptr;
  }
  Mesh* baked = Mesh::Create(source->sharedMesh ? source->sharedMesh->name : "Baked");
  if (!baked) return nullptr;
  source->BakeMesh(*baked);
  GameObject* made = GameObject::Create("SkinMeshToMesh");
  // Position and rotation are taken from this object, not from the skinned mesh; scale is not
  // copied.
  made->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  mesh = made->AddComponent<MeshRenderer>();
  mesh->sharedMaterials(source->sharedMaterials());
  meshfilter = made->AddComponent<MeshFilter>();
  meshfilter->sharedMesh = baked;
  Destroy(this);
  return made;
}

void SkinMeshToMesh::Describe(TypeInfo<SkinMeshToMesh>& t) {
  t.field("skinmesh", &SkinMeshToMesh::skinmesh);
}

REGISTER_TYPE(SkinMeshToMesh);
