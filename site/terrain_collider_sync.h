// Keeping a terrain's TerrainCollider (heights in metres) in step with its normalised grid:
// a full copy when the shapes differ, else only the block that changed.
#pragma once

#include "engine/physics/physics.h"
#include "engine/render/render.h"

// Gives `collider` the whole grid of `terrain`: its resolution, its size across X and Z and
// every height in metres.
void SyncWholeTerrainCollider(const gw::Terrain& terrain, gw::TerrainCollider& collider);

// Copies the block of `width` × `height` samples from column `x`, row `z` of `terrain` into
// `collider`; a collider whose grid does not match the terrain's gets the whole grid instead.
void SyncTerrainColliderBlock(const gw::Terrain& terrain, gw::TerrainCollider& collider, int x, int z, int width,
                              int height);
