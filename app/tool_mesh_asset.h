#pragma once
// A mesh made by a tool, kept as a data asset of the content folder so a scene file can refer to
// it.
#include <string>

class Mesh;
class World;

// Writes `mesh` to a new file "assets/baked/STEM.json" (STEM-2, -3, ... when taken) and loads it
// back. The loaded asset, with its path in `path`; null (why in `error`) when it could not be
// written or read.
Mesh* SaveMeshAsset(World& world, const Mesh& mesh, const std::string& stem, std::string& path,
                    std::string& error);
